/*
 * Tests SaveFileSafely and TSafeFileWriter, which replace a file's contents. Each test starts from
 * spec.eufr holding "previous". ExpectRefused checks three things after a refused save: the
 * message names the file and the reason, the file still holds "previous", and the folder listing
 * is unchanged, so nothing is left behind. Other tests cover kept permissions, planted links at
 * temporary names, a link as the target, writers dropped before Commit, and a write that fails
 * through the file-size limit.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <set>

#include "FilePath.h"
#include "SafeSave.h"
#include "TempFolder.h"

namespace vux::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string Read(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

unsigned Permissions(const fs::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    // The mask 07777 keeps the permission bits along with setuid, setgid and sticky, and drops the
    // file type bits of st_mode.
    return info.st_mode & 07777;
}

class SafeSave : public ::testing::Test {
protected:
    void SetUp() override { Write(target(), "previous"); }
    fs::path target() const { return folder.FsPath() / "spec.eufr"; }
    // path() is the AnsiString handed to the code under test; target() is the
    // std::filesystem::path used to inspect the result.
    AnsiString path() const { return folder.Path() + "/spec.eufr"; }
    // Saving fails with a message naming the file; the previous file is untouched and the
    // folder holds what it held before.
    void ExpectRefused(const std::string& reason) {
        // The snapshot is taken before the call, so any file a failed save leaves behind shows up
        // as a difference.
        const auto before = Names(folder.FsPath());
        try {
            SaveFileSafely(path(), "new contents");
            ADD_FAILURE() << "saved";
        } catch (const EFileError& error) {
            EXPECT_EQ(error.Message(), "Cannot save \"" + path() + "\": " + reason);
        }
        EXPECT_EQ(Read(target()), "previous");
        EXPECT_EQ(Names(folder.FsPath()), before);
    }
    TTempFolder folder;
};

TEST_F(SafeSave, ReplacesTheFileKeepingItsPermissions) {
    fs::permissions(target(), fs::perms(0640));
    SaveFileSafely(path(), "new contents");
    EXPECT_EQ(Read(target()), "new contents");
    EXPECT_EQ(Permissions(target()), 0640u);
    EXPECT_EQ(Names(folder.FsPath()), (std::set<std::string>{"spec.eufr"}));

    // A file that did not exist is created, and the explicit length 3 keeps the embedded NUL,
    // which must reach the file.
    SaveFileSafely(folder.Path() + "/new.eufr", std::string("a\0b", 3));
    EXPECT_EQ(Read(folder.FsPath() / "new.eufr"), std::string("a\0b", 3));
}

TEST_F(SafeSave, RefusesAReadOnlyFile) {
    fs::permissions(target(), fs::perms(0444));
    ExpectRefused("the file is read-only");
}

TEST_F(SafeSave, RefusesWhatIsNotAFile) {
    fs::create_directory(folder.FsPath() / "folder.eufr");
    try {
        SaveFileSafely(folder.Path() + "/folder.eufr", "x");
        ADD_FAILURE();
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "Cannot save \"" + folder.Path() + "/folder.eufr\": it is not a file");
    }
    EXPECT_THROW(SaveFileSafely(folder.Path() + "/no/such/folder.eufr", "x"), EFileError);
    EXPECT_THROW(SaveFileSafely(std::string("a\0b", 3), "x"), EFileError);
}

TEST_F(SafeSave, PlantedLinksAtTheOldTemporaryNameAreNeverFollowed) {
    TTempFolder elsewhere;
    const fs::path victim = elsewhere.FsPath() / "victim";
    Write(victim, "victim");
    // Each link points at a file in another folder. The save must neither write through these
    // links nor remove them, which the checks after the save confirm.
    for (const char* name : {"spec.eufr.saving", ".spec.eufr.tmp", "spec.eufr.tmp", "spec.eufr~"})
        fs::create_symlink(victim, folder.FsPath() / name);
    const auto before = Names(folder.FsPath());
    SaveFileSafely(path(), "new contents");
    EXPECT_EQ(Read(victim), "victim");
    EXPECT_EQ(Read(target()), "new contents");
    EXPECT_EQ(Names(folder.FsPath()), before);
}

TEST_F(SafeSave, ALinkAsTargetIsWrittenThroughAndStays) {
    TTempFolder real;
    const fs::path file = real.FsPath() / "real.eufr";
    Write(file, "previous");
    fs::permissions(file, fs::perms(0600));
    fs::remove(target());
    // The relative target is resolved from the link's folder, so it reaches real.eufr only when
    // both temporary folders share one parent.
    fs::create_symlink("../" + real.FsPath().filename().string() + "/real.eufr", target()); // relative
    SaveFileSafely(path(), "through the link");
    EXPECT_TRUE(fs::is_symlink(target()));
    EXPECT_EQ(Read(file), "through the link");
    EXPECT_EQ(Permissions(file), 0600u);
    EXPECT_EQ(Names(real.FsPath()), (std::set<std::string>{"real.eufr"}));

    // A read-only file behind the link is refused as well.
    fs::permissions(file, fs::perms(0400));
    EXPECT_THROW(SaveFileSafely(path(), "again"), EFileError);
    EXPECT_EQ(Read(file), "through the link");

    // Links that lead round in a circle name no file.
    fs::remove(target());
    // A link that names itself loops, so no file can be reached and the save throws.
    fs::create_symlink("spec.eufr", target());
    EXPECT_THROW(SaveFileSafely(path(), "x"), EFileError);
}

// Contents written piece by piece reach the file only with Commit; a writer dropped before it
// (an error or a cancel on the way) leaves the previous file and no temporary file.
TEST_F(SafeSave, AWriterReplacesTheFileOnlyWhenCommitted) {
    const auto before = Names(folder.FsPath());
    {
        // The writer leaves this block without Commit, so its destructor must drop what was
        // written.
        TSafeFileWriter writer(path());
        writer.Write("half ");
        writer.Write("written");
    }
    EXPECT_EQ(Read(target()), "previous");
    EXPECT_EQ(Names(folder.FsPath()), before);

    TSafeFileWriter writer(path());
    writer.Write("new ");
    writer.Write("contents");
    EXPECT_EQ(Read(target()), "previous");
    writer.Commit();
    EXPECT_EQ(Read(target()), "new contents");
    EXPECT_EQ(Names(folder.FsPath()), before);
}

// The file-size limit makes every write past it fail, as a full disk does.
TEST_F(SafeSave, AFailedWriteLeavesThePreviousFile) {
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG, whose text "File too large"
    // ends the expected message, instead of a signal ending the process.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    // Four bytes is below the 12 bytes of "new contents", so the write fails; the 8-byte
    // "previous" was written in SetUp before the limit was set.
    tiny.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    ExpectRefused("File too large");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);
}

} // namespace
} // namespace vux::test
