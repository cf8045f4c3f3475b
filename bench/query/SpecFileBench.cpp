// Loading specification files of 1, 4 and 16 MB: the generator's LoadFromFile against an anchor
// that reads the same file into plain standard containers (the bytes, the decoded text, a
// std::vector<std::string> of lines). Both run after the same warm-up, one after the other for
// each size. Printed per size: the time, the peak of heap in use during the load above what
// was in use before (PeakMiB), that peak as a multiple of the file's size (xFile), and for the
// generator the time and peak as multiples of the anchor's (xAnchorTime, xAnchorPeak).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "FilePath.h"
#include "StringList.h"
#include "vuxEUQGCore.h"
#include "vuxEUQGFile.h"

// --- Heap accounting: every allocation through operator new, with its peak -----------------------

namespace {
std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    const std::size_t now = heapInUse += malloc_usable_size(block);
    for (std::size_t peak = heapPeak; now > peak && !heapPeak.compare_exchange_weak(peak, now);) {
    }
    return block;
}

void Release(void* block) noexcept {
    if (!block) return;
    heapInUse -= malloc_usable_size(block);
    std::free(block);
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

namespace vux {
namespace {

namespace fs = std::filesystem;

// A generator in SQL mode whose tables take rows enough for the largest file.
constexpr int kMaxRows = 200000;

std::unique_ptr<TvuxEUQGCore> NewGenerator() {
    auto core = std::make_unique<TvuxEUQGCore>();
    core->SeteuqgType(euqgSQL);
    for (int kind = 0; kind < kEUQGTableCount; ++kind) core->Table(static_cast<TvuxEUQGTable>(kind)).SetMaxRows(kMaxRows);
    return core;
}

// Criteria rows as a user makes them (a field, a test, a value list, the stored column
// information), and a select, sort and grouping row for every tenth, until the stored form
// reaches the size; the file is written once per size.
fs::path SpecificationOf(int megabytes) {
    const fs::path file = fs::temp_directory_path() / ("vux-bench-spec-" + std::to_string(megabytes) + ".eufr");
    if (fs::exists(file)) return file;
    auto core = NewGenerator();
    TvuxStrTable& criteria = core->Table(tkCriteria);
    const std::size_t target = static_cast<std::size_t>(megabytes) * 1000 * 1000;
    // A stored row takes about 4/3 of its plain text (Base64) plus the line ends.
    for (int row = 0, plainBytes = 0; plainBytes * 62.0 / 45.0 < static_cast<double>(target); ++row) {
        const std::string n = std::to_string(row);
        const std::vector<std::string> cells = {"(", "NOT", "Name (companies)", "is one of", "Acme " + n + "\xA7Global " + n,
                                                ")", "AND", "True", "'Acme " + n + "','Global " + n + "'", "VARCHAR",
                                                "ANSI_CI", "False"};
        for (int store = 0; store < static_cast<int>(cells.size()); ++store) {
            criteria.SetCell(store, row, cells[store]);
            plainBytes += static_cast<int>(cells[store].size()) + 2;
        }
        if (row % 10 == 0)
            for (TvuxEUQGTable kind : {tkSelect, tkSort, tkGroup}) {
                core->Table(kind).SetCell(0, row / 10, "Town (sites)");
                plainBytes += 14;
            }
    }
    for (int kind = 0; kind < kEUQGTableCount; ++kind) core->Table(static_cast<TvuxEUQGTable>(kind)).Reindex();
    core->SaveToFile(AnsiFilePath(file.string()));
    return file;
}

std::map<int, double> anchorSeconds, anchorPeak;

struct TMeasure {
    std::size_t base = heapInUse;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    TMeasure() { heapPeak = base; }
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    double PeakBytes() const { return static_cast<double>(heapPeak - base); }
};

void Report(benchmark::State& state, const fs::path& file, double seconds, double peak) {
    state.counters["FileMiB"] = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
    state.counters["PeakMiB"] = peak / (1024.0 * 1024.0);
    state.counters["xFile"] = peak / static_cast<double>(fs::file_size(file));
    state.counters["ms"] = seconds * 1000.0;
}

// The anchor: the same file read into standard containers, decoded and split into lines.
void AnchorLoad(benchmark::State& state, int megabytes) {
    const fs::path file = SpecificationOf(megabytes);
    double seconds = 0, peak = 0;
    for (auto _ : state) {
        TMeasure measure;
        std::ifstream input(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        std::string text;
        for (std::size_t start = 0; start < bytes.size();) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            std::size_t length = end - start;
            if (length > 0 && bytes[start + length - 1] == '\r') --length;
            text += SpecFile::Unscramble(SpecFile::DecodeLine(std::string_view(bytes).substr(start, length)));
            start = end + 1;
        }
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            lines.emplace_back(text, start, end - start);
            start = end + 2;
        }
        benchmark::DoNotOptimize(lines.data());
        seconds = measure.Seconds();
        peak = measure.PeakBytes();
    }
    anchorSeconds[megabytes] = seconds;
    anchorPeak[megabytes] = peak;
    Report(state, file, seconds, peak);
}

void GeneratorLoad(benchmark::State& state, int megabytes) {
    const fs::path file = SpecificationOf(megabytes);
    auto core = NewGenerator();
    double seconds = 0, peak = 0;
    for (auto _ : state) {
        core->Table(tkCriteria).EmptyTable();
        TMeasure measure;
        core->LoadFromFile(AnsiFilePath(file.string()));
        seconds = measure.Seconds();
        peak = measure.PeakBytes();
    }
    Report(state, file, seconds, peak);
    state.counters["rows"] = core->Table(tkCriteria).RecordCount();
    if (anchorSeconds.count(megabytes) == 0) return; // the warm-up
    state.counters["xAnchorTime"] = seconds / anchorSeconds[megabytes];
    state.counters["xAnchorPeak"] = peak / anchorPeak[megabytes];
}

// Anchor and generator side by side for each size, after a warm-up load of the smallest file.
const bool registered = [] {
    benchmark::RegisterBenchmark("Warmup", GeneratorLoad, 1)->Iterations(2)->Unit(benchmark::kMillisecond);
    for (int megabytes : {1, 4, 16}) {
        const std::string size = std::to_string(megabytes) + "MB";
        benchmark::RegisterBenchmark(("Anchor/" + size).c_str(), AnchorLoad, megabytes)->Iterations(3)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LoadFromFile/" + size).c_str(), GeneratorLoad, megabytes)->Iterations(3)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
} // namespace vux
