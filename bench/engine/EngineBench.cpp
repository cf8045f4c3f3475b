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
//   JumpToMiddle/N/filtered      a jump to the middle with its screen (by record number; under
//                                the filter, to a bookmark)
//   CtrlEnd/N/filtered           the last record with its screen
//   SqliteScreenAt/N             the anchor of a jump: 40 rows from a rowid on
//   FilterOn/<filter>            switch a filter on (the window refills with 40 records)
//   SqliteFilter/<filter>        the same WHERE, natural order, LIMIT 40
// Far into a filter (half the companies by date, Date50; 1 % by name, Name1), each on a fresh
// table at 10,000 and 1,000,000 companies:
//   FilterOnWithScrollBar        switch the filter on: first screen, count and record number
//                                (anchor: SQLite's first 40 matches and its count(*))
//   FilterThumbToMiddle          RecNo := N / 2 with its screen and scroll bar
//                                (anchor: SQLite's 40 matches there, LIMIT 40 OFFSET)
// A query of every company ("SELECT * FROM Companies"; with /1 sorted by name, "... ORDER BY
// _Name"), fresh for every round, at 10,000 and 1,000,000 companies:
//   QueryFirstScreen             open it and read the first screen (anchor: SQLite's first 40 rows)
//   QueryCtrlEnd                 Last with its screen and scroll bar (anchor: the last 40 rows
//                                with OFFSET)
//   QueryThumbToMiddle           RecNo := N / 2 with its screen and scroll bar (anchor: 40 rows
//                                there with OFFSET)
//   QueryScrollToEnd             Ctrl+End and back to the first screen: heap held
//   QueryRecordCount             its record count (anchor: SQLite's count(*) over it)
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
#include <memory>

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

// What the grid asks after a move besides the records: the record number and, for a sequenced
// dataset, the count (for the scroll bar).
std::size_t ScrollBar(TDataSet& dataSet) {
    return static_cast<std::size_t>(dataSet.RecNo()) + (dataSet.IsSequenced() ? dataSet.RecordCount() : 0);
}

