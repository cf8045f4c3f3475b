// String table operations on 1,000,000 rows x 5 columns (a name, a town out of 2,000, an
// integer, a date, a 60-character note), each beside its anchors measured in the same run:
//
//   Sort/Table               Sort "Town;Qty" (text case-insensitive, integer) on the table
//   Sort/PreExtractedKeys    std::sort of a row permutation over lower-cased towns and parsed ints
//   Sort/PackedKey           std::sort over one 64-bit key per row (town rank, quantity)
//   Filter                   "Name like '%son%' and Qty > 10" on the table, interleaved with
//                            the same two tests written as a loop over the cells, evaluating
//                            both for every row as the filter does
//   Clone                    CloneFromQuery of a 100,000-row query of six columns (an integer
//                            key, a name, an integer, a float, a date, a note) through the
//                            engine's query, interleaved with its anchor: stepping the same
//                            statement on the same connection with SQLite's C API, reading
//                            every value as text
//   Locate/Table             Locate on the sorted Town column (a town near the end)
//   Locate/LinearScan        the same search as a loop over the cells
//   BookmarkValid/N          checking the bookmarks of a screen of 40 records in a table of N rows
//   Save/Table, Load/Table   SaveToStrings / LoadFromStrings in the standard format
//   Save/Stream, Load/Stream writing and reading the same lines with plain streams
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../Interleaved.h"
#include "../support/SqliteAnchor.h"
#include "EngineDatabase.h"
#include "EngineQuery.h"
#include "EngineSession.h"
#include "vuxStrTable.h"

namespace vux {
namespace {

constexpr int kRows = 1000000;
constexpr int kTowns = 2000;

struct Column {
    const char* name;
    TvuxStrType type;
    std::vector<std::string> cells;
};

// The data, made once with a fixed seed.
const std::vector<Column>& Data() {
    static const std::vector<Column> columns = [] {
        static const char* parts[] = {"Ander", "Wil", "John", "Har", "Ben", "Mor", "Ed", "Pe", "Jack", "Rob"};
        static const char* ends[] = {"son", "ley", "ton", "ford", "well", "ridge", "man", "er"};
        std::vector<Column> result = {{"Name", sgString, {}}, {"Town", sgString, {}}, {"Qty", sgInteger, {}},
                                      {"Since", sgDate, {}}, {"Note", sgString, {}}};
        for (auto& column : result) column.cells.reserve(kRows);
        std::uint32_t seed = 2024;
        auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
        for (int row = 0; row < kRows; ++row) {
            result[0].cells.push_back(std::string(parts[next() % 10]) + ends[next() % 8] + " " + parts[next() % 10]);
            const unsigned town = next() % kTowns;
            result[1].cells.push_back((town % 3 ? "Town " : "town ") + std::to_string(town));
            result[2].cells.push_back(std::to_string(next() % 100));
            char date[16];
            std::snprintf(date, sizeof date, "%02u/%02u/%04u", next() % 28 + 1, next() % 12 + 1, 2000 + next() % 24);
            result[3].cells.push_back(date);
            std::string note;
            while (note.size() < 60) note += std::string(parts[next() % 10]) + " ";
            result[4].cells.push_back(note.substr(0, 60));
        }
        return result;
    }();
    return columns;
}

// A string table holding the data, open on its first record.
std::unique_ptr<TvuxStrTable> MakeTable() {
    auto table = std::make_unique<TvuxStrTable>();
    table->SetName("Bench");
    table->SetMaxRows(kRows + 5);
    for (const Column& column : Data()) {
        table->AddDataStore(column.name, column.type, column.type == sgString ? 60 : 0);
        TvuxStrColumn& cells = table->DataStores()[table->DataStores().Count() - 1].Data();
        cells.Reserve(kRows);
        for (const auto& cell : column.cells) cells.Add(cell);
    }
    table->Reindex();
    return table;
}

void SortTable(benchmark::State& state) {
    auto table = MakeTable();
    table->SetSort("Town;Qty");
    for (auto _ : state) {
        state.PauseTiming();
        table->SetSorted(false);
        state.ResumeTiming();
        table->SetSorted(true);
    }
}

void SortPreExtractedKeys(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> towns(kRows);
        std::vector<int> qty(kRows);
        for (int row = 0; row < kRows; ++row) {
            towns[row] = LowerCase(Data()[1].cells[row]);
            qty[row] = std::stoi(Data()[2].cells[row]);
        }
        std::vector<int> order(kRows);
        for (int row = 0; row < kRows; ++row) order[row] = row;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = towns[a].compare(towns[b]);
            return c != 0 ? c < 0 : qty[a] < qty[b];
        });
        benchmark::DoNotOptimize(order.data());
    }
}

