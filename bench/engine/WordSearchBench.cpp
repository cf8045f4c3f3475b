// A word search on a column without a text index (the TextSearch call that the generator writes
// for such a column) beside the LIKE scan of the same column that finds the same rows, on a
// demonstration database of 1,000,000 companies. Both are translated as table filters and run
// in every iteration, taking turns to go first, through the same connection; the figures printed
// per case:
//
//   ours_ms   the word search, counting the matching companies
//   like_ms   the LIKE scan, counting the matching companies
//   ratio     ours_ms / like_ms
//   rows, like_rows   the rows each found
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../support/BenchDatabases.h"
#include "EngineConnection.h"

namespace vux {
namespace {

constexpr int kCompanies = 1000000;

// The 1,000,000-company database, with a connection of its own for translating filters.
class TBenchDatabase {
public:
    TBenchDatabase() : databases_("vux-wordsearch-bench") {
        databases_.Alias(kCompanies);
        connection_ = std::make_unique<TEngineConnection>(Utf8ToAnsi(databases_.File(kCompanies).string()));
    }
    sqlite3* Handle() const { return connection_->Handle(); }
    // The SQLite condition for a filter over Companies, as a table filter is run.
    std::string Condition(const char* filter) const { return AnsiToUtf8(connection_->TranslateFilter(filter, "Companies")); }

private:
    TBenchDatabases databases_;
    std::unique_ptr<TEngineConnection> connection_;
};

TBenchDatabase& Database() {
    static TBenchDatabase database;
    return database;
}

std::int64_t Count(sqlite3* db, const std::string& where) {
    const std::string sql = "SELECT count(*) FROM Companies WHERE " + where;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    sqlite3_step(statement);
    const std::int64_t count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

struct TCase {
    const char* name;
    const char* ours; // as the generator writes it for a column without a text index
    const char* like; // the LIKE scan that finds the same rows
};
const TCase kCases[] = {
    {"OneWord", "TextSearch(_Notes,'printers','Y','CONTAINS')", "_Notes LIKE '%printers%'"},
    {"HasAll", "TextSearch(_Notes,'printers quotation','Y','CONTAINS')",
     "_Notes LIKE '%printers%' AND _Notes LIKE '%quotation%'"},
    {"HasSome", "TextSearch(_Notes,'printers scanners','Y','CONTAINS ANY')",
     "(_Notes LIKE '%printers%' OR _Notes LIKE '%scanners%')"},
    {"HasNone", "TextSearch(_Notes,'printers scanners','Y','DOES NOT CONTAIN ANY')",
     "(_Notes IS NULL OR NOT (_Notes LIKE '%printers%' OR _Notes LIKE '%scanners%'))"},
};

double Milliseconds(sqlite3* db, const std::string& where, std::int64_t& rows) {
    const auto start = std::chrono::steady_clock::now();
    rows = Count(db, where);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void WordSearchWithoutIndex(benchmark::State& state) {
    const TCase& c = kCases[state.range(0)];
    sqlite3* db = Database().Handle();
    const std::string ours = Database().Condition(c.ours), like = Database().Condition(c.like);
    std::int64_t rows = 0, likeRows = 0;
    Milliseconds(db, like, likeRows); // the same warm-up for both
    Milliseconds(db, ours, rows);
    double oursTotal = 0, likeTotal = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        double oursNow, likeNow;
        if (oursFirst) {
            oursNow = Milliseconds(db, ours, rows);
            likeNow = Milliseconds(db, like, likeRows);
        } else {
            likeNow = Milliseconds(db, like, likeRows);
            oursNow = Milliseconds(db, ours, rows);
        }
        oursFirst = !oursFirst;
        oursTotal += oursNow;
        likeTotal += likeNow;
        state.SetIterationTime(oursNow / 1000);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursTotal / iterations;
    state.counters["like_ms"] = likeTotal / iterations;
    state.counters["ratio"] = oursTotal / likeTotal;
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["like_rows"] = static_cast<double>(likeRows);
    state.SetLabel(c.name);
}
BENCHMARK(WordSearchWithoutIndex)->DenseRange(0, 3)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vux
