#include <gtest/gtest.h>

#include <sys/wait.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ConfigStore.h"
#include "DemoBuilder.h"
#include "DemoRows.h"
#include "DemoServerBuilder.h"
#include "DemoServerSchema.h"
#include "EngineConnection.h"
#include "FilePath.h"
#include "PgTestServer.h"
#include "PgTextSearch.h"
#include "TempFolder.h"

namespace vux::test {
namespace {

namespace fs = std::filesystem;

constexpr int kCompanies = 150;

TDemoOptions SmallDemo(const AnsiString& sourceFolder = VUX_DEMO_SOURCE_DIR) {
    TDemoOptions options;
    options.sourceFolder = sourceFolder;
    options.companies = kCompanies;
    options.catalogue = false;
    return options;
}

// The demonstration's tables, in the order Demo.sql creates them.
std::vector<AnsiString> DemoTables() {
    return ServerSchema(ReadDemoScript(JoinPath(VUX_DEMO_SOURCE_DIR, "Demo.sql"))).tables;
}

AnsiString NumberText(double value) {
    char buffer[32];
    return AnsiString(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Every row of every table of both builds, one text per row, in key order. Booleans are read as
// 1 and 0 on both, numbers in their shortest form.
class TDemoRows {
public:
    TDemoRows(TEngineConnection& sqlite, TPgConnection& server) : sqlite_(sqlite), server_(server) {}

    // The select list and key of table, from SQLite's declared columns.
    std::pair<AnsiString, AnsiString> Columns(const AnsiString& table) {
        TSqliteStatement info(sqlite_.Handle(), "PRAGMA table_info(" + table + ")");
        AnsiString list, key;
        while (info.Step()) {
            const AnsiString name = info.Text(1);
            if (key.empty()) key = name;
            list += (list.empty() ? "" : ", ") +
                    (SameText(info.Text(2), "BOOLEAN") ? "CASE WHEN " + name + " THEN 1 ELSE 0 END" : name);
        }
        return {list, key};
    }

    std::vector<AnsiString> Sqlite(const AnsiString& table) {
        const auto [list, key] = Columns(table);
        TSqliteStatement rows = sqlite_.Prepare("SELECT " + list + " FROM " + table + " ORDER BY " + key);
        std::vector<AnsiString> texts;
        while (rows.Step()) {
            AnsiString text;
            for (int column = 0; column < rows.ColumnCount(); ++column)
                text += (rows.IsNull(column) ? "<null>" : rows.IsFloat(column) ? NumberText(rows.Double(column)) : rows.Text(column)) + "|";
            texts.push_back(text);
        }
        return texts;
    }

    std::vector<AnsiString> Server(const AnsiString& table) {
        const auto [list, key] = Columns(table);
        const TPgResult rows = server_.Execute("SELECT " + list + " FROM " + table + " ORDER BY " + key);
        std::vector<AnsiString> texts;
        for (int row = 0; row < rows.RowCount(); ++row) {
            AnsiString text;
            for (int column = 0; column < rows.ColumnCount(); ++column)
                text += (rows.IsNull(row, column) ? "<null>" : rows.Text(row, column)) + "|";
            texts.push_back(text);
        }
        return texts;
    }

private:
    TEngineConnection& sqlite_;
    TPgConnection& server_;
};

class DemoServer : public ::testing::Test {
protected:
    TTestDatabase database;
    TTempFolder folder;
};

TEST_F(DemoServer, HoldsTheSameRowsAsTheSqliteFile) {
    TDemoOptions options = SmallDemo();
    options.outputFolder = folder.Path();
    BuildDemoDatabase(options);
    BuildDemoDatabaseOnServer(options, database.Connection());

    TEngineConnection sqlite(JoinPath(folder.Path(), "Demo.db"));
    TPgConnection server(database.Connection());
    TDemoRows rows(sqlite, server);
    for (const AnsiString& table : DemoTables()) {
        const std::vector<AnsiString> expected = rows.Sqlite(table), actual = rows.Server(table);
        ASSERT_FALSE(expected.empty()) << table;
        ASSERT_EQ(actual.size(), expected.size()) << table;
        for (size_t row = 0; row < expected.size(); ++row) ASSERT_EQ(actual[row], expected[row]) << table;
    }
    EXPECT_EQ(server.Execute("SELECT count(*) FROM Companies").Int64(0, 0), kCompanies);

    // The company notes' words are found through the text index, as the SQLite file finds them.
    for (const char* words : {"quotation", "finance director", "acoustics"}) {
        std::vector<std::int64_t> expected, actual;
        TSqliteStatement found = sqlite.Prepare("SELECT _ID FROM Companies WHERE _Notes CONTAINS " + QuotedStr(words) + " ORDER BY _ID");
        while (found.Step()) expected.push_back(found.Int64(0));
        const TPgResult rows = server.Execute("SELECT _ID FROM Companies WHERE " + PgWordDocument("_Notes") +
                                              " @@ plainto_tsquery('simple', $1) ORDER BY _ID", TPgParams().Text(words));
        for (int row = 0; row < rows.RowCount(); ++row) actual.push_back(rows.Int64(row, 0));
        EXPECT_FALSE(expected.empty()) << words;
        EXPECT_EQ(actual, expected) << words;
    }
    server.Execute("SET enable_seqscan = off");
    const TPgResult plan = server.Execute("EXPLAIN SELECT _ID FROM Companies WHERE " + PgWordDocument("_Notes") +
                                          " @@ plainto_tsquery('simple', 'quotation')");
    AnsiString planText;
    for (int row = 0; row < plan.RowCount(); ++row) planText += plan.Text(row, 0) + "\n";
    EXPECT_NE(planText.find("Index Scan on companies_notes"), AnsiString::npos) << planText;
}

TEST_F(DemoServer, ComparesTextAsTheSqliteCollationsDo) {
    BuildDemoDatabaseOnServer(SmallDemo(), database.Connection());
    TPgConnection server(database.Connection());
    const TPgResult name = server.Execute("SELECT _Name FROM Companies WHERE _ID = 1");
    const AnsiString shouted = UpperCase(name.Text(0, 0));
    // ANSI_CI folds A-Z; ANSI compares bytes.
    EXPECT_EQ(server.Execute("SELECT count(*) FROM Companies WHERE _Name = $1", TPgParams().Text(shouted)).Int64(0, 0), 1);
    EXPECT_EQ(server.Execute("SELECT count(*) FROM Companies WHERE _Name LIKE $1", TPgParams().Text(shouted)).Int64(0, 0), 1);
    const TPgResult status = server.Execute("SELECT _Status FROM Companies WHERE _ID = 1");
    EXPECT_EQ(server.Execute("SELECT count(*) FROM Companies WHERE _ID = 1 AND _Status = $1",
                             TPgParams().Text(UpperCase(status.Text(0, 0)))).Int64(0, 0), 0);
    EXPECT_THROW(server.Execute("INSERT INTO Markets (_MktDesc) VALUES ($1)", TPgParams().Text(AnsiString(41, 'x'))),
                 EDatabaseError); // VARCHAR(40) keeps its length
}

TEST_F(DemoServer, BuildingAgainReplacesTheTablesAndNewRowsTakeTheNextKeys) {
    TDemoOptions options = SmallDemo();
    BuildDemoDatabaseOnServer(options, database.Connection());
    options.companies = 20;
    BuildDemoDatabaseOnServer(options, database.Connection());
    TPgConnection server(database.Connection());
    EXPECT_EQ(server.Execute("SELECT count(*) FROM Companies").Int64(0, 0), 20);
    for (const char* table : {"Companies", "Sites", "Markets", "SICCode"}) {
        const std::int64_t highest = server.Execute(std::string("SELECT max(_ID) FROM ") + table).Int64(0, 0);
        const char* columns = std::string(table) == "Companies" ? "(_Name) VALUES ('New')"
                              : std::string(table) == "Sites"   ? "(_fkCompanies) VALUES (1)"
                              : std::string(table) == "Markets" ? "(_MktDesc) VALUES ('New')"
                                                                : "(_Description) VALUES ('New')";
        EXPECT_EQ(server.Execute(std::string("INSERT INTO ") + table + " " + columns + " RETURNING _ID").Int64(0, 0),
                  highest + 1)
            << table;
    }
}

TEST_F(DemoServer, FailedBuildLeavesTheDatabaseAsItWas) {
    BuildDemoDatabaseOnServer(SmallDemo(), database.Connection());
    const fs::path source = folder.FsPath() / "demo";
    fs::copy(VUX_DEMO_SOURCE_DIR, source, fs::copy_options::recursive);
    std::ofstream(source / "words" / "towns.txt", std::ios::app) << "A town without its county\n";
    TDemoOptions broken = SmallDemo(AnsiFilePath(source.string()));
    broken.companies = 20;
    EXPECT_THROW(BuildDemoDatabaseOnServer(broken, database.Connection()), Exception);
    TPgConnection server(database.Connection());
    EXPECT_EQ(server.Execute("SELECT count(*) FROM Companies").Int64(0, 0), kCompanies);
}

// Runs vuxdemodb --server on a small database; its exit code, and what it wrote to stderr.
int RunProgram(const std::string& connection, const fs::path& errorFile, std::string& errors) {
    const std::string command = std::string("'") + VUX_DEMODB + "' --server '" + connection + "' '" +
                                VUX_DEMO_SOURCE_DIR + "' 10 2> '" + errorFile.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream file(errorFile);
    errors.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DemoServer, ProgramBuildsOnTheServerAndNeverShowsAPassword) {
    std::string errors;
    ASSERT_EQ(RunProgram(database.Connection(), folder.FsPath() / "errors.txt", errors), 0) << errors;
    TPgConnection server(database.Connection());
    EXPECT_EQ(server.Execute("SELECT count(*) FROM Companies").Int64(0, 0), 10);

    EXPECT_EQ(RunProgram(database.Connection() + " password=Pa55-secret", folder.FsPath() / "errors.txt", errors), 1);
    EXPECT_NE(errors.find("PGPASSWORD"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Pa55-secret"), std::string::npos) << errors;
}

} // namespace
} // namespace vux::test
