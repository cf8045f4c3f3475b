/*
 * Tests the server connection layer against the private test server. It checks which texts count
 * as server connections, how a connection text is shown with its secrets removed, and how bad
 * texts, refused logins and unreachable servers become EDatabaseError messages. It also checks how
 * Execute, InTransaction and TPgPipeline behave. Tests that change a database make their own
 * TTestDatabase, so each starts empty. The login test changes PGPASSFILE and PGPASSWORD only
 * through TScopedEnvironment, which puts the old values back when it leaves scope, so later tests
 * see the environment as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "PgConnection.h"
#include "PgConnectionText.h"
#include "PgPipeline.h"
#include "PgTestServer.h"

namespace vux::test {
namespace {

// Sets an environment variable (or removes it, for nullopt) until the end of the scope.
class TScopedEnvironment {
public:
    // The old value is read before anything is changed, so the destructor can restore exactly what
    // was there, including its absence: a variable that was unset is unset again afterwards.
    TScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~TScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name passed in must outlive the object; the string literals
    // used here do.
    const char* name_;
    std::optional<std::string> old_;
};

// Every secrecy check searches messages and shown texts for this text; finding it anywhere means a
// password got through.
constexpr const char* kSecret = "Tr0ub4dor-secret";

TEST(PgConnectionText, TellsServerConnectionsFromOtherTexts) {
    const struct {
        const char* text;
        bool server;
    } cases[] = {
        {"postgresql://db.example.com/company", true},
        {"postgres://localhost", true},
        {"host=/run/postgresql dbname=company", true},
        {"service=company sslmode=verify-full", true},
        {"", false},
        {"Demo", false},                  // a plain word is a database name, not a connection
        {"/home/user/vux", false},
        {"mysql://db.example.com/company", false},
        {"host='unterminated", false},
    };
    // An unreadable key=value text, such as the unterminated quote, must give false rather than an
    // exception; the text is streamed after the check so a failure names its case.
    for (const auto& c : cases) EXPECT_EQ(IsServerConnectionText(c.text), c.server) << c.text;
}

TEST(PgConnectionText, ShownFormKeepsTheSettingsAndLeavesSecretsOut) {
    // The port and the sslmode query parameter check that every part of the URI comes back as a
    // key=value setting, not only the host and the database.
    const std::string uri = std::string("postgresql://ann:") + kSecret + "@db.example.com:5433/company?sslmode=require";
    const AnsiString shown = ShownConnectionText(uri);
    for (const char* kept : {"user=ann", "host=db.example.com", "port=5433", "dbname=company", "sslmode=require"})
        EXPECT_NE(shown.find(kept), AnsiString::npos) << kept << " in " << shown;
    EXPECT_EQ(shown.find(kSecret), AnsiString::npos) << shown;
    // sslpassword is a secret too, and must be dropped from key=value texts as well as from URIs.
    EXPECT_EQ(ShownConnectionText(std::string("host=h sslpassword=") + kSecret).find(kSecret), AnsiString::npos);
}

TEST(PgConnectionText, RefusesPasswordsAndUnreadableTextsWithoutRepeatingThem) {
    const std::string cases[] = {
        std::string("postgresql://ann:") + kSecret + "@db.example.com/company",
        std::string("host=db.example.com password=") + kSecret,
        std::string("host=db.example.com sslpassword=") + kSecret,
        std::string("host='") + kSecret,                    // unterminated quote
        std::string("postgresql://[") + kSecret,            // broken URI
    };
    for (const std::string& text : cases) {
        // Each case must fail in the constructor; reaching ADD_FAILURE means a connection was
        // opened with a refused text.
        try {
            TPgConnection connection(text);
            ADD_FAILURE() << "connected with " << text;
        } catch (const EDatabaseError& error) {
            // The message must not repeat the text's secret, yet it must still start from the
            // general phrase, so the refusal stays readable without showing what was refused.
            EXPECT_EQ(error.Message().find(kSecret), std::string::npos) << error.Message();
            EXPECT_NE(error.Message().find("The database connection"), std::string::npos) << error.Message();
        }
    }
}

TEST(PgConnection, RunsAStatementWithParametersInWindows1252) {
    TPgConnection connection(TestServerConnection());
    TPgParams params;
    // Each builder call adds the next $n in order, so Int64(41) is $1 and Boolean(true) is $5. The
    // quote, semicolon and comment marks travel as a value and are never read as SQL.
    params.Int64(41).Text("Caf\xE9 O'Neil; DROP TABLE x; --").Null().Double(0.1).Boolean(true);
    const TPgResult result =
        connection.Execute("SELECT $1::int8 + 1 AS answer, $2::text, $3::text IS NULL, $4::float8, $5::bool", params);
    ASSERT_EQ(result.RowCount(), 1);
    EXPECT_EQ(result.ColumnIndex("answer"), 0);
    // $1 is 41, and the statement adds 1, giving 42.
    EXPECT_EQ(result.Int64(0, 0), 42);
    EXPECT_EQ(result.Text(0, 1), "Caf\xE9 O'Neil; DROP TABLE x; --"); // one byte for "é", as sent
    EXPECT_TRUE(result.Boolean(0, 2));
    EXPECT_EQ(result.Double(0, 3), 0.1);
    EXPECT_TRUE(result.Boolean(0, 4));
    // Column 1 holds text, so reading it as a number must throw rather than return a value.
    EXPECT_THROW(result.Int64(0, 1), EDatabaseError);
}

TEST(PgConnection, ReadsBackslashesInLiteralsAsOrdinaryCharactersWhateverTheDatabaseSets) {
    TTestDatabase database;
    // This connection exists only for the statement and is closed at its end. ALTER DATABASE SET
    // affects sessions opened later, which is why a second connection is made below.
    TPgConnection(database.Connection())
        .Execute("DO $$BEGIN EXECUTE format('ALTER DATABASE %I SET standard_conforming_strings = off', "
                 "current_database()); END$$");
    TPgConnection connection(database.Connection());
    // Read with escapes, the backslash would take the quote after it into the literal.
    EXPECT_EQ(connection.Execute("SELECT 'a\\' || 'b'").Text(0, 0), "a\\b");
}

TEST(PgConnection, RunsOneStatementAtATimeAndReportsTheServersMessage) {
    TTestDatabase database;
    TPgConnection connection(database.Connection());
    connection.Execute("CREATE TABLE t (n int)");
    // Two statements in one Execute are refused as a whole. The count of 0 at the end shows that
    // the INSERT before the semicolon did not run either.
    EXPECT_THROW(connection.Execute("INSERT INTO t VALUES (1); DROP TABLE t"), EDatabaseError);
    try {
        connection.Execute("SELECT * FROM no_such_table");
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& error) {
        // Only the server's primary message comes through, without a severity prefix or any other
        // decoration.
        EXPECT_EQ(error.Message(), "relation \"no_such_table\" does not exist");
    }
    // Neither failure left anything behind, and the connection goes on.
    EXPECT_EQ(connection.Execute("SELECT count(*) FROM t").Int64(0, 0), 0);
}

TEST(PgConnection, TransactionIsRolledBackWhenItsWorkFails) {
    TTestDatabase database;
    TPgConnection connection(database.Connection());
    connection.Execute("CREATE TABLE t (n int)");
    // The second INSERT fails inside the work, so InTransaction must roll back the first one and
    // rethrow; the later count shows that row 1 is gone.
    EXPECT_THROW(connection.InTransaction([&] {
        connection.Execute("INSERT INTO t VALUES (1)");
        connection.Execute("INSERT INTO t VALUES ('not a number')");
    }), EDatabaseError);
    connection.InTransaction([&] { connection.Execute("INSERT INTO t VALUES (2)"); });
    const TPgResult rows = connection.Execute("SELECT n FROM t");
    ASSERT_EQ(rows.RowCount(), 1);
    EXPECT_EQ(rows.Int64(0, 0), 2);
}

TEST(PgPipeline, ReportsTheFirstFailureAtItsSyncAndLeavesTheConnectionUsable) {
    TTestDatabase database;
    TPgConnection connection(database.Connection());
    connection.Execute("CREATE TABLE t (n int PRIMARY KEY)");
    {
        TPgPipeline pipeline(connection);
        pipeline.Prepare("add", "INSERT INTO t VALUES ($1)");
        // The values 1, 2, 1, 3 are sent without waiting. The second 1 breaks the primary key, so
        // the Sync must report that failure.
        for (int n : {1, 2, 1, 3}) pipeline.RunPrepared("add", TPgParams().Int64(n));
        try {
            pipeline.Sync();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), "duplicate key value violates unique constraint \"t_pkey\"");
        }
        // Sent and never synced: the pipeline reads the answers when it closes.
        pipeline.Run("INSERT INTO t VALUES ($1)", TPgParams().Int64(4));
    }
    // The failed statement took the ones sent with it (up to their Sync) along; the last went in.
    const TPgResult rows = connection.Execute("SELECT n FROM t");
    // 1, 2 and 3 were in the failed batch before its Sync, so all of them were rolled back with
    // it. Only 4, sent after the failure, remains.
    ASSERT_EQ(rows.RowCount(), 1);
    EXPECT_EQ(rows.Int64(0, 0), 4);
}

TEST(PgConnection, LoginIsRefusedWithAClearMessageThatHoldsNoPassword) {
    TPgConnection admin(TestServerConnection());
    admin.Execute("DROP ROLE IF EXISTS vux_login");
    // The role gets a known password, so a later login with that password proves that the refusals
    // came from a wrong or missing password.
    admin.Execute(std::string("CREATE ROLE vux_login LOGIN PASSWORD '") + kSecret + "'");
    const std::string login = WithSetting(TestServerConnection(), "user", "vux_login");
    // Pointing PGPASSFILE at a path that does not exist keeps a password file from supplying a
    // password behind the test's back.
    const TScopedEnvironment noPasswordFile("PGPASSFILE", "/nonexistent/pgpass");
    const struct {
        std::optional<std::string> password;
    } refused[] = {{std::string("wrong-") + kSecret}, {std::nullopt}};
    for (const auto& c : refused) {
        const TScopedEnvironment password("PGPASSWORD", c.password);
        try {
            TPgConnection connection(login);
            ADD_FAILURE() << "logged in";
        } catch (const ELoginRefused& error) {
            EXPECT_TRUE(error.Message().starts_with("The database server refused the login (")) << error.Message();
            // The message names the user from the connection text, yet it must hold neither the
            // wrong password nor the right one.
            EXPECT_NE(error.Message().find("user=vux_login"), std::string::npos) << error.Message();
            EXPECT_EQ(error.Message().find(kSecret), std::string::npos) << error.Message();
        }
    }
    const TScopedEnvironment password("PGPASSWORD", kSecret);
    EXPECT_EQ(TPgConnection(login).Execute("SELECT current_user").Text(0, 0), "vux_login");
}

TEST(PgConnection, ServerThatCannotBeReachedIsNamed) {
    try {
        // A socket folder that does not exist makes the server unreachable. The message must say
        // so and name the host it tried.
        TPgConnection connection("host=/nonexistent/vux-socket-folder dbname=company");
        ADD_FAILURE() << "connected";
    } catch (const EServerUnreachable& error) {
        EXPECT_TRUE(error.Message().starts_with("The database server cannot be reached (")) << error.Message();
        EXPECT_NE(error.Message().find("host=/nonexistent/vux-socket-folder"), std::string::npos) << error.Message();
    }
}

} // namespace
} // namespace vux::test
