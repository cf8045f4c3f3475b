/*
 * Tests how the engine starts up from a folder of catalogued databases. Statements run through a
 * named session write to a configuration store, which a database and table bound to that session
 * by name read when the table opens. The tests cover moving a catalogued database with ALTER
 * DATABASE, the errors from a missing file and from refused statements, and how sessions and
 * databases are found by name.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "EngineTable.h"
#include "Exceptions.h"

namespace vux::test {
namespace {

// The start-up of the main window: folders first, then the statement that moves "Demo" to the
// program's folder, then the table opens.
TEST(StartUp, MovesDemoToTheProgramFolderEvenWithAQuoteInItsPath) {
    // The folder name holds a quote, so the statement built below only parses if QuotedStr escapes
    // it.
    TTempFolder program("it's here");
    std::filesystem::copy_file(std::filesystem::path(DemoFolder()) / "Demo.db", program.FsPath() / "Demo.db");
    std::filesystem::copy_file(std::filesystem::path(DemoFolder()) / kConfigFileName, program.FsPath() / kConfigFileName);
    // The trailing slash is kept; the check on the connection path expects the file name joined to
    // it without a second separator.
    const AnsiString folder = program.Path() + "/";

    TEngineSession session;
    session.SetSessionName("S1");
    session.SetLoginUser("Administrator");
    session.SetLocalConfigPath(folder);
    session.SetLocalTempTablesPath(folder);
    const AnsiString statement = "ALTER DATABASE Demo PATH " + QuotedStr(folder);
    // The quote in the folder name must appear doubled inside the quoted literal.
    EXPECT_NE(statement.find("it''s here"), AnsiString::npos);
    // The statement runs before the database and table exist; they read the moved path only when
    // the table opens.
    session.Execute(statement);

    TEngineDatabase database;
    database.SetDatabaseName("DB");
    database.SetDatabase("Demo");
    database.SetSessionName("S1");
    TEngineTable table;
    table.SetSessionName("S1");
    table.SetDatabaseName("DB");
    table.SetTableName("Companies");
    table.Open();
    EXPECT_EQ(database.Connection().Path(), folder + "Demo.db");
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 1);
}

// The catalogue entry points at a folder that has no Demo.db, and the error surfaces only at Open.
TEST(StartUp, AFolderWithoutTheDatabaseFailsWhenTheTableOpens) {
    TTempFolder config, empty;
    TEngineSession session;
    session.SetSessionName("S1");
    session.SetLocalConfigPath(config.Path());
    session.Execute("CREATE DATABASE Demo PATH " + QuotedStr(config.Path()));
    // The database is created in one folder and then moved to another folder that stays empty.
    session.Execute("ALTER DATABASE Demo PATH " + QuotedStr(empty.Path()));
    TEngineDatabase database;
    database.SetDatabaseName("DB");
    database.SetDatabase("Demo");
    database.SetSessionName("S1");
    TEngineTable table;
    table.SetSessionName("S1");
    table.SetDatabaseName("DB");
    table.SetTableName("Companies");
    try {
        table.Open();
        ADD_FAILURE() << "opened";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message(), "Cannot open the database file " + empty.Path() + "/Demo.db: unable to open database file");
    }
    // After the failed open, neither the table nor its database is left active.
    EXPECT_FALSE(table.Active());
    EXPECT_FALSE(database.Connected());
}

TEST(ConfigStore, RefusesWhatItCannotDo) {
    TTempFolder config;
    TEngineSession session;
    session.SetLocalConfigPath(config.Path());
    session.Execute("CREATE DATABASE Demo PATH " + QuotedStr(config.Path()));
    using namespace std::string_literals;
    struct Case {
        std::string statement;
        const char* message;
    };
    // A null message marks the case whose expected text depends on the temporary folder path.
    // Embedded NULs are expected to show as '?' in the message.
    const Case cases[] = {
        {"ALTER DATABASE Other PATH '/tmp'", "Database Other does not exist"},
        {"CREATE DATABASE demo PATH '/tmp'", "Database demo already exists"},
        {"ALTER DATABASE Demo PATH", "Syntax error in ALTER DATABASE: expected ALTER DATABASE name PATH 'folder'"},
        {"ALTER DATABASE Demo PATH '/tmp'; DROP DATABASE Demo",
         "Syntax error in ALTER DATABASE: expected ALTER DATABASE name PATH 'folder'"},
        {"SELECT * FROM Databases", "The configuration accepts only CREATE DATABASE, ALTER DATABASE and DROP DATABASE statements"},
        {"CREATE DATABASE \"../up\" PATH '/tmp'", "Invalid database name ../up"},
        {"", "The statement is empty"},
        // A NUL would cut the file name short, so the file would land elsewhere than catalogued;
        // an empty folder would be wherever the program happens to run.
        {"CREATE DATABASE \"De\0mo\" PATH '/tmp'"s, "Invalid database name De?mo"},
        {"CREATE DATABASE Other PATH '/tmp/a\0b'"s, "Invalid database path '/tmp/a?b'"},
        {"ALTER DATABASE Demo PATH '"s + config.Path() + "\0/elsewhere'"s, nullptr},
        {"CREATE DATABASE Other PATH ''", "Invalid database path ''"},
        {"ALTER DATABASE Demo PATH ''", "Invalid database path ''"},
    };
    // Every case must throw EDatabaseError; a statement that runs records a failure with its text.
    for (const Case& c : cases) {
        try {
            session.Execute(c.statement);
            ADD_FAILURE() << c.statement;
        } catch (const EDatabaseError& error) {
            // For the null case the expected message is built from the config path, with '?' in
            // place of the NUL.
            if (c.message) EXPECT_EQ(error.Message(), c.message);
            else EXPECT_EQ(error.Message(), "Invalid database path '" + config.Path() + "?/elsewhere'");
        }
    }
    // The lookup by "DEMO" finds the entry created as Demo, and no refused statement changed its
    // folder.
    EXPECT_EQ(TConfigStore(config.Path()).DatabaseFolder("DEMO"), config.Path());
    // "Other" is absent, so the CREATE cases that failed wrote nothing.
    EXPECT_FALSE(TConfigStore(config.Path()).DatabaseFolder("Other"));
    EXPECT_THROW(TConfigStore(config.Path() + "\0/elsewhere"s), EDatabaseError);
    // A single statement with a trailing semicolon is accepted, unlike two statements joined by
    // one.
    session.Execute("DROP DATABASE Demo;");
    EXPECT_FALSE(TConfigStore(config.Path()).DatabaseFolder("Demo"));
}

TEST(Sessions, AreFoundByNameAndNamesAreUnique) {
    TEngineSession first, second;
    first.SetSessionName("S1");
    // Session names clash regardless of case.
    EXPECT_THROW(second.SetSessionName("s1"), EDatabaseError);
    EXPECT_EQ(TEngineSession::Find("s1"), &first);
    TEngineDatabase database;
    database.SetDatabaseName("DB");
    database.SetSessionName("S1");
    // The database name is also matched regardless of case within its session.
    EXPECT_EQ(&TEngineDatabase::Get("S1", "db"), &database);
    try {
        TEngineDatabase::Get("S1", "Other");
        ADD_FAILURE();
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message(), "Database Other does not exist in session S1");
    }
}

} // namespace
} // namespace vux::test
