/*
 * Tests the conversion between Windows-1252 names and UTF-8 file system paths in both directions.
 * AnsiFilePath throws EFileError when a character has no Windows-1252 form, and FileSystemPath
 * refuses empty names and embedded NUL bytes. ProgramFolder must end with a separator.
 */
#include <gtest/gtest.h>

#include "FilePath.h"

namespace vux::test {
namespace {

TEST(FilePath, WindowsPathsReachTheFileSystemUnchanged) {
    // Every byte of the code page, the undefined ones included, has one UTF-8 form and back.
    std::string all;
    // Byte 0 is left out because a NUL byte in a name is refused, as a later test shows.
    for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
    const std::filesystem::path system = FileSystemPath(all);
    EXPECT_EQ(AnsiFilePath(system.string()), all);
    // Each byte above 0x7F grows to two UTF-8 bytes, while the ASCII bytes pass through as they
    // are.
    EXPECT_EQ(FileSystemPath("/tmp/caf\xE9 \xA7.eufr").string(), "/tmp/caf\xC3\xA9 \xC2\xA7.eufr");
}

TEST(FilePath, NamesThatWouldBecomeAnotherPathAreRefused) {
    struct Case {
        std::string utf8;
        const char* message;
    };
    const Case cases[] = {
        {"/home/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B/a.eufr",
         "The file name \"/home/?????????" "/a.eufr\" holds characters outside Windows-1252"},
        {"/tmp/\xE6\x97\xA5\xE6\x9C\xAC", "The file name \"/tmp/??\" holds characters outside Windows-1252"},
        {"/tmp/bad\xFF", "The file name \"/tmp/bad?\" holds characters outside Windows-1252"},
    };
    for (const Case& c : cases) {
        try {
            AnsiFilePath(c.utf8);
            ADD_FAILURE() << c.utf8;
        } catch (const EFileError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // A real "?" is a character like any other.
    EXPECT_EQ(AnsiFilePath("/tmp/what?"), "/tmp/what?");
}

TEST(FilePath, EmptyNamesAndNulBytesAreRefused) {
    EXPECT_THROW(FileSystemPath(""), EFileError);
    try {
        // The explicit length 18 keeps the NUL and the bytes after it in the string; without it
        // the name would end at the NUL.
        FileSystemPath(std::string("/tmp/a\0/etc/passwd", 18));
        ADD_FAILURE();
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "Invalid file name \"/tmp/a?/etc/passwd\"");
    }
}

TEST(FilePath, TheProgramFolderEndsWithASeparator) {
    const AnsiString folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The name is joined by plain concatenation, which gives a valid path only because of the
    // trailing separator.
    EXPECT_TRUE(std::filesystem::exists(FileSystemPath(folder + "test_core")));
}

} // namespace
} // namespace vux::test
