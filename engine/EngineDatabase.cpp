/*
 * Keeps every alias in one process-wide list, from construction to destruction, so that Find, Get
 * and ReleaseReading reach all of them. Each alias owns at most one connection, opened on demand
 * from the session's catalogue, and the datasets using it, which it closes before the connection.
 * Its names can change only while it is closed.
 */
#include "EngineDatabase.h"

#include <algorithm>

#include "EngineActivity.h"
#include "EngineSession.h"
#include "Exceptions.h"

namespace vux {

namespace {
std::vector<TEngineDatabase*>& Databases() {
    // A function-local static, built on first use, so the list exists whenever an alias is
    // constructed.
    static std::vector<TEngineDatabase*> databases;
    return databases;
}
} // namespace

TEngineDatabase::TEngineDatabase(TComponent* owner) : TComponent(owner) { Databases().push_back(this); }

// Closing first lets the clients close while the connection still exists, before the alias leaves
// the list.
TEngineDatabase::~TEngineDatabase() {
    Close();
    std::erase(Databases(), this);
}

void TEngineDatabase::CheckClosed(const char* property) const {
    if (Connected()) throw EDatabaseError(std::string("Cannot change ") + property + " of a connected database");
}

void TEngineDatabase::SetDatabaseName(const AnsiString& name) {
    CheckClosed("DatabaseName");
    databaseName_ = name;
}

void TEngineDatabase::SetDatabase(const AnsiString& name) {
    CheckClosed("Database");
    database_ = name;
}

void TEngineDatabase::SetSessionName(const AnsiString& name) {
    CheckClosed("SessionName");
    sessionName_ = name;
}

void TEngineDatabase::Open() {
    // A file deleted or moved away is not read on: the datasets still open on it close, and a
    // file put in its place is opened afresh.
    bool gone = false;
    // A connected alias whose file is still in place keeps its connection; otherwise it closes
    // with its datasets and remembers why.
    if (Connected()) {
        if (!connection_->FileHasMoved()) return;
        Close();
        gone = true;
    }
    TEngineSession* session = TEngineSession::Find(sessionName_);
    if (!session) throw EDatabaseError("Session " + sessionName_ + " does not exist");
    const AnsiString file = session->DatabaseFile(database_);
    try {
        connection_ = std::make_unique<TEngineConnection>(file);
    } catch (const EDatabaseError&) {
        // After a moved file, a failure to open the path again means no file is there now, so
        // EDatabaseGone replaces the open's own message.
        if (gone) throw EDatabaseGone(file);
        throw;
    }
}

void TEngineDatabase::ReleaseReading() {
    // Releasing would call the engine, which is refused while the activity's Continue runs.
    if (InsideEngineProgress()) return;
    for (TEngineDatabase* database : Databases())
        for (TEngineClient* client : database->clients_) client->ReleaseReading();
}

void TEngineDatabase::Close() {
    // A client removes itself while it closes.
    while (!clients_.empty()) {
        TEngineClient* client = clients_.back();
        client->CloseForDisconnect();
        // Removing again after CloseForDisconnect ends the loop even for a client that did not
        // detach itself.
        RemoveClient(client);
    }
    connection_.reset();
}

TEngineConnection& TEngineDatabase::Connection() {
    if (!Connected()) Open();
    return *connection_;
}

std::int64_t TEngineDatabase::Execute(const AnsiString& statement) { return Connection().Execute(statement); }

void TEngineDatabase::AddClient(TEngineClient* client) {
    // Each client is listed once, however often it attaches.
    if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) clients_.push_back(client);
}

void TEngineDatabase::RemoveClient(TEngineClient* client) { std::erase(clients_, client); }

TEngineDatabase* TEngineDatabase::Find(std::string_view sessionName, std::string_view databaseName) {
    // The first alias matching both names wins; "db" in session "Default" matches a search for
    // "DB" in "default".
    for (TEngineDatabase* database : Databases())
        if (SameText(database->databaseName_, databaseName) && SameText(database->sessionName_, sessionName))
            return database;
    return nullptr;
}

TEngineDatabase& TEngineDatabase::Get(std::string_view sessionName, std::string_view databaseName) {
    TEngineDatabase* database = Find(sessionName, databaseName);
    if (!database)
        throw EDatabaseError("Database " + AnsiString(databaseName) + " does not exist in session " +
                             AnsiString(sessionName));
    return *database;
}

} // namespace vux
