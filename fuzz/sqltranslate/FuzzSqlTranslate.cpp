// Fuzz target: any statement or filter text is translated for a small database shaped like the
// demonstration's. Translation must work or fail with a library error, never crash or hang; a
// translated filter, set into the table's query as the table cursor sets it, must make one
// statement that only reads.
//
// The first byte chooses: even, a statement; odd, a filter over Companies. The rest is the text.

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "EngineConnection.h"
#include "Exceptions.h"

namespace {

vux::TEngineConnection& Connection() {
    static const std::unique_ptr<vux::TEngineConnection> connection = [] {
        auto made = std::make_unique<vux::TEngineConnection>(":memory:", true);
        for (const char* sql : {
                 "CREATE TABLE Companies (_ID INTEGER PRIMARY KEY, _Name VARCHAR(60) COLLATE ANSI_CI,"
                 " _Website VARCHAR(100) COLLATE ANSI, _Notes CLOB COLLATE ANSI_CI, _Created DATE, _Active BOOLEAN)",
                 "CREATE TABLE Sites (_ID INTEGER PRIMARY KEY, _fkCompanies INTEGER, _Town VARCHAR(40) COLLATE ANSI,"
                 " _Notes CLOB COLLATE ANSI, _Switchboard VARCHAR(20) COLLATE ANSI)",
                 "CREATE TEXT INDEX Companies_Notes ON Companies (_Notes)",
                 "INSERT INTO Companies VALUES (1, 'Acme Ltd', 'acme.co.uk', 'Red, green and blue.', '2008-02-01', 1),"
                 " (2, 'Émile Zola', NULL, NULL, NULL, 0)",
                 "INSERT INTO Sites VALUES (1, 1, 'London', 'reception', '0207 123'), (2, 2, NULL, NULL, NULL)",
             })
            made->Execute(sql);
        return made;
    }();
    return *connection;
}

// Every row of a read-only statement; nothing else is run.
void ReadRows(sqlite3* db, const std::string& sql, bool mustOnlyRead) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail) != SQLITE_OK) return;
    const bool oneStatement = std::string(tail).find_first_not_of(" \t\r\n") == std::string::npos;
    const bool reads = statement && sqlite3_stmt_readonly(statement);
    if (mustOnlyRead && !(oneStatement && reads)) std::abort(); // a filter reached beyond its expression
    if (reads)
        while (sqlite3_step(statement) == SQLITE_ROW) {
        }
    sqlite3_finalize(statement);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool filter = data[0] % 2 == 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    vux::TEngineConnection& connection = Connection();
    // Texts may recurse without end (WITH RECURSIVE): a budget of steps ends them.
    int steps = 0;
    sqlite3_progress_handler(connection.Handle(), 1000, [](void* count) -> int { return ++*static_cast<int*>(count) > 1000; },
                             &steps);
    try {
        if (filter) {
            const vux::AnsiString where = connection.TranslateFilter(text, "Companies");
            ReadRows(connection.Handle(), vux::AnsiToUtf8("SELECT rowid FROM \"Companies\" WHERE (\n" + where + "\n)"), true);
        } else {
            ReadRows(connection.Handle(), vux::AnsiToUtf8(connection.TranslateStatement(text)), false);
        }
    } catch (const vux::Exception&) {
        // a refusal with a message is a correct outcome
    }
    return 0;
}
