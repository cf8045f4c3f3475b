// The real demonstration program, started as its own process from a program folder whose path
// holds single quotes, on the offscreen platform.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DemoProgramFolder.h"
#include "TempFolder.h"
#include "vuxEUQGFile.h"

extern char** environ;

namespace vux::test {
namespace {

// The program started from a folder; killed at the end.
class TProgramProcess {
public:
    explicit TProgramProcess(const std::filesystem::path& program) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const std::string path = program.string();
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    }
    ~TProgramProcess() {
        if (Running()) kill(pid_, SIGKILL);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    // Asks the program to end as the session's end does; true when it ended within the limit.
    bool Terminate(std::chrono::milliseconds limit) {
        if (pid_ <= 0) return false;
        kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Whether the process holds file open.
    bool HoldsOpen(const std::filesystem::path& file) const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", error))
            if (std::filesystem::read_symlink(entry.path(), error) == file) return true;
        return false;
    }

private:
    pid_t pid_ = -1;
};

// Waits until the program holds file open, ends or time runs out; says whether it holds it.
bool WaitUntilHeldOpen(const TProgramProcess& program, const std::filesystem::path& file,
                       std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!program.HoldsOpen(file) && program.Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return program.HoldsOpen(file);
}

TEST(vuxdemo, StartsFromAFolderWithQuotesInItsPathAndOpensCompanies) {
    TDemoProgramFolder folder("it's o'neil's demo");
    folder.Copy("vuxdemo");
    TProgramProcess program(folder.FsPath() / "vuxdemo");
    ASSERT_TRUE(program.Running());
    // The timer opens Companies from the folder's own database, which it then holds open.
    EXPECT_TRUE(WaitUntilHeldOpen(program, folder.FsPath() / "Demo.db", std::chrono::seconds(20)));
    EXPECT_EQ(folder.DemoCataloguedIn(), folder.Path());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(program.Running());
}

TEST(vuxdemo, KeepsRunningWhenItsFolderLacksTheDatabaseFile) {
    TDemoProgramFolder folder("it's bare", TDemoProgramFolder::dfConfigOnly);
    folder.Copy("vuxdemo");
    TProgramProcess program(folder.FsPath() / "vuxdemo");
    // The engine's message is shown; the program goes on.
    EXPECT_FALSE(WaitUntilHeldOpen(program, folder.FsPath() / "Demo.db", std::chrono::seconds(2)));
    EXPECT_TRUE(program.Running());
}

// The program ended by the session keeps both generators' rows in the configuration folder and
// finds them at its next start: a criterion left as a plain file is restored, kept (written
// again in the stored form), and restored and kept again by the second run.
TEST(vuxdemo, FindsTheRowsItLeftWhenItStartsAgain) {
    TDemoProgramFolder folder("restart");
    folder.Copy("vuxdemo");
    TTempFolder config;
    setenv("XDG_CONFIG_HOME", config.FsPath().c_str(), 1);
    std::filesystem::create_directories(config.FsPath() / "vux");
    const std::filesystem::path filters = config.FsPath() / "vux" / "Filters.eufr";
    std::ofstream(filters, std::ios::binary) << "<WHERE>\r\n{_Field}\r\nName\r\n{_Test}\r\nstarts with\r\n"
                                                "{_UICriteria}\r\nAcme\r\n</WHERE>\r\n";
    const auto readPlain = [&] { return SpecFile::ReadPlainText(Utf8ToAnsi(filters.string()), 1 << 20); };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        TProgramProcess program(folder.FsPath() / "vuxdemo");
        ASSERT_TRUE(WaitUntilHeldOpen(program, folder.FsPath() / "Demo.db", std::chrono::seconds(20)));
        ASSERT_TRUE(program.Terminate(std::chrono::seconds(10)));
        std::ifstream stored(filters, std::ios::binary);
        std::string firstLine;
        std::getline(stored, firstLine);
        EXPECT_NE(firstLine.substr(0, 7), "<WHERE>") << "kept in the stored form";
        const AnsiString plain = readPlain();
        EXPECT_NE(plain.find("{_Field}\r\nName\r\n"), AnsiString::npos) << plain;
        EXPECT_NE(plain.find("{_UICriteria}\r\nAcme\r\n"), AnsiString::npos) << plain;
        EXPECT_TRUE(std::filesystem::exists(config.FsPath() / "vux" / "Queries.eufr"));
    }
}

// What the program prints and its exit code, run with arguments (given to the shell as they
// stand) and without a display, standard error after standard output.
struct TRun {
    std::string out;
    int exitCode = -1;
};
TRun RunProgram(const std::string& arguments) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" VUX_PROGRAM_DIR
                                "/vuxdemo' " + arguments + " 2>&1";
    TRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(vuxdemo, HelpAndVersionAnswerWithoutADisplayAndUnknownOptionsAreRefused) {
    const TRun help = RunProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: vuxdemo [--help] [--version]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("VUX_ADMIN_PASSWORD"), std::string::npos);
    EXPECT_NE(help.out.find("Demo.db"), std::string::npos);

    const TRun version = RunProgram("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("vuxdemo ", 0), 0u) << version.out;
    EXPECT_NE(version.out.find_first_of("0123456789"), std::string::npos);

    // Refused after Qt has taken its own options; the usage follows the refusal.
    for (const char* arguments : {"-platform offscreen --colour", "-platform offscreen extra"}) {
        SCOPED_TRACE(arguments);
        const TRun refused = RunProgram(arguments);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.out.find("vuxdemo: "), std::string::npos) << refused.out;
        EXPECT_NE(refused.out.find(help.out), std::string::npos);
    }
    EXPECT_NE(RunProgram("-platform offscreen --colour").out.find("unknown option '--colour'"), std::string::npos);
}

} // namespace
} // namespace vux::test
