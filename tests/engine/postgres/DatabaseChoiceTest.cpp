#include <gtest/gtest.h>

#include "DatabaseChoice.h"
#include "DemoServerBuilder.h"
#include "PgConnection.h"
#include "PgTestServer.h"

namespace vux::test {
namespace {

TEST(DatabaseChoice, EmbeddedUnlessTheVariableHoldsAServerConnection) {
    EXPECT_FALSE(ChooseDatabase(nullptr).server);
    EXPECT_FALSE(ChooseDatabase("").server);
    EXPECT_FALSE(ChooseDatabase("  ").server);

    const TDatabaseChoice uri = ChooseDatabase("postgresql://ann@db.example.com/company?sslmode=verify-full");
    EXPECT_TRUE(uri.server);
    EXPECT_EQ(uri.connection, "postgresql://ann@db.example.com/company?sslmode=verify-full");
    EXPECT_EQ(uri.shown, "user=ann dbname=company host=db.example.com sslmode=verify-full");
    EXPECT_TRUE(ChooseDatabase("host=/run/postgresql dbname=company").server);

    // Not a connection, or one with a password in it: refused, and the value is not repeated.
    for (const char* setting : {"Demo", "/home/ann/Demo.db", "postgresql://ann:Pa55word@db.example.com/company"}) {
        try {
            ChooseDatabase(setting);
            ADD_FAILURE() << setting;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message().find(setting), std::string::npos) << error.Message();
            EXPECT_EQ(error.Message().find("Pa55word"), std::string::npos) << error.Message();
        }
    }
}

TEST(DatabaseChoice, ServerDatabaseMustHoldTheTablesAsked) {
    TTestDatabase database;
    const TDatabaseChoice choice = ChooseDatabase(database.Connection().c_str());
    try {
        CheckServerDatabase(choice, {"Companies", "Sites"});
        ADD_FAILURE() << "an empty database passed";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message(), "The database (" + choice.shown + ") lacks the tables: Companies, Sites.");
    }
    TDemoOptions options;
    options.sourceFolder = VUX_DEMO_SOURCE_DIR;
    options.companies = 5;
    BuildDemoDatabaseOnServer(options, database.Connection());
    EXPECT_NO_THROW(CheckServerDatabase(choice, {"Companies", "Sites"}));
    EXPECT_NO_THROW(CheckServerDatabase(ChooseDatabase(nullptr), {"Companies"}));
    EXPECT_THROW(CheckServerDatabase(ChooseDatabase("host=/nonexistent/vux-socket-folder"), {"Companies"}),
                 EServerUnreachable);
}

} // namespace
} // namespace vux::test
