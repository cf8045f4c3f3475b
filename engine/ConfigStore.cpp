/*
 * Keeps a registry of database names and their folders in an SQLite file inside a configuration
 * folder. The constructor opens or creates that file and its Databases table, and the destructor
 * closes it. Execute reads one CREATE, ALTER or DROP DATABASE statement through ReadStatement and
 * inserts, updates or deletes a row. DatabaseFile turns a registered name into
 * "<folder>/<name>.db". Names match without regard to case because of the table's NOCASE
 * collation.
 */
#include "ConfigStore.h"

#include <sqlite3.h>

#include "EngineConnection.h"
#include "Exceptions.h"
#include "FilePath.h"
#include "SqlTokens.h"
#include "SqliteStatement.h"

namespace vux {

namespace {

// folder is set only for CREATE and ALTER; for DROP it stays empty.
struct TConfigStatement {
    AnsiString verb; // CREATE, ALTER or DROP
    AnsiString name;
    std::optional<AnsiString> folder;
};

// Text for a message: a NUL byte shown as "?".
AnsiString Printable(std::string_view text) { return StringReplace(text, std::string_view("\0", 1), "?"); }

bool IsName(const TSqlToken& token) { return token.kind == tkWord || token.kind == tkQuoted; }

// Keeps only significant tokens and drops one trailing ";". "DROP DATABASE Demo" has three words
// and returns with no folder. "CREATE DATABASE Demo PATH 'x'" needs exactly five words. Any other
// count or shape ends in the syntax error.
TConfigStatement ReadStatement(std::string_view text) {
    std::vector<TSqlToken> words;
    for (const TSqlToken& token : TokenizeSql(text))
        if (token.IsSignificant()) words.push_back(token);
    if (!words.empty() && words.back().IsSymbol(";")) words.pop_back();
    if (words.empty()) throw EDatabaseError("The statement is empty");
    const bool known = words.size() >= 3 && (words[0].IsWord("CREATE") || words[0].IsWord("ALTER") ||
                                             words[0].IsWord("DROP")) && words[1].IsWord("DATABASE") && IsName(words[2]);
    if (!known)
        throw EDatabaseError("The configuration accepts only CREATE DATABASE, ALTER DATABASE and DROP DATABASE statements");
    // The verb is upper-cased, so the later comparisons with "CREATE", "ALTER" and "DROP" hold
    // whatever case was typed.
    TConfigStatement statement{UpperCase(words[0].text), words[2].Value(), std::nullopt};
    // The name becomes a file name inside the folder; a NUL would end that file name early.
    if (statement.name.empty() || statement.name.front() == '.' ||
        statement.name.find_first_of(std::string_view("/\\\0", 3)) != AnsiString::npos)
        throw EDatabaseError("Invalid database name " + Printable(statement.name));
    const bool drop = statement.verb == "DROP";
    if (drop && words.size() == 3) return statement;
    if (!drop && words.size() == 5 && words[3].IsWord("PATH") && words[4].kind == tkString) {
        statement.folder = words[4].Value();
        // An empty folder would put the file wherever the program happens to run.
        if (statement.folder->empty() || HoldsNul(*statement.folder))
            throw EDatabaseError("Invalid database path '" + Printable(*statement.folder) + "'");
        return statement;
    }
    throw EDatabaseError("Syntax error in " + statement.verb + " DATABASE: expected " +
                         (drop ? "DROP DATABASE name" : statement.verb + " DATABASE name PATH 'folder'"));
}

} // namespace

// An empty folder yields the name alone. A separator is added only when one is missing, so both
// ("a", "b") and ("a/", "b") give "a/b".
AnsiString JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return AnsiString(name);
    return AnsiString(folder) + (folder.back() == '/' ? "" : "/") + AnsiString(name);
}

TConfigStore::TConfigStore(const AnsiString& folder) {
    // An empty folder means the current directory.
    const AnsiString path = JoinPath(folder.empty() ? "." : folder, kConfigFileName);
    if (HoldsNul(path)) throw EDatabaseError("Cannot open the configuration file " + Printable(path) + ": invalid path");
    if (sqlite3_open_v2(AnsiToUtf8(path).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // The handle is closed even on failure. When it stays null, the open failed for lack of
        // memory.
        const AnsiString reason = db_ ? Utf8ToAnsi(sqlite3_errmsg(db_)) : AnsiString("out of memory");
        sqlite3_close(db_);
        throw EDatabaseError("Cannot open the configuration file " + path + ": " + reason);
    }
    // The destructor does not run when the constructor throws, so this block closes the handle
    // itself before rethrowing.
    try {
        // Waits up to 5000 ms for a lock held by another connection before failing.
        sqlite3_busy_timeout(db_, 5000);
        ExecuteSql(db_, "CREATE TABLE IF NOT EXISTS Databases (Name TEXT PRIMARY KEY COLLATE NOCASE, Path TEXT NOT NULL)");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

TConfigStore::~TConfigStore() { sqlite3_close(db_); }

std::optional<AnsiString> TConfigStore::DatabaseFolder(std::string_view name) const {
    TSqliteStatement find(db_, "SELECT Path FROM Databases WHERE Name = ?1");
    find.BindText(1, name);
    if (!find.Step()) return std::nullopt;
    return find.Text(0);
}

AnsiString TConfigStore::DatabaseFile(std::string_view name) const {
    const std::optional<AnsiString> folder = DatabaseFolder(name);
    if (!folder) throw EDatabaseError("Database " + AnsiString(name) + " does not exist");
    return JoinPath(*folder, AnsiString(name) + ".db");
}

// Existence is looked up once, before the branch. CREATE needs the name to be absent, while ALTER
// and DROP need it to be present.
void TConfigStore::Execute(std::string_view text) {
    const TConfigStatement statement = ReadStatement(text);
    const bool exists = DatabaseFolder(statement.name).has_value();
    if (statement.verb == "CREATE") {
        if (exists) throw EDatabaseError("Database " + statement.name + " already exists");
        // Creating the connection creates the file (or proves the existing one is a database).
        TEngineConnection(JoinPath(*statement.folder, statement.name + ".db"), true);
        TSqliteStatement add(db_, "INSERT INTO Databases (Name, Path) VALUES (?1, ?2)");
        add.BindText(1, statement.name);
        add.BindText(2, *statement.folder);
        add.Run();
        return;
    }
    if (!exists) throw EDatabaseError("Database " + statement.name + " does not exist");
    // ALTER only rewrites the recorded folder, and DROP only deletes the row. Neither one moves or
    // removes the database file.
    if (statement.verb == "ALTER") {
        TSqliteStatement move(db_, "UPDATE Databases SET Path = ?2 WHERE Name = ?1");
        move.BindText(1, statement.name);
        move.BindText(2, *statement.folder);
        move.Run();
    } else {
        TSqliteStatement drop(db_, "DELETE FROM Databases WHERE Name = ?1");
        drop.BindText(1, statement.name);
        drop.Run();
    }
}

} // namespace vux
