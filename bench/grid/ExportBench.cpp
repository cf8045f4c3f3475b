// Exporting rows to a CSV file, against the sqlite3 shell's `.mode csv` (`sqlite3 -csv -header`)
// writing the same statement's rows to a file, run in turn with ours in the same run after the
// same warm-up (each has written the file once before timing starts):
//
//   ExportCsv/N     every row of "SELECT * FROM Companies LIMIT N" on the demonstration database
//                   of 1,000,000 companies, through the engine's query, written through the safe
//                   save with the titles, dates and numbers in the fixed form; the anchor's file
//                   is flushed to disk as well, as the safe save flushes ours
//
// Counters: ours_us, anchor_us and ratio (ours / anchor) from Interleaved.h; heap_peak_bytes,
// the most heap the export held above what was in use before it (mallinfo2, sampled as the
// export reports progress), which should not grow with N; bytes, the file's size.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "../Interleaved.h"
#include "../support/BenchDatabases.h"
#include "EngineQuery.h"
#include "vuxRowsExport.h"

namespace vux {
namespace {

constexpr int kCompanies = 1000000;

TBenchDatabases& Databases() {
    static TBenchDatabases databases("vux-export-bench");
    return databases;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// The sqlite3 shell writing the statement's rows as CSV with a header into file.
void SqliteShellCsv(const std::filesystem::path& database, const std::string& statement,
                    const std::filesystem::path& file) {
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen(file.c_str(), "w", stdout)) _exit(127);
        execlp("sqlite3", "sqlite3", "-readonly", "-csv", "-header", database.c_str(), statement.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "sqlite3 failed (%d)\n", status);
    // Ours flushes its file to disk before it takes the name (the safe save); so does the anchor.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void ExportCsv(benchmark::State& state) {
    const AnsiString statement = "SELECT * FROM Companies LIMIT " + std::to_string(state.range(0));
    TEngineQuery query;
    query.SetSessionName("Bench");
    query.SetDatabaseName(Databases().Alias(kCompanies));
    query.SetSQLText(statement);
    query.Open();
    std::vector<TvuxExportColumn> columns;
    for (int index = 0; index < query.FieldCount(); ++index)
        columns.push_back({query.Fields()[index]->FieldName(), query.Fields()[index]});

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vux-export-bench";
    const std::filesystem::path oursFile = folder / "ours.csv", anchorFile = folder / "anchor.csv";
    std::size_t heapPeak = 0;
    const auto ours = [&] {
        const std::size_t before = HeapInUse();
        ExportCsvFile(query, columns, nullptr, Utf8ToAnsi(oursFile.string()), {}, [&](long long, long long) {
            const std::size_t now = HeapInUse();
            if (now > before) heapPeak = std::max(heapPeak, now - before);
            return true;
        });
    };
    const auto anchor = [&] { SqliteShellCsv(Databases().File(kCompanies), statement, anchorFile); };
    // The same warm-up for both: each reads the data and writes its file once.
    ours();
    anchor();
    Interleaved(state, ours, anchor);
    state.counters["heap_peak_bytes"] = static_cast<double>(heapPeak);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(oursFile));
    state.counters["anchor_bytes"] = static_cast<double>(std::filesystem::file_size(anchorFile));
}
BENCHMARK(ExportCsv)->Arg(100000)->Arg(1000000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vux
