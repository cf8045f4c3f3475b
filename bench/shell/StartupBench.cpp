// Start-up of the demonstration program: from starting its process to the first screen of
// Companies painted, on demonstration databases of 1,000,000 companies (ours) and of 2,000
// companies (the anchor), started in turn. Each program folder holds the database (a link to the
// benchmark's copy) and its own engine configuration, as a program folder does.
//
//   StartupToFirstScreen     ours_us: 1,000,000 companies; anchor_us: 2,000; ratio ours / anchor
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "../Interleaved.h"
#include "../support/BenchDatabases.h"
#include "ConfigStore.h"

extern char** environ;

namespace vux {
namespace {

constexpr int kCompanies = 1000000;
constexpr int kAnchorCompanies = 2000;
constexpr int kTimeoutMs = 60000;

TBenchDatabases& Databases() {
    static TBenchDatabases databases("vux-startup-bench");
    return databases;
}

// A program folder for the database of that many companies (made once).
std::string ProgramFolder(int companies) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "vux-startup-bench" / ("program" + std::to_string(companies));
    if (!std::filesystem::exists(folder / "Demo.db")) {
        Databases().Alias(companies);
        std::filesystem::create_directories(folder);
        std::filesystem::create_symlink(Databases().File(companies), folder / "Demo.db");
        const AnsiString path = Utf8ToAnsi(folder.string()) + "/";
        TConfigStore(path).Execute("CREATE DATABASE Demo PATH " + QuotedStr(path));
    }
    return folder.string() + "/";
}

// Starts the program on folder and returns when it reports its first screen painted.
void StartProgram(const std::string& folder) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Qt's remarks about the offscreen platform would fill the report; a failure shows as no paint.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string program = VUX_STARTUP_PROGRAM;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    pollfd wait{out[0], POLLIN, 0};
    char buffer[64];
    while (spawned == 0 && said.find("painted") == std::string::npos && poll(&wait, 1, kTimeoutMs) > 0) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        said.append(buffer, static_cast<size_t>(got));
    }
    close(out[0]);
    if (spawned == 0 && said.find("painted") == std::string::npos) kill(pid, SIGKILL);
    if (spawned == 0) waitpid(pid, nullptr, 0);
    if (said.find("painted") == std::string::npos) throw std::runtime_error("the program did not paint " + folder);
}

void StartupToFirstScreen(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    try {
        const std::string ours = ProgramFolder(kCompanies), anchor = ProgramFolder(kAnchorCompanies);
        // Warm-up: the program file and both databases' first pages in the system's cache.
        StartProgram(ours);
        StartProgram(anchor);
        Interleaved(state, [&] { StartProgram(ours); }, [&] { StartProgram(anchor); });
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(StartupToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace vux
