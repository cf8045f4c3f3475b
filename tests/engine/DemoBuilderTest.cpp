/*
 * Runs the external database builder as a shell command and checks how it treats the output folder
 * name. BuildInto captures the builder's exit code and stderr, then removes the stderr file so the
 * parent folder shows only what the builder wrote.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ConfigStore.h"
#include "FilePath.h"
#include "TempFolder.h"

namespace vux::test {
namespace {

namespace fs = std::filesystem;

// Runs the database builder on a small database; its exit code, and what it wrote to stderr.
int BuildInto(const fs::path& output, std::string& errors) {
    const fs::path errorFile = output.parent_path() / "errors.txt";
    // Each path is wrapped in single quotes for the shell, and stderr is redirected into a file
    // beside the output folder.
    const std::string command = std::string("'") + VUX_DEMODB + "' '" + VUX_DEMO_SOURCE_DIR + "' '" + output.string() +
                                "' 20 2> '" + errorFile.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream file(errorFile);
    errors.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    fs::remove(errorFile);
    // An abnormal end, such as a signal, is reported as -1 rather than as an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DemoBuilder, BuildsIntoAFolderOfWesternCharactersAsNamed) {
    TTempFolder parent;
    const fs::path output = parent.FsPath() / "Caf\xC3\xA9 \xE2\x82\xAC";
    std::string errors;
    ASSERT_EQ(BuildInto(output, errors), 0) << errors;
    EXPECT_TRUE(fs::is_regular_file(output / "Demo.db"));
    // The name is converted with AnsiFilePath before the store looks up the database file under
    // it.
    const AnsiString folder = AnsiFilePath(output.string());
    EXPECT_EQ(TConfigStore(folder).DatabaseFile("Demo"), folder + "/Demo.db");
}

TEST(DemoBuilder, RefusesAFolderWindows1252CannotNameAndWritesNothing) {
    TTempFolder parent;
    const fs::path output = parent.FsPath() / "\xE6\x97\xA5\xE6\x9C\xAC";
    std::string errors;
    EXPECT_EQ(BuildInto(output, errors), 1);
    EXPECT_NE(errors.find("holds characters outside Windows-1252"), std::string::npos) << errors;
    // The error file was removed by BuildInto, so any entry left here was written by the builder.
    EXPECT_TRUE(fs::is_empty(parent.FsPath())); // no "??" folder either
}

} // namespace
} // namespace vux::test
