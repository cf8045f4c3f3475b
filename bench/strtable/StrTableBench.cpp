// String table storage: 1,000,000 rows x 5 short text columns, filled and read back in three
// layouts side by side: a std::vector<std::string> per column, a byte arena with 32-bit offsets
// per column (given its exact size in advance), and TvuxStrTable (SetCell to fill, CellView to
// read). Memory is the growth of the
// heap (mallinfo2) while the data is held, printed as counters beside the raw bytes of text.
// Also: appending a row, reading a cell, editing a cell in place and moving through the
// records, per row.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DataLink.h"
#include "DataSource.h"
#include "vuxStrTable.h"

namespace vux {
namespace {

constexpr int kRows = 1000000;
constexpr int kColumns = 5;

// Deterministic short texts of 8 to 28 bytes, different in every cell.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        static const char* words[] = {"Acme", "Global", "Northern", "Trading", "Systems", "Holdings", "Services", "Ltd"};
        std::vector<std::string> result;
        result.reserve(static_cast<size_t>(kRows) * kColumns);
        std::uint32_t seed = 12345;
        for (int cell = 0; cell < kRows * kColumns; ++cell) {
            seed = seed * 1664525u + 1013904223u;
            std::string text = words[seed >> 29];
            text += ' ';
            text += words[(seed >> 26) & 7];
            text += ' ';
            text += std::to_string(seed % 100000);
            result.push_back(std::move(text));
        }
        return result;
    }();
    return texts;
}

const std::string& Text(int row, int column) { return Texts()[static_cast<size_t>(row) * kColumns + column]; }

double RawBytes() {
    double bytes = 0;
    for (const std::string& text : Texts()) bytes += static_cast<double>(text.size());
    return bytes;
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void ReportMemory(benchmark::State& state, std::size_t before, std::size_t after) {
    const double used = static_cast<double>(after - before);
    state.counters["MiB"] = used / (1024.0 * 1024.0);
    state.counters["RawMiB"] = RawBytes() / (1024.0 * 1024.0);
    state.counters["xRaw"] = used / RawBytes();
}

// --- Fill and read every cell, three layouts --------------------------------------------------

void BM_FillAndRead_VectorOfStrings(benchmark::State& state) {
    Texts();
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        std::vector<std::vector<std::string>> columns(kColumns);
        for (auto& column : columns) column.reserve(kRows);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) columns[column].push_back(Text(row, column));
        std::size_t checksum = 0;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) checksum += columns[column][row].size();
        benchmark::DoNotOptimize(checksum);
        ReportMemory(state, before, HeapInUse());
    }
}

struct ArenaColumn {
    std::vector<char> bytes;
    std::vector<std::uint32_t> offsets{0};
    void Add(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
    }
    std::string_view View(int row) const { return {bytes.data() + offsets[row], offsets[row + 1] - offsets[row]}; }
};

void BM_FillAndRead_ArenaWithOffsets(benchmark::State& state) {
    Texts();
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        // Room for exactly the bytes each column will hold, as a bulk loader that knows its input
        // would reserve it.
        std::vector<ArenaColumn> columns(kColumns);
        for (int column = 0; column < kColumns; ++column) {
            std::size_t bytes = 0;
            for (int row = 0; row < kRows; ++row) bytes += Text(row, column).size();
            columns[column].bytes.reserve(bytes);
            columns[column].offsets.reserve(kRows + 1);
        }
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) columns[column].Add(Text(row, column));
        std::size_t checksum = 0;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) checksum += columns[column].View(row).size();
        benchmark::DoNotOptimize(checksum);
        ReportMemory(state, before, HeapInUse());
    }
}

std::unique_ptr<TvuxStrTable> NewTable() {
    auto table = std::make_unique<TvuxStrTable>();
    table->SetMaxRows(kRows + 5);
    for (int column = 0; column < kColumns; ++column) table->AddDataStore("C" + std::to_string(column), sgString, 30);
    return table;
}

void FillTable(TvuxStrTable& table) {
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) table.SetCell(column, row, Text(row, column));
}

void BM_FillAndRead_StrTable(benchmark::State& state) {
    Texts();
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        auto table = NewTable();
        FillTable(*table);
        std::size_t checksum = 0;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) checksum += table->CellView(column, row).size();
        benchmark::DoNotOptimize(checksum);
        ReportMemory(state, before, HeapInUse());
    }
}

BENCHMARK(BM_FillAndRead_VectorOfStrings)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillAndRead_ArenaWithOffsets)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillAndRead_StrTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- Per-row costs on a full table, at growing sizes (constant time shows as flat figures) ----

std::unique_ptr<TvuxStrTable> TableOfRows(int rows) {
    auto table = NewTable();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kColumns; ++column) table->SetCell(column, row, Text(row, column));
    table->Reindex();
    return table;
}

void BM_AppendRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    auto table = TableOfRows(rows);
    int row = rows;
    for (auto _ : state) {
        for (int column = 0; column < kColumns; ++column) table->SetCell(column, row, Text(row % kRows, column));
        if (++row >= kRows) {
            state.PauseTiming();
            table = TableOfRows(rows);
            row = rows;
            state.ResumeTiming();
        }
    }
}

void BM_ReadCell(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    auto table = TableOfRows(rows);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        benchmark::DoNotOptimize(table->GetCell(static_cast<int>(seed % kColumns), static_cast<int>(seed % rows)));
    }
}

void BM_EditCellInPlace(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    auto table = TableOfRows(rows);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        const int row = static_cast<int>(seed % rows);
        table->SetCell(0, row, Text(row, 1).substr(0, 6)); // no longer than the text it replaces
    }
}

void BM_NextRecordWithGridOf30Rows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    auto table = TableOfRows(rows);
    TDataSource source;
    source.SetDataSet(table.get());
    struct Grid : TDataLink {} grid;
    grid.SetBufferCount(30);
    grid.SetDataSource(&source);
    TField* field = table->FieldByName("C0");
    for (auto _ : state) {
        table->Next();
        if (table->Eof()) table->First();
        benchmark::DoNotOptimize(field->AsString());
    }
    grid.SetDataSource(nullptr);
}

BENCHMARK(BM_AppendRow)->Arg(1000)->Arg(100000)->Arg(900000);
BENCHMARK(BM_ReadCell)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_EditCellInPlace)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_NextRecordWithGridOf30Rows)->Arg(1000)->Arg(100000)->Arg(1000000);

} // namespace
} // namespace vux
