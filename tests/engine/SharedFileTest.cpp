// One database file, several programs: a second connection to the same file stands for another
// program, with no busy wait of its own, so that any lock this program holds shows at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "EngineFixture.h"
#include "EngineTable.h"
#include "Exceptions.h"
#include "OtherProgram.h"

namespace vux::test {
namespace {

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
    const AnsiString next = demo.Value("SELECT _ID FROM Companies ORDER BY _Name LIMIT 1 OFFSET 1500");
    ASSERT_GT(BusyStatements(demo.Connection().Handle()), 0); // both read on from open statements

    TEngineDatabase::ReleaseReading();
    EXPECT_EQ(BusyStatements(demo.Connection().Handle()), 0);
    TOtherProgram other(File());
    EXPECT_EQ(other.Run("BEGIN EXCLUSIVE"), SQLITE_OK);
    EXPECT_EQ(other.Run("UPDATE Companies SET _Name = 'Written elsewhere' WHERE _ID = 42"), SQLITE_OK);
    EXPECT_EQ(other.Run("COMMIT"), SQLITE_OK);

    companies.Next();
    EXPECT_EQ(companies.FieldByName("_ID")->AsInteger(), 42);
    EXPECT_EQ(companies.FieldByName("_Name")->AsString(), "Written elsewhere");
    EXPECT_EQ(query.RecNo(), 1500);
    query.Next();
    // Half a window was read ahead before the statement was let go; past it the statement runs
    // again, on the file as it is now.
    EXPECT_EQ(query.RecNo(), 1501);
    EXPECT_EQ(query.FieldByName("_ID")->AsString(), next);
    query.MoveBy(600);
    EXPECT_EQ(query.FieldByName("_ID")->AsString(), demo.Value("SELECT _ID FROM Companies ORDER BY _Name LIMIT 1 OFFSET 2100"));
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
    try {
        companies.SetFilter("_ID < 5");
        companies.SetFiltered(true);
        ADD_FAILURE() << "filtered the deleted file's table";
    } catch (const EDatabaseError& error) {
        EXPECT_TRUE(gone(error.Message())) << error.Message();
    }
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

// Another process posts new records one after another and reports each post once Post has
// returned; it is killed at a random moment, again and again. Every reported post is in the
// file afterwards, and the file is sound. (The parent opens the file only when all are done,
// so no connection crosses a fork.)
TEST(KilledWriter, PostsKilledAtRandomMomentsAreAllInTheFileAndItStaysSound) {
    TDemoDatabase demo;
    std::mt19937 random(20261214);
    std::set<std::string> reported;
    int kills = 0;
    for (int round = 0; round < 12; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            TEngineDatabase database;
            database.SetDatabaseName("Writer");
            database.SetDatabase("Demo");
            database.SetSessionName("S1");
            TEngineTable markets;
            markets.SetSessionName("S1");
            markets.SetDatabaseName("Writer");
            markets.SetTableName("Markets");
            markets.Open();
            for (int post = 0;; ++post) {
                char name[32];
                const int length = snprintf(name, sizeof name, "K%02d-%05d", round, post);
                markets.Append();
                markets.FieldByName("_MktDesc")->SetAsString(name);
                markets.Post();
                if (write(report[1], name, static_cast<size_t>(length) + 1) < 0) _exit(1);
            }
        }
        close(report[1]);
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(40, 160)(random)) * 1000);
        kills += kill(child, SIGKILL) == 0 ? 1 : 0;
        waitpid(child, nullptr, 0);
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
        close(report[0]);
        for (size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
            reported.insert(text.substr(start, end - start));
    }
    EXPECT_EQ(kills, 12);
    ASSERT_GT(reported.size(), 12u);

    std::set<std::string> stored;
    for (const auto& row : demo.Rows("SELECT _MktDesc FROM Markets WHERE _MktDesc LIKE 'K%-%'")) stored.insert(row[0]);
    for (const std::string& name : reported) EXPECT_TRUE(stored.count(name)) << name << " was posted but is not in the file";
    EXPECT_LE(stored.size(), reported.size() + 12); // at most the one post of each round that was not reported yet
    TSqliteStatement check(demo.Connection().Handle(), "PRAGMA integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.Text(0), "ok");
}

} // namespace
} // namespace vux::test