void SortPackedKey(benchmark::State& state) {
    std::vector<std::string> sortedTowns;
    for (const auto& town : Data()[1].cells) sortedTowns.push_back(LowerCase(town));
    std::sort(sortedTowns.begin(), sortedTowns.end());
    sortedTowns.erase(std::unique(sortedTowns.begin(), sortedTowns.end()), sortedTowns.end());
    for (auto _ : state) {
        std::vector<std::uint64_t> keys(kRows);
        for (int row = 0; row < kRows; ++row) {
            const auto rank = std::lower_bound(sortedTowns.begin(), sortedTowns.end(), LowerCase(Data()[1].cells[row])) -
                              sortedTowns.begin();
            keys[row] = (static_cast<std::uint64_t>(rank) << 40) | (static_cast<std::uint64_t>(std::stoi(Data()[2].cells[row])) << 20) |
                        static_cast<std::uint64_t>(row);
        }
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}

// The filter switched on, interleaved with a plain loop that evaluates both tests for every
// row as the filter does.
void Filter(benchmark::State& state) {
    auto table = MakeTable();
    table->SetFilter("Name like '%son%' and Qty > 10");
    std::size_t loopRows = 0;
    const auto loop = [&] {
        std::vector<int> rows;
        std::string lower;
        for (int row = 0; row < kRows; ++row) {
            const std::string_view name = LowerInto(table->CellView(0, row), lower);
            std::int64_t qty = 0;
            const std::string_view qtyText = table->CellView(2, row);
            const bool hasSon = name.find("son") != std::string_view::npos;
            const bool above = !qtyText.empty() && TryStrToInt64(qtyText, qty) && qty > 10;
            if (hasSon & above) rows.push_back(row);
        }
        benchmark::DoNotOptimize(rows.data());
        loopRows = rows.size();
    };
    Interleaved(state, [&] { table->SetFiltered(true); }, loop, [&] { table->SetFiltered(false); });
    table->SetFiltered(true);
    state.counters["rows"] = table->RecordCount();
    state.counters["loop_rows"] = static_cast<double>(loopRows);
}

// The data as an SQLite table T in a database "Bench" of session "BenchSession".
class TBenchEngine {
public:
    TBenchEngine() : folder_(std::filesystem::temp_directory_path() / "vux-strtable-bench") {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = (folder_ / "Bench.db").string();
        sqlite3* db = nullptr;
        sqlite3_open(file_.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE T (Name VARCHAR(60), Town VARCHAR(60), Qty INTEGER, Since VARCHAR(10), Note VARCHAR(60));"
                         "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO T VALUES (?,?,?,?,?)", -1, &insert, nullptr);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < 5; ++column) {
                const std::string& cell = Data()[column].cells[row];
                if (column == 2) sqlite3_bind_int(insert, 3, std::stoi(cell));
                else sqlite3_bind_text(insert, column + 1, cell.c_str(), static_cast<int>(cell.size()), SQLITE_STATIC);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        // The cloned query's table: the first kCloneRows rows with typed columns.
        sqlite3_exec(db, "CREATE TABLE C (Id INTEGER PRIMARY KEY, Name VARCHAR(60), Qty INTEGER, Price FLOAT, Since DATE,"
                         " Note VARCHAR(60));"
                         "INSERT INTO C SELECT rowid, Name, Qty, Qty * 1.25 + (rowid % 100) / 100.0,"
                         " substr(Since, 7, 4) || '-' || substr(Since, 4, 2) || '-' || substr(Since, 1, 2), Note"
                         " FROM T WHERE rowid <= 100000;"
                         "COMMIT",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);

        const AnsiString folder = Utf8ToAnsi(folder_.string()) + "/";
        session_.SetSessionName("BenchSession");
        session_.SetLocalConfigPath(folder);
        session_.SetLocalTempTablesPath(folder);
        session_.Execute("CREATE DATABASE Bench PATH " + QuotedStr(folder));
        database_.SetDatabaseName("BenchDB");
        database_.SetDatabase("Bench");
        database_.SetSessionName("BenchSession");
    }
    ~TBenchEngine() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& File() const { return file_; }
    sqlite3* Handle() { return database_.Connection().Handle(); }

private:
    std::filesystem::path folder_;
    std::string file_;
    TEngineSession session_;
    TEngineDatabase database_;
};

TBenchEngine& Engine() {
    static TBenchEngine engine;
    return engine;
}

void Clone(benchmark::State& state) {
    sqlite3* db = Engine().Handle();
    const char* const sql = "SELECT * FROM C";
    const auto ours = [&] {
        TEngineQuery query;
        query.SetSessionName("BenchSession");
        query.SetDatabaseName("BenchDB");
        query.SetSQLText(sql);
        query.Open();
        TvuxStrTable table;
        table.CloneFromQuery(query, false);
        benchmark::DoNotOptimize(table.DataRowCount());
    };
    const auto anchor = [&] { benchmark::DoNotOptimize(StepAndReadEveryValue(db, sql)); };
    // The same warm-up for both.
    ours();
    anchor();
    Interleaved(state, ours, anchor);
}

const char* const kWantedTown = "town 1998";

void LocateTable(benchmark::State& state) {
    auto table = MakeTable();
    table->SetSort("Town");
    table->SetSorted(true);
    for (auto _ : state) {
        table->First();
        benchmark::DoNotOptimize(table->Locate("Town", TVariant(kWantedTown), {loCaseInsensitive}));
    }
}

void LocateLinearScan(benchmark::State& state) {
    auto table = MakeTable();
    table->SetSort("Town");
    table->SetSorted(true);
    for (auto _ : state) {
        int found = -1;
        std::string lower;
        for (int position = 0; position < table->RecordCount() && found < 0; ++position)
            if (LowerInto(table->CellView(1, table->RowMap().Items(position)), lower) == kWantedTown) found = position;
        benchmark::DoNotOptimize(found);
    }
}

// A grid painting selection marks checks the bookmark of every record on the screen.
void BookmarkValid(benchmark::State& state) {
    auto table = std::make_unique<TvuxStrTable>();
    const int rows = static_cast<int>(state.range(0));
    table->SetMaxRows(rows + 5);
    table->AddDataStore("Name", sgString, 20);
    TvuxStrColumn& cells = table->DataStores()[0].Data();
    for (int row = 0; row < rows; ++row) cells.Add(Data()[0].cells[row]);
    table->Reindex();
    std::vector<TBookmark> screen;
    for (table->SetRecNo(rows - 40); !table->Eof(); table->Next()) screen.push_back(table->GetBookmark());
    for (auto _ : state) {
        int valid = 0;
        for (const TBookmark& mark : screen) valid += table->BookmarkValid(mark) ? 1 : 0;
        benchmark::DoNotOptimize(valid);
    }
}

void SaveTable(benchmark::State& state) {
    auto table = MakeTable();
    for (auto _ : state) {
        TStringList lines;
        table->SaveToStrings(lines);
        benchmark::DoNotOptimize(lines.Count());
    }
}

void SaveStream(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        for (const Column& column : Data()) {
            out << '{' << column.name << "}\n";
            for (const auto& cell : column.cells) out << cell << '\n';
        }
        benchmark::DoNotOptimize(out.str().size());
    }
}

void LoadTable(benchmark::State& state) {
    auto table = MakeTable();
    TStringList lines;
    table->SaveToStrings(lines);
    for (auto _ : state) table->LoadFromStrings(&lines);
}

void LoadStream(benchmark::State& state) {
    std::ostringstream out;
    for (const Column& column : Data())
        for (const auto& cell : column.cells) out << cell << '\n';
    const std::string text = out.str();
    for (auto _ : state) {
        std::istringstream in(text);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
        benchmark::DoNotOptimize(lines.data());
    }
}

BENCHMARK(SortTable)->Name("Sort/Table")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SortPreExtractedKeys)->Name("Sort/PreExtractedKeys")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SortPackedKey)->Name("Sort/PackedKey")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Filter)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();
BENCHMARK(Clone)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(LocateTable)->Name("Locate/Table")->Unit(benchmark::kMicrosecond);
BENCHMARK(LocateLinearScan)->Name("Locate/LinearScan")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BookmarkValid)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(SaveTable)->Name("Save/Table")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveStream)->Name("Save/Stream")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoadTable)->Name("Load/Table")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoadStream)->Name("Load/Stream")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vux
