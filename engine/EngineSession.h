#pragma once
// TEngineSession: a named connection to the engine with its login and its two local folders.
// Sessions are found by name (SessionName, without regard to case) by the databases and
// datasets that name them. The engine is embedded and runs with the rights of the program's
// user, so the login is kept but not checked.

#include <vector>

#include "AnsiString.h"
#include "Component.h"

namespace vux {

class TEngineSession : public TComponent {
public:
    explicit TEngineSession(TComponent* owner = nullptr);
    ~TEngineSession() override;

    const AnsiString& SessionName() const { return sessionName_; }
    // Fails with EDatabaseError "A session named <name> already exists" when another session
    // has the name.
    void SetSessionName(const AnsiString& name);
    const AnsiString& LoginUser() const { return loginUser_; }
    void SetLoginUser(const AnsiString& user) { loginUser_ = user; }
    const AnsiString& LoginPassword() const { return loginPassword_; }
    void SetLoginPassword(const AnsiString& password) { loginPassword_ = password; }

    // The folder of the configuration (the catalogue of databases); empty means the current
    // folder. Databases read it when they connect.
    const AnsiString& LocalConfigPath() const { return localConfigPath_; }
    void SetLocalConfigPath(const AnsiString& path) { localConfigPath_ = path; }
    // The folder for temporary tables. SQLite keeps its temporary files where the system says;
    // the setting is kept for callers that read it.
    const AnsiString& LocalTempTablesPath() const { return localTempTablesPath_; }
    void SetLocalTempTablesPath(const AnsiString& path) { localTempTablesPath_ = path; }

    // Runs one statement against the configuration (CREATE / ALTER / DROP DATABASE, see
    // ConfigStore.h) and returns when it is done; failures raise EDatabaseError.
    void Execute(const AnsiString& statement);
    // The file of a catalogued database; EDatabaseError when it is not catalogued.
    AnsiString DatabaseFile(const AnsiString& database) const;

    // The session of that name, or nullptr.
    static TEngineSession* Find(std::string_view name);

private:
    AnsiString sessionName_;
    AnsiString loginUser_;
    AnsiString loginPassword_;
    AnsiString localConfigPath_;
    AnsiString localTempTablesPath_;
};

} // namespace vux
