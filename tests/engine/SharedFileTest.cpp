// One database file, several programs: a second connection to the same file stands for another
// program, with no busy wait of its own, so that any lock this program holds shows at once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "EngineFixture.h"
#include "EngineTable.h"
#include "Exceptions.h"

namespace vux::test {
namespace {

// Another program's connection to the database file.
class TOtherProgram {
public:
    explicit TOtherProgram(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 0);
    }
    ~TOtherProgram() { sqlite3_close(db_); }
    // SQLite's result code of the statement (SQLITE_OK when it ran).
    int Run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

int BusyStatements(sqlite3* db) {
    int busy = 0;
    for (sqlite3_stmt* statement = sqlite3_next_stmt(db, nullptr); statement; statement = sqlite3_next_stmt(db, statement))
        busy += sqlite3_stmt_busy(statement) ? 1 : 0;
    return busy;
}

class SharedFile : public testing::TestWithParam<const char*> {
protected:
    std::filesystem::path File() const { return demo.Folder().FsPath() / "Demo.db"; }
    void Name(TEngineDataSet& dataSet) {
        dataSet.SetSessionName("S1");
        dataSet.SetDatabaseName("DB");
    }
    TDemoDatabase demo;
};

// Opened on write-ahead logging, and also on a file another program keeps on a rollback journal,
// where a single held statement would shut every writer out.
INSTANTIATE_TEST_SUITE_P(JournalModes, SharedFile, testing::Values("WAL", "DELETE"));

TEST_P(SharedFile, BetweenActionsNoStatementIsHeldAndReadingGoesOnWhereItStopped) {
    ExecuteSql(demo.Connection().Handle(), std::string("PRAGMA journal_mode = ") + GetParam());
    TEngineTable companies;
    Name(companies);
    companies.SetTableName("Companies");
    companies.Open();
    companies.MoveBy(40);
    TEngineQuery query;
    Name(query);
    query.SetSQLText("SELECT _ID, _Name FROM Companies ORDER BY _Name");
    query.Open();
    query.MoveBy(1499);
    ASSERT_GT(BusyStatements(demo.Connection().Handle()), 0); // both read on from open statements

    TEngineDatabase::ReleaseReading();
    EXPECT_EQ(BusyStatements(demo.Connection().Handle()), 0);
    TOtherProgram other(File());
    EXPECT_EQ(other.Run("BEGIN EXCLUSIVE"), SQLITE_OK);
    EXPECT_EQ(other.Run("UPDATE Companies SET _Name = 'Written elsewhere' WHERE _ID = 42"), SQLITE_OK);
    EXPECT_EQ(other.Run("COMMIT"), SQLITE_OK);
    const AnsiString next = demo.Value("SELECT _ID FROM Companies ORDER BY _Name LIMIT 1 OFFSET 1500");

    companies.Next();
    EXPECT_EQ(companies.FieldByName("_ID")->AsInteger(), 42);
    EXPECT_EQ(companies.FieldByName("_Name")->AsString(), "Written elsewhere");
    EXPECT_EQ(query.RecNo(), 1500);
    query.Next();
    EXPECT_EQ(query.RecNo(), 1501);
    EXPECT_EQ(query.FieldByName("_ID")->AsString(), next);
}

// The post waits a moment (TEngineConnection::kBusyWaitMs), then says why it could not be made;
// the edit stays, and the same post succeeds once the other program has finished.
TEST_P(SharedFile, APostWhileAnotherProgramWritesIsKeptAndPostedOnceItHasFinished) {
    ExecuteSql(demo.Connection().Handle(), std::string("PRAGMA journal_mode = ") + GetParam());
    TEngineTable companies;
    Name(companies);
    companies.SetTableName("Companies");
    companies.Open();
    TOtherProgram other(File());
    ASSERT_EQ(other.Run("BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(other.Run("UPDATE Companies SET _Name = 'Theirs' WHERE _ID = 5"), SQLITE_OK);

    companies.Edit();
    companies.FieldByName("_Name")->SetAsString("Mine");
    try {
        companies.Post();
        ADD_FAILURE() << "posted during another program's write";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message(), TEngineTable::kPostBusyMessage);
    }
    EXPECT_EQ(companies.State(), dsEdit);
    EXPECT_EQ(companies.FieldByName("_Name")->AsString(), "Mine");
    // Reading goes on meanwhile.
    EXPECT_EQ(demo.Value("SELECT count(*) FROM Companies WHERE _ID = 5"), "1");

    ASSERT_EQ(other.Run("COMMIT"), SQLITE_OK);
    companies.Post();
    EXPECT_EQ(companies.State(), dsBrowse);
    EXPECT_EQ(demo.Value("SELECT _Name FROM Companies WHERE _ID = 1"), "Mine");
    EXPECT_EQ(demo.Value("SELECT _Name FROM Companies WHERE _ID = 5"), "Theirs");
}

TEST_P(SharedFile, AFileDeletedWhileOpenIsReportedGoneOnPostAndOnReopening) {
    ExecuteSql(demo.Connection().Handle(), std::string("PRAGMA journal_mode = ") + GetParam());
    TEngineTable companies;
    Name(companies);
    companies.SetTableName("Companies");
    companies.Open();
    std::filesystem::remove(File());

    const auto gone = [](const AnsiString& message) { return message.find("Demo.db is gone: it was deleted or moved") != AnsiString::npos; };
    companies.Edit();
    companies.FieldByName("_Name")->SetAsString("Mine");
    try {
        companies.Post();
        ADD_FAILURE() << "posted to a deleted file";
    } catch (const EDatabaseError& error) {
        EXPECT_TRUE(gone(error.Message())) << error.Message();
    }
    EXPECT_EQ(companies.State(), dsEdit);
    companies.Cancel();
    companies.Close();
    try {
        companies.Open();
        ADD_FAILURE() << "opened the deleted file's table";
    } catch (const EDatabaseError& error) {
        EXPECT_TRUE(gone(error.Message())) << error.Message();
    }
    EXPECT_FALSE(companies.Active());

    // A file put back in its place is opened afresh.
    std::filesystem::copy_file(std::filesystem::path(DemoFolder()) / "Demo.db", File());
    companies.Open();
    EXPECT_GT(companies.RecordCount(), 0);
}

} // namespace
} // namespace vux::test
