#include <gtest/gtest.h>

#include "vuxEUQGFile.h"

namespace vux::test {
namespace {

TStringList Lines(std::initializer_list<const char*> lines) {
    TStringList list;
    for (const char* line : lines) list.Add(line);
    return list;
}

TEST(SpecFile, ScramblingRoundTripsEveryByte) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const AnsiString scrambled = SpecFile::Scramble(all);
    EXPECT_NE(scrambled, all);
    EXPECT_EQ(SpecFile::Unscramble(scrambled), all);
    // The key restarts with every chunk: equal chunks scramble equally.
    EXPECT_EQ(SpecFile::Scramble("abc"), SpecFile::Scramble("abc"));
}

TEST(SpecFile, ChunksOf45CharactersGiveLinesOf60) {
    // "x" * 43 + CR LF is exactly 45 characters of text.
    const TStringList oneChunk = SpecFile::Encode(Lines({std::string(43, 'x').c_str()}));
    ASSERT_EQ(oneChunk.Count(), 1);
    EXPECT_EQ(oneChunk[0].size(), 60u);
    const TStringList twoChunks = SpecFile::Encode(Lines({std::string(44, 'x').c_str()}));
    ASSERT_EQ(twoChunks.Count(), 2);
    EXPECT_EQ(twoChunks[0].size(), 60u);
    EXPECT_EQ(twoChunks[1].size(), 4u);
}

TEST(SpecFile, EncodedFormDecodesToThePlainLines) {
    const TStringList plain = Lines({"<WHERE>", "{_lb}", "(", "{_Field}", "Name (companies)", "</WHERE>",
                                     "<SELECT>", "{_Title}", "O'Neil \xA7 \xAC caf\xE9", "</SELECT>"});
    const TStringList stored = SpecFile::Encode(plain);
    EXPECT_NE(stored[0], "<WHERE>");
    EXPECT_EQ(SpecFile::Decode(stored), plain);

    // Characters outside the alphabet, padding included, are skipped when decoding.
    TStringList noisy;
    for (int i = 0; i < stored.Count(); ++i) noisy.Add(" " + stored[i] + " \t");
    EXPECT_EQ(SpecFile::Decode(noisy), plain);
}

TEST(SpecFile, PlainFilesAreReadAsTheyStand) {
    const TStringList plain = Lines({"<WHERE>", "{_Field}", "ID (companies)", "</WHERE>"});
    EXPECT_EQ(SpecFile::Decode(plain), plain);
    EXPECT_EQ(SpecFile::Section(plain, "where"), Lines({"{_Field}", "ID (companies)"}));
}

TEST(SpecFile, SectionsNeedBothTagsAndSomethingBetween) {
    EXPECT_EQ(SpecFile::Section(Lines({"<ORDER>", "</ORDER>"}), "ORDER").Count(), 0);
    EXPECT_EQ(SpecFile::Section(Lines({"<ORDER>", "{_Dir}"}), "ORDER").Count(), 0);
    EXPECT_EQ(SpecFile::Section(Lines({"</ORDER>", "x", "<ORDER>"}), "ORDER").Count(), 0);
    TStringList plain;
    SpecFile::AddSection(plain, "GROUP", Lines({"{_Field}", "Town (sites)"}));
    EXPECT_EQ(plain, Lines({"<GROUP>", "{_Field}", "Town (sites)", "</GROUP>"}));
}

TEST(SpecFile, GarbageDecodesToTextWithoutSections) {
    const TStringList garbage = Lines({"%%%", "\x01\x02\xFF", "A", "====", ""});
    const TStringList decoded = SpecFile::Decode(garbage);
    EXPECT_EQ(SpecFile::Section(decoded, "WHERE").Count(), 0);
}

} // namespace
} // namespace vux::test
