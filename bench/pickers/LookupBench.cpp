// The record lookup over the engine's Companies of 100,000 companies (five columns: the key, the
// name, a date, a domain and a number), each figure beside its anchor measured in the same run:
//
//   OpenLookup     Setup of a lookup over the five columns and the first paint of its list,
//                  interleaved with SQLite stepping the same statement on the same connection
//                  and reading every value as text
//   SortByTitle    a title click on the name column (ascending and descending in turn),
//                  interleaved with std::sort of a row permutation over the names, lower-cased
//                  beforehand, in the same direction
//   FilterColumn   the name column's filter "contains son", interleaved with a plain loop that
//                  lower-cases every name and keeps the rows that contain "son"
//
// Counters: rows = rows in the list; ratio = ours / anchor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "../Interleaved.h"
#include "../support/SqliteAnchor.h"
#include "../support/BenchDatabases.h"
#include "Forms.h"
#include "vuxFileLookupForm.h"

namespace vux {
namespace {

constexpr int kCompanies = 100000;
constexpr const char* kStatement = "SELECT _ID, _Name, _Created, _eMailDomain, _fkMarkets FROM Companies";
constexpr int kNameColumn = 1;

TApplication& App() {
    static TApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "lookupbench";
        static char* argv[] = {name, nullptr};
        return new TApplication(argc, argv);
    }();
    return *app;
}

TBenchDatabases& Databases() {
    static TBenchDatabases databases("vux-lookup-bench");
    return databases;
}

std::unique_ptr<TvuxFileLookupForm> OpenLookup() {
    App();
    auto lookup = std::make_unique<TvuxFileLookupForm>(nullptr);
    lookup->Settings().SetSessionName("Bench");
    lookup->Settings().SetDatabaseName(Databases().Alias(kCompanies));
    lookup->Settings().SetSQL(kStatement);
    lookup->Settings().SetMap("_ID,_Name");
    lookup->Setup();
    return lookup;
}

void PaintList(TvuxFileLookupForm& lookup) {
    QImage image(lookup.Width(), lookup.Height(), QImage::Format_RGB32);
    lookup.render(&image);
    benchmark::DoNotOptimize(image.bits());
}

void OpenLookupBench(benchmark::State& state) {
    sqlite3* db = (Databases().Alias(kCompanies), Databases().Handle(kCompanies));
    int rows = 0;
    const auto ours = [&] {
        std::unique_ptr<TvuxFileLookupForm> lookup = OpenLookup();
        PaintList(*lookup);
        rows = lookup->fifTable->RecordCount();
    };
    const auto anchor = [&] { benchmark::DoNotOptimize(StepAndReadEveryValue(db, kStatement)); };
    ours();
    anchor();
    Interleaved(state, ours, anchor);
    state.counters["rows"] = rows;
}

// The names of the lookup's list in data-row order, lower-cased as the case-insensitive sort
// and filter compare them.
std::vector<std::string> LowerNames(const TvuxFileLookupForm& lookup) {
    const TvuxStrColumn& names = lookup.fifTable->DataStores()[kNameColumn].Data();
    std::vector<std::string> lower;
    lower.reserve(static_cast<std::size_t>(names.Count()));
    for (int row = 0; row < names.Count(); ++row) lower.push_back(LowerCase(names[row]));
    return lower;
}

void SortByTitleBench(benchmark::State& state) {
    std::unique_ptr<TvuxFileLookupForm> lookup = OpenLookup();
    const std::vector<std::string> keys = LowerNames(*lookup);
    std::vector<int> order(keys.size());
    bool ascending = true;
    const auto ours = [&] { lookup->SortByColumn(kNameColumn); };
    const auto anchor = [&] {
        std::iota(order.begin(), order.end(), 0);
        if (ascending) std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        else std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[b] < keys[a]; });
        ascending = !ascending;
        benchmark::DoNotOptimize(order.data());
    };
    ours();
    anchor();
    Interleaved(state, ours, anchor);
    state.counters["rows"] = lookup->fifTable->RecordCount();
}

void FilterColumnBench(benchmark::State& state) {
    std::unique_ptr<TvuxFileLookupForm> lookup = OpenLookup();
    const TvuxStrColumn& names = lookup->fifTable->DataStores()[kNameColumn].Data();
    int rows = 0;
    const auto ours = [&] {
        lookup->SetColumnFilter(kNameColumn, "contains", "son");
        rows = lookup->fifTable->RecordCount();
    };
    const auto anchor = [&] {
        std::vector<int> kept;
        for (int row = 0; row < names.Count(); ++row)
            if (LowerCase(names[row]).find("son") != std::string::npos) kept.push_back(row);
        benchmark::DoNotOptimize(kept.data());
    };
    const auto reset = [&] { lookup->SetColumnFilter(kNameColumn, "contains", ""); };
    ours();
    reset();
    anchor();
    Interleaved(state, ours, anchor, reset);
    state.counters["rows"] = rows;
}

BENCHMARK(OpenLookupBench)->Name("OpenLookup")->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(SortByTitleBench)->Name("SortByTitle")->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(FilterColumnBench)->Name("FilterColumn")->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

} // namespace
} // namespace vux
