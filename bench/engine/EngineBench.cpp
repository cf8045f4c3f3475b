// Speed of the engine adapter on demonstration databases of 1,000 and 1,000,000 companies,
// built into a temporary folder when the benchmarks start. Every figure has its anchor in the
// same run: the same work done straight through SQLite's C API.
//
//   OpenFirstScreen/N        open Companies and read a grid's first screen (40 records)
//   SqliteFirstScreen/N      the same 40 rows through the C API
//   FilterOn/<filter>        switch a filter on (the window refills with 40 records)
//   SqliteFilter/<filter>    the same WHERE, natural order, 40 rows
//   WordSearch/<search>      switch a word search on, read the first screen and count the rows
//   LikeSearch/<search>      the same search written with LIKE (scans the notes)
//   TextSearch/<search>      the same search through TextSearch (no index)
//   Fts5Alone/<search>       FTS5 counting the matches, without the table
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "DataLink.h"
#include "DataSource.h"
#include "DemoBuilder.h"
#include "EngineDatabase.h"
#include "EngineSession.h"
#include "EngineTable.h"

namespace vux {
namespace {

constexpr int kScreen = 40;

// The demonstration databases, built once: session "Bench" with alias "Demo<companies>".
class TBenchDatabases {
public:
    TBenchDatabases() : folder_(std::filesystem::temp_directory_path() / "vux-engine-bench") {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        session_.SetSessionName("Bench");
        session_.SetLocalConfigPath(Utf8ToAnsi(folder_.string()));
    }
    ~TBenchDatabases() {
        databases_.clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The alias of the database with that many companies (built on first use).
    AnsiString Alias(int companies) {
        const AnsiString alias = "Demo" + std::to_string(companies);
        if (databases_.count(companies)) return alias;
        const AnsiString folder = Utf8ToAnsi((folder_ / alias).string());
        std::fprintf(stderr, "building a demonstration database of %d companies...\n", companies);
        TDemoOptions options;
        options.sourceFolder = VUX_DEMO_SOURCE_DIR;
        options.outputFolder = folder;
        options.companies = companies;
        options.catalogue = false;
        BuildDemoDatabase(options);
        std::filesystem::rename(folder_ / alias / "Demo.db", folder_ / alias / (alias + ".db"));
        session_.Execute("CREATE DATABASE " + alias + " PATH " + QuotedStr(folder));
        auto database = std::make_unique<TEngineDatabase>();
        database->SetSessionName("Bench");
        database->SetDatabaseName(alias);
        database->SetDatabase(alias);
        database->Open();
        databases_[companies] = std::move(database);
        return alias;
    }
    sqlite3* Handle(int companies) { return databases_.at(companies)->Connection().Handle(); }

private:
    std::filesystem::path folder_;
    TEngineSession session_;
    std::map<int, std::unique_ptr<TEngineDatabase>> databases_;
};

TBenchDatabases& Databases() {
    static TBenchDatabases databases;
    return databases;
}

// A table with a grid-sized window on it.
struct TGridTable {
    explicit TGridTable(const AnsiString& alias) {
        table.SetSessionName("Bench");
        table.SetDatabaseName(alias);
        table.SetTableName("Companies");
        source.SetDataSet(&table);
        link.SetBufferCount(kScreen);
        link.SetDataSource(&source);
    }
    // Reads every field of the records in the window, as a grid paints them.
    std::size_t ReadScreen() {
        std::size_t bytes = 0;
        for (int row = 0; row < link.RecordCount(); ++row) {
            link.SetActiveRecord(row);
            for (const auto& field : table.Fields()) bytes += field->AsString().size();
        }
        return bytes;
    }
    TEngineTable table;
    TDataSource source;
    TDataLink link;
};

std::size_t SqliteRows(sqlite3* db, const char* sql, int limit) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::size_t bytes = 0;
    for (int row = 0; row < limit && sqlite3_step(statement) == SQLITE_ROW; ++row)
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // Every value as text, as a grid shows it.
            const unsigned char* text = sqlite3_column_text(statement, column);
            bytes += text ? static_cast<std::size_t>(sqlite3_column_bytes(statement, column)) : 0;
        }
    sqlite3_finalize(statement);
    return bytes;
}

std::int64_t SqliteCount(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    sqlite3_step(statement);
    const std::int64_t count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

// --- Opening ------------------------------------------------------------------------------------

void OpenFirstScreen(benchmark::State& state) {
    const AnsiString alias = Databases().Alias(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TGridTable grid(alias);
        grid.table.Open();
        benchmark::DoNotOptimize(grid.ReadScreen());
    }
}
BENCHMARK(OpenFirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void SqliteFirstScreen(benchmark::State& state) {
    const int companies = static_cast<int>(state.range(0));
    Databases().Alias(companies);
    sqlite3* db = Databases().Handle(companies);
    for (auto _ : state) benchmark::DoNotOptimize(SqliteRows(db, "SELECT rowid, * FROM Companies ORDER BY rowid", kScreen));
}
BENCHMARK(SqliteFirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// --- Filters ------------------------------------------------------------------------------------

struct TFilterCase {
    const char* name;
    const char* filter;      // as filter production writes it
    const char* sqliteWhere; // the same condition for SQLite
};
const TFilterCase kFilters[] = {
    {"NamePrefix", " _Name  LIKE 'Ab%' ", "_Name LIKE 'Ab%'"},
    {"DateRange", " _Created  BETWEEN DATE '2005-03-01' AND DATE '2005-03-31' ",
     "_Created BETWEEN '2005-03-01' AND '2005-03-31'"},
    {"NameAndDate", " _Name  LIKE 'Ab%' AND  _Created  >= DATE '2007-01-01' ", "_Name LIKE 'Ab%' AND _Created >= '2007-01-01'"},
};

void FilterOn(benchmark::State& state) {
    const TFilterCase& c = kFilters[state.range(0)];
    TGridTable grid(Databases().Alias(1000000));
    grid.table.Open();
    grid.table.SetFilter(c.filter);
    for (auto _ : state) {
        grid.table.SetFiltered(true);
        benchmark::DoNotOptimize(grid.ReadScreen());
        state.PauseTiming();
        grid.table.SetFiltered(false);
        state.ResumeTiming();
    }
    state.SetLabel(c.name);
}
BENCHMARK(FilterOn)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void SqliteFilter(benchmark::State& state) {
    const TFilterCase& c = kFilters[state.range(0)];
    Databases().Alias(1000000);
    sqlite3* db = Databases().Handle(1000000);
    const std::string sql = std::string("SELECT rowid, * FROM Companies WHERE ") + c.sqliteWhere + " ORDER BY rowid";
    for (auto _ : state) benchmark::DoNotOptimize(SqliteRows(db, sql.c_str(), kScreen));
    state.SetLabel(c.name);
}
BENCHMARK(SqliteFilter)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// --- Word searches ------------------------------------------------------------------------------

struct TSearchCase {
    const char* name;
    const char* search;   // the word-search operator
    const char* words;
    const char* like;     // the same search with LIKE
    const char* fts;      // the FTS5 query
};
const TSearchCase kSearches[] = {
    {"HasAll", "CONTAINS", "printers quotation", "_Notes LIKE '%printers%' AND _Notes LIKE '%quotation%'",
     "\"printers\" AND \"quotation\""},
    {"HasSome", "CONTAINS ANY", "printers scanners", "(_Notes LIKE '%printers%' OR _Notes LIKE '%scanners%')",
     "\"printers\" OR \"scanners\""},
};

// Switches the filter on, reads the first screen and counts the rows (a grid's scroll bar).
void RunSearch(benchmark::State& state, const AnsiString& filter) {
    TGridTable grid(Databases().Alias(1000000));
    grid.table.Open();
    grid.table.SetFilter(filter);
    std::int64_t rows = 0;
    for (auto _ : state) {
        grid.table.SetFiltered(true);
        benchmark::DoNotOptimize(grid.ReadScreen());
        rows = grid.table.RecordCount();
        state.PauseTiming();
        grid.table.SetFiltered(false);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void WordSearch(benchmark::State& state) {
    const TSearchCase& c = kSearches[state.range(0)];
    RunSearch(state, AnsiString(" _Notes  ") + c.search + " " + QuotedStr(c.words) + " ");
    state.SetLabel(c.name);
}
BENCHMARK(WordSearch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void LikeSearch(benchmark::State& state) {
    const TSearchCase& c = kSearches[state.range(0)];
    RunSearch(state, c.like);
    state.SetLabel(c.name);
}
BENCHMARK(LikeSearch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void TextSearch(benchmark::State& state) {
    const TSearchCase& c = kSearches[state.range(0)];
    RunSearch(state, AnsiString(" TextSearch(_Notes,") + QuotedStr(c.words) + ",'Y'," + QuotedStr(c.search) + ") ");
    state.SetLabel(c.name);
}
BENCHMARK(TextSearch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void Fts5Alone(benchmark::State& state) {
    const TSearchCase& c = kSearches[state.range(0)];
    Databases().Alias(1000000);
    sqlite3* db = Databases().Handle(1000000);
    const std::string sql = std::string("SELECT count(*) FROM vux_fts_Companies_Notes WHERE vux_fts_Companies_Notes MATCH '") +
                            c.fts + "'";
    for (auto _ : state) benchmark::DoNotOptimize(SqliteCount(db, sql));
    state.counters["rows"] = static_cast<double>(SqliteCount(db, sql));
    state.SetLabel(c.name);
}
BENCHMARK(Fts5Alone)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vux
