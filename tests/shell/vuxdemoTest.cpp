// The real demonstration program, started as its own process from a program folder whose path
// holds single quotes, on the offscreen platform.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "DemoProgramFolder.h"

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

} // namespace
} // namespace vux::test