// A table of that many companies with a grid's window, filtered or not.
struct TMovingGrid : TGridTable {
    TMovingGrid(int companies, bool filtered) : TGridTable(Databases().Alias(companies)) {
        table.Open();
        table.SetFilter(kGridFilter);
        table.SetFiltered(filtered);
    }
    std::size_t ScrollBar() { return vux::ScrollBar(table); }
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

// --- Far into a filter ---------------------------------------------------------------------------

// Filters the thumb is dragged through: half the companies by date, and 1 % by name.
const TFilterCase kDeepFilters[] = {
    {"Date50", " _Created  BETWEEN DATE '2003-01-01' AND DATE '2006-12-31' ", "_Created BETWEEN '2003-01-01' AND '2006-12-31'"},
    {"Name1", " _Name  LIKE 'Ch%' ", "_Name LIKE 'Ch%'"},
};

void DeepFilterArgs(benchmark::internal::Benchmark* benchmark) {
    for (int filter : {0, 1})
        for (int companies : {10000, 1000000}) benchmark->Args({filter, companies});
}

// A fresh table with the filter switched on, as the grid shows it: the first screen and the
// scroll bar (the count and the record number).
std::unique_ptr<TGridTable> FilteredGrid(const TFilterCase& c, int companies) {
    auto grid = std::make_unique<TGridTable>(Databases().Alias(companies));
    grid->table.SetFilter(c.filter);
    grid->table.SetFiltered(true);
    grid->table.Open();
    benchmark::DoNotOptimize(grid->ReadScreen() + ScrollBar(grid->table));
    return grid;
}

// Switching the filter on with its first screen and its scroll bar, against SQLite reading the
// same 40 rows and counting the matches.
void FilterOnWithScrollBar(benchmark::State& state) {
    const TFilterCase& c = kDeepFilters[state.range(0)];
    const int companies = static_cast<int>(state.range(1));
    FilteredGrid(c, companies);
    sqlite3* db = Databases().Handle(companies);
    const std::string first = std::string("SELECT rowid, * FROM Companies WHERE ") + c.sqliteWhere + " ORDER BY rowid";
    const std::string count = std::string("SELECT count(*) FROM Companies WHERE ") + c.sqliteWhere;
    Interleaved(
        state, [&] { FilteredGrid(c, companies); },
        [&] { benchmark::DoNotOptimize(SqliteRows(db, first.c_str(), kScreen) + SqliteCount(db, count)); });
    state.SetLabel(c.name);
}
BENCHMARK(FilterOnWithScrollBar)->Apply(DeepFilterArgs)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// RecNo := N / 2 on a fresh filtered table (the thumb dragged to the middle) with its screen and
// scroll bar, against SQLite reading the 40 rows there with OFFSET.
void FilterThumbToMiddle(benchmark::State& state) {
    const TFilterCase& c = kDeepFilters[state.range(0)];
    const int companies = static_cast<int>(state.range(1));
    std::unique_ptr<TGridTable> grid = FilteredGrid(c, companies);
    sqlite3* db = Databases().Handle(companies);
    const int middle = grid->table.RecordCount() / 2;
    const std::string there = std::string("SELECT rowid, * FROM Companies WHERE ") + c.sqliteWhere + " ORDER BY rowid LIMIT 40 OFFSET " +
                              std::to_string(middle - kScreen / 2);
    Interleaved(
        state,
        [&] {
            grid->table.SetRecNo(middle);
            benchmark::DoNotOptimize(grid->ReadScreen() + ScrollBar(grid->table));
        },
        [&] { benchmark::DoNotOptimize(SqliteRows(db, there.c_str(), kScreen)); }, [&] { grid = FilteredGrid(c, companies); });
    state.counters["rows"] = middle * 2;
    state.SetLabel(c.name);
}
BENCHMARK(FilterThumbToMiddle)->Apply(DeepFilterArgs)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- A query of every company -------------------------------------------------------------------

const char* const kQuerySql = "SELECT * FROM Companies";
// The same companies sorted by name (through the name's index).
const char* const kSortedQuerySql = "SELECT * FROM Companies ORDER BY _Name";

struct TGridQuery : TGrid<TEngineQuery> {
    explicit TGridQuery(int companies, const char* sql = kQuerySql) : query(data) {
        query.SetSessionName("Bench");
        query.SetDatabaseName(Databases().Alias(companies));
        query.SetSQLText(sql);
    }
    TEngineQuery& query;
};

// A fresh query opened on its first screen, as the grid shows it.
std::unique_ptr<TGridQuery> OpenQuery(int companies, const char* sql = kQuerySql) {
    auto grid = std::make_unique<TGridQuery>(companies, sql);
    grid->query.Open();
    benchmark::DoNotOptimize(grid->ReadScreen() + ScrollBar(grid->query));
    return grid;
}

void QueryArgs(benchmark::internal::Benchmark* benchmark) {
    for (int sorted : {0, 1})
        for (int companies : {10000, 1000000}) benchmark->Args({companies, sorted});
}

const char* QuerySql(benchmark::State& state) { return state.range(1) ? kSortedQuerySql : kQuerySql; }

void QueryFirstScreen(benchmark::State& state) {
    const int companies = static_cast<int>(state.range(0));
    OpenQuery(companies); // the database is built and open before the first round
    sqlite3* db = Databases().Handle(companies);
    Interleaved(
        state,
        [&] {
            TGridQuery grid(companies);
            grid.query.Open();
            benchmark::DoNotOptimize(grid.ReadScreen());
        },
        [&] { benchmark::DoNotOptimize(SqliteRows(db, kQuerySql, kScreen)); });
}
BENCHMARK(QueryFirstScreen)->Arg(10000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Ctrl+End on a fresh query: the last record with its screen and scroll bar, against SQLite
// reading the last 40 rows with OFFSET.
void QueryCtrlEnd(benchmark::State& state) {
    const int companies = static_cast<int>(state.range(0));
    const char* sql = QuerySql(state);
    std::unique_ptr<TGridQuery> grid = OpenQuery(companies, sql);
    sqlite3* db = Databases().Handle(companies);
    const std::string last = std::string(sql) + " LIMIT 40 OFFSET " + std::to_string(grid->query.RecordCount() - kScreen);
    Interleaved(
        state,
        [&] {
            grid->query.Last();
            benchmark::DoNotOptimize(grid->ReadScreen() + ScrollBar(grid->query));
        },
        [&] { benchmark::DoNotOptimize(SqliteRows(db, last.c_str(), kScreen)); }, [&] { grid = OpenQuery(companies, sql); });
    state.SetLabel(state.range(1) ? "by name" : "");
}
BENCHMARK(QueryCtrlEnd)->Apply(QueryArgs)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The thumb dragged to the middle of a fresh query, against SQLite reading the 40 rows there
// with OFFSET.
void QueryThumbToMiddle(benchmark::State& state) {
    const int companies = static_cast<int>(state.range(0));
    const char* sql = QuerySql(state);
    std::unique_ptr<TGridQuery> grid = OpenQuery(companies, sql);
    sqlite3* db = Databases().Handle(companies);
    const int middle = grid->query.RecordCount() / 2;
    const std::string there = std::string(sql) + " LIMIT 40 OFFSET " + std::to_string(middle - kScreen / 2);
    Interleaved(
        state,
        [&] {
            grid->query.SetRecNo(middle);
            benchmark::DoNotOptimize(grid->ReadScreen() + ScrollBar(grid->query));
        },
        [&] { benchmark::DoNotOptimize(SqliteRows(db, there.c_str(), kScreen)); }, [&] { grid = OpenQuery(companies, sql); });
    state.SetLabel(state.range(1) ? "by name" : "");
}
BENCHMARK(QueryThumbToMiddle)->Apply(QueryArgs)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Ctrl+End and back: the heap the query holds at its end, in all and per row of the result.
void QueryScrollToEnd(benchmark::State& state) {
    TGridQuery grid(static_cast<int>(state.range(0)), QuerySql(state));
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.query.Close();
        const std::size_t before = HeapInUse();
        grid.query.Open();
        state.ResumeTiming();
        grid.query.Last();
        benchmark::DoNotOptimize(grid.ReadScreen());
        state.PauseTiming();
        held = static_cast<double>(HeapInUse()) - static_cast<double>(before);
        state.ResumeTiming();
        grid.query.First();
    }
    state.counters["heap_bytes"] = held;
    state.counters["heap_bytes_per_row"] = held / grid.query.RecordCount();
    state.SetLabel(state.range(1) ? "by name" : "");
}
BENCHMARK(QueryScrollToEnd)->Apply(QueryArgs)->Iterations(3)->Unit(benchmark::kMillisecond);

// The record count of a freshly opened query, against SQLite counting the statement's rows
// with count(*).
void QueryRecordCount(benchmark::State& state) {
    const int companies = static_cast<int>(state.range(0));
    std::unique_ptr<TGridQuery> grid = OpenQuery(companies);
    sqlite3* db = Databases().Handle(companies);
    const std::string count = std::string("SELECT count(*) FROM (") + kQuerySql + ")";
    Interleaved(
        state, [&] { benchmark::DoNotOptimize(grid->query.RecordCount()); },
        [&] { benchmark::DoNotOptimize(SqliteCount(db, count)); },
        [&] {
            grid = std::make_unique<TGridQuery>(companies);
            grid->query.Open();
        });
}
BENCHMARK(QueryRecordCount)->Arg(10000)->Arg(1000000)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
