// Speed of the engine adapter on demonstration databases of 10,000 and 1,000,000 companies,
// built when first needed and kept between runs in the temporary folder
// (vux-engine-bench-data; remove it to build them again). Every figure has its anchor in the
// same run: the same work done straight through SQLite's C API on the same connection.
//
// What a grid asks of a table (a window of 40 records, every field read as a grid paints it,
// and the record number and count for the scroll bar after every move):
//   OpenFirstScreen/N            open Companies and read the first screen
//   SqliteFirstScreen/N          the same 40 rows through the C API
//   NextNearEnd/N/filtered       the next record near the end of the table
//   JumpToMiddle/N/filtered      a thumb jump to the middle with its screen (by record number;
//                                under a filter, which has no record numbers, by bookmark)
//   CtrlEnd/N/filtered           the last record with its screen
//   SqliteScreenAt/N             the anchor of a jump: 40 rows from a rowid on
//   FilterOn/<filter>            switch a filter on (the window refills with 40 records)
//   SqliteFilter/<filter>        the same WHERE, natural order, LIMIT 40
// A query over the 1,000,000 companies ("SELECT * FROM Companies"):
//   QueryFirstScreen             open it and read the first screen
//   SqliteQueryFirst40           the first 40 rows of the same statement
//   QueryScrollToEnd             Ctrl+End and back to the first screen: heap held per row
//   QueryRecordCount             its record count
//   SqliteQueryCount             SQLite stepping the statement and counting, and counting it
//                                with count(*)
// Word searches:
//   WordSearch/<search>          switch a word search on, read the first screen and count the rows
//   LikeSearch/<search>          the same search written with LIKE (scans the notes)
//   TextSearch/<search>          the same search through TextSearch (no index)
//   Fts5Alone/<search>           FTS5 counting the matches, without the table
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>

#include "../Interleaved.h"
#include "../support/BenchDatabases.h"
#include "DataLink.h"
#include "DataSource.h"
#include "EngineQuery.h"
#include "EngineTable.h"

