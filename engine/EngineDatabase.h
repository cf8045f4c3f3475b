#pragma once
// TEngineDatabase: an alias (DatabaseName, for example "DB") for a catalogued database
// (Database, for example "Demo") within a session (SessionName). Datasets that name the session
// and the alias share the alias's connection, which opens on first use: the session's
// configuration then says where the database's file lies.

#include <memory>
#include <vector>

#include "AnsiString.h"
#include "Component.h"
#include "EngineConnection.h"

namespace vux {

// A dataset that uses a database's connection; it is closed before the connection closes.
class TEngineClient {
public:
    virtual void CloseForDisconnect() = 0;
    // Lets go of any reading statement it keeps open (and so of the database file's shared
    // lock); it reads on from the same place when next asked.
    virtual void ReleaseReading() {}

protected:
    ~TEngineClient() = default;
};

class TEngineDatabase : public TComponent {
public:
    explicit TEngineDatabase(TComponent* owner = nullptr);
    ~TEngineDatabase() override;

    const AnsiString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const AnsiString& name);
    const AnsiString& Database() const { return database_; }
    void SetDatabase(const AnsiString& name);
    const AnsiString& SessionName() const { return sessionName_; }
    void SetSessionName(const AnsiString& name);

    bool Connected() const { return connection_ != nullptr; }
    // Opens the connection: fails with EDatabaseError when the session does not exist, the
    // database is not catalogued or its file cannot be opened. An open connection whose file
    // was deleted or moved away is closed with its datasets and opened again on the file now at
    // its path; EDatabaseGone when there is none.
    void Open();
    // Closes every client, then the connection.
    void Close();
    // The open connection (opened when needed; datasets call Open when they begin to use it).
    TEngineConnection& Connection();
    // Runs one statement in the database; returns the number of rows it changed.
    std::int64_t Execute(const AnsiString& statement);

    void AddClient(TEngineClient* client);
    void RemoveClient(TEngineClient* client);

    // Every client of every open database lets go of its reading statements (between the
    // user's actions, see TEngineActivity).
    static void ReleaseReading();

    // The alias databaseName within the session sessionName (both without regard to case), or
    // nullptr.
    static TEngineDatabase* Find(std::string_view sessionName, std::string_view databaseName);
    // As Find, but raises EDatabaseError naming what is missing.
    static TEngineDatabase& Get(std::string_view sessionName, std::string_view databaseName);

private:
    void CheckClosed(const char* property) const;

    AnsiString databaseName_;
    AnsiString database_;
    AnsiString sessionName_;
    std::unique_ptr<TEngineConnection> connection_;
    std::vector<TEngineClient*> clients_;
};

} // namespace vux