namespace vux {
namespace {

constexpr int kScreen = 40;

TBenchDatabases& Databases() {
    static TBenchDatabases databases("vux-engine-bench");
    return databases;
}

// Reads every field of the records in the link's window, as a grid paints them.
std::size_t ReadScreen(TDataLink& link, TDataSet& dataSet) {
    std::size_t bytes = 0;
    for (int row = 0; row < link.RecordCount(); ++row) {
        link.SetActiveRecord(row);
        for (const auto& field : dataSet.Fields()) bytes += field->AsString().size();
    }
    return bytes;
}

// A dataset with a grid-sized window on it.
template <typename TSet>
struct TGrid {
    TGrid() {
        source.SetDataSet(&data);
        link.SetBufferCount(kScreen);
        link.SetDataSource(&source);
    }
    std::size_t ReadScreen() { return vux::ReadScreen(link, data); }
    TSet data;
    TDataSource source;
    TDataLink link;
};

struct TGridTable : TGrid<TEngineTable> {
    explicit TGridTable(const AnsiString& alias) : table(data) {
        table.SetSessionName("Bench");
        table.SetDatabaseName(alias);
        table.SetTableName("Companies");
    }
    TEngineTable& table;
};

// Every value of the next rows (up to limit) as text, as a grid shows them.
std::size_t SqliteStep(sqlite3_stmt* statement, int limit) {
    std::size_t bytes = 0;
    for (int row = 0; row < limit && sqlite3_step(statement) == SQLITE_ROW; ++row)
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            sqlite3_column_text(statement, column);
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
        }
    return bytes;
}

std::size_t SqliteRows(sqlite3* db, const char* sql, int limit) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    const std::size_t bytes = SqliteStep(statement, limit);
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
BENCHMARK(OpenFirstScreen)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void SqliteFirstScreen(benchmark::State& state) {
    const int companies = static_cast<int>(state.range(0));
    Databases().Alias(companies);
    sqlite3* db = Databases().Handle(companies);
    for (auto _ : state) benchmark::DoNotOptimize(SqliteRows(db, "SELECT rowid, * FROM Companies ORDER BY rowid", kScreen));
}
BENCHMARK(SqliteFirstScreen)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// --- What a grid asks after every move ------------------------------------------------------

// The filter of the filtered cases: names beginning with A, spread over the whole table.
const char* const kGridFilter = " _Name  LIKE 'A%' ";

// A table of that many companies with a grid's window, filtered or not.
struct TMovingGrid : TGridTable {
    TMovingGrid(int companies, bool filtered) : TGridTable(Databases().Alias(companies)) {
        table.Open();
        table.SetFilter(kGridFilter);
        table.SetFiltered(filtered);
    }
    // What the grid asks after a move besides the records: the record number and, for a
    // sequenced table, the count (for the scroll bar).
    std::size_t ScrollBar() {
        return static_cast<std::size_t>(table.RecNo()) + (table.IsSequenced() ? table.RecordCount() : 0);
    }
    std::size_t ActiveRecord() {
        std::size_t bytes = 0;
        for (const auto& field : table.Fields()) bytes += field->AsString().size();
        return bytes;
    }
};

void Label(benchmark::State& state) { state.SetLabel(state.range(1) ? "filtered" : "all rows"); }

void NextNearEnd(benchmark::State& state) {
    TMovingGrid grid(static_cast<int>(state.range(0)), state.range(1) != 0);
    const auto nearEnd = [&] {
        grid.table.Last();
        grid.table.MoveBy(-1000);
    };
    nearEnd();
    for (auto _ : state) {
        grid.table.Next();
        if (grid.table.Eof()) {
            state.PauseTiming();
            nearEnd();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(grid.ActiveRecord() + grid.ScrollBar());
    }
    Label(state);
}
BENCHMARK(NextNearEnd)->Args({10000, 0})->Args({1000000, 0})->Args({10000, 1})->Args({1000000, 1})->Unit(benchmark::kMicrosecond);

void JumpToMiddle(benchmark::State& state) {
    const int companies = static_cast<int>(state.range(0));
    const bool filtered = state.range(1) != 0;
    TMovingGrid grid(companies, false);
    // The middle record, and for the filtered table the first passing record from there.
    grid.table.SetRecNo(companies / 2);
    while (filtered && !StartsText("A", grid.table.FieldByName("_Name")->AsString())) grid.table.Next();
    const TBookmark middle = grid.table.GetBookmark();
    grid.table.SetFiltered(filtered);
    for (auto _ : state) {
        state.PauseTiming();
        grid.table.First();
        state.ResumeTiming();
        if (filtered) grid.table.GotoBookmark(middle);
        else grid.table.SetRecNo(companies / 2);
        benchmark::DoNotOptimize(grid.ReadScreen() + grid.ScrollBar());
    }
    Label(state);
}
BENCHMARK(JumpToMiddle)->Args({10000, 0})->Args({1000000, 0})->Args({10000, 1})->Args({1000000, 1})->Unit(benchmark::kMicrosecond);

void CtrlEnd(benchmark::State& state) {
    TMovingGrid grid(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        grid.table.First();
        state.ResumeTiming();
        grid.table.Last();
        benchmark::DoNotOptimize(grid.ReadScreen() + grid.ScrollBar());
    }
    Label(state);
}
BENCHMARK(CtrlEnd)->Args({10000, 0})->Args({1000000, 0})->Args({10000, 1})->Args({1000000, 1})->Unit(benchmark::kMicrosecond);

void SqliteScreenAt(benchmark::State& state) {
    const int companies = static_cast<int>(state.range(0));
    Databases().Alias(companies);
    sqlite3* db = Databases().Handle(companies);
    const std::string sql = "SELECT rowid, * FROM Companies WHERE rowid >= " + std::to_string(companies / 2) + " ORDER BY rowid";
    for (auto _ : state) benchmark::DoNotOptimize(SqliteRows(db, sql.c_str(), kScreen));
}
BENCHMARK(SqliteScreenAt)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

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
    {"LateDates", " _Created  >= DATE '2007-01-01' ", "_Created >= '2007-01-01'"},
};

// Switching the filter on with its first screen, against SQLite reading the same 40 rows
// in natural order.
void Filter(benchmark::State& state) {
    const TFilterCase& c = kFilters[state.range(0)];
    TGridTable grid(Databases().Alias(1000000));
    sqlite3* db = Databases().Handle(1000000);
    grid.table.Open();
    grid.table.SetFilter(c.filter);
    // SQLite is told how many rows the screen needs, so it may choose its plan for that.
    const std::string sql = std::string("SELECT rowid, * FROM Companies WHERE ") + c.sqliteWhere + " ORDER BY rowid LIMIT 40";
    Interleaved(
        state,
        [&] {
            grid.table.SetFiltered(true);
            benchmark::DoNotOptimize(grid.ReadScreen());
        },
        [&] { benchmark::DoNotOptimize(SqliteRows(db, sql.c_str(), kScreen)); }, [&] { grid.table.SetFiltered(false); });
    state.SetLabel(c.name);
}
BENCHMARK(Filter)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- A query of a million rows ------------------------------------------------------------------

const char* const kQuerySql = "SELECT * FROM Companies";

struct TGridQuery : TGrid<TEngineQuery> {
    TGridQuery() : query(data) {
        query.SetSessionName("Bench");
        query.SetDatabaseName(Databases().Alias(1000000));
        query.SetSQLText(kQuerySql);
    }
    TEngineQuery& query;
};

void QueryFirstScreen(benchmark::State& state) {
    TGridQuery warm; // the database is built and open before the first round
    sqlite3* db = Databases().Handle(1000000);
    Interleaved(
        state,
        [&] {
            TGridQuery grid;
            grid.query.Open();
            benchmark::DoNotOptimize(grid.ReadScreen());
        },
        [&] { benchmark::DoNotOptimize(SqliteRows(db, kQuerySql, kScreen)); });
}
BENCHMARK(QueryFirstScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Ctrl+End and back: the heap the query holds at its end, per row of the result.
void QueryScrollToEnd(benchmark::State& state) {
    TGridQuery grid;
    double perRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.query.Close();
        const std::size_t before = HeapInUse();
        grid.query.Open();
        state.ResumeTiming();
        grid.query.Last();
        benchmark::DoNotOptimize(grid.ReadScreen());
        state.PauseTiming();
        perRow = (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / grid.query.RecordCount();
        state.ResumeTiming();
        grid.query.First();
    }
    state.counters["heap_bytes_per_row"] = perRow;
}
BENCHMARK(QueryScrollToEnd)->Iterations(2)->Unit(benchmark::kMillisecond);

// The record count of a freshly opened query, against SQLite stepping the statement (and, as
// a second figure, counting it with count(*)).
void QueryRecordCount(benchmark::State& state) {
    TGridQuery warm;
    sqlite3* db = Databases().Handle(1000000);
    double countStar = 0;
    Interleaved(
        state,
        [&] {
            TGridQuery grid;
            grid.query.Open();
            benchmark::DoNotOptimize(grid.query.RecordCount());
        },
        [&] {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, kQuerySql, -1, &statement, nullptr);
            std::int64_t rows = 0;
            while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
            sqlite3_finalize(statement);
            benchmark::DoNotOptimize(rows);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(SqliteCount(db, std::string("SELECT count(*) FROM (") + kQuerySql + ")"));
            countStar += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
    state.counters["count_star_us"] = countStar / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(QueryRecordCount)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- Word searches ------------------------------------------------------------------------------

struct TSearchCase {
    const char* name;
    const char* search;   // the word-search operator
    const char* words;
    const char* like;     // the same search with LIKE
    const char* fts;      // the FTS5 query
};
const TSearchCase kSearches[] = {
    {"Rare", "CONTAINS", "printers", "_Notes LIKE '%printers%'", "\"printers\""},
    {"Medium", "CONTAINS", "quotation", "_Notes LIKE '%quotation%'", "\"quotation\""},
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
BENCHMARK(WordSearch)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void LikeSearch(benchmark::State& state) {
    const TSearchCase& c = kSearches[state.range(0)];
    RunSearch(state, c.like);
    state.SetLabel(c.name);
}
BENCHMARK(LikeSearch)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void TextSearch(benchmark::State& state) {
    const TSearchCase& c = kSearches[state.range(0)];
    RunSearch(state, AnsiString(" TextSearch(_Notes,") + QuotedStr(c.words) + ",'Y'," + QuotedStr(c.search) + ") ");
    state.SetLabel(c.name);
}
BENCHMARK(TextSearch)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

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
BENCHMARK(Fts5Alone)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vux
