/*
 * Checks the text form of pick lines. ReadPickLine turns one line into a TvuxPickRecord and
 * WritePickLine turns a record back into a line. ReadPickLines also fills each record's Path and
 * Leaf from the level markers, and FindPickLine and PickLineIndex find a line by caption or by
 * index. Each table row is written and read again, so the round trip must give an equal record
 * even where the written line differs from the input.
 */
#include <gtest/gtest.h>

#include "vuxMLPickLines.h"

namespace vux {
namespace {

// One level marker. Each copy at the start of a line puts the item one level deeper, so kNot +
// kNot is the third level.
const AnsiString kNot(1, kNotSign);

// Adds the lines in the order given, so list indexes match positions in the initializer.
TStringList Lines(std::initializer_list<AnsiString> lines) {
    TStringList list;
    for (const AnsiString& line : lines) list.Add(line);
    return list;
}

// One row of the read/write table: the raw line, every field ReadPickLine must produce, and the
// expected written form.
struct TLineCase {
    AnsiString line;
    AnsiString marker;
    AnsiString caption;
    int tag;
    int image;
    bool visible, enabled, ticked;
    AnsiString written; // the line WritePickLine gives for the record
};

TEST(PickLinesTest, LinesReadIntoRecordsAndWriteBackToLinesThatReadTheSame) {
    // Worked cases: "Maroon~13,4" has image 4, not -1, so the writer emits all three fields with
    // flags VEU. "Odd~seven,img" has unreadable numbers, which fall back to tag 0 and image -1.
    // "Tag only~0" is back at defaults and writes as the caption alone. The reader takes
    // lower-case letters and spaces around fields, while the writer uses capitals. The empty line
    // reads as hidden, so it needs the full "~0,-1,HEU".
    const TLineCase cases[] = {
        {"Red", "", "Red", 0, -1, true, true, false, "Red"},
        {kNot + "Dark red~12", kNot, "Dark red", 12, -1, true, true, false, kNot + "Dark red~12"},
        {kNot + kNot + "Maroon~13,4", kNot + kNot, "Maroon", 13, 4, true, true, false, kNot + kNot + "Maroon~13,4,VEU"},
        {"--", "", "--", 0, -1, true, true, false, "--"},
        {"Archive~0,-1,d", "", "Archive", 0, -1, true, false, false, "Archive~0,-1,VDU"},
        {"X~5,2,dc", "", "X", 5, 2, true, false, true, "X~5,2,VDC"},
        {"Flags~ 7 , 3 , HC ", "", "Flags", 7, 3, false, true, true, "Flags~7,3,HEC"},
        {"Odd~seven,img", "", "Odd", 0, -1, true, true, false, "Odd"},
        {"Tag only~0", "", "Tag only", 0, -1, true, true, false, "Tag only"},
        {"", "", "", 0, -1, false, true, false, "~0,-1,HEU"},
    };
    for (const TLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const TvuxPickRecord record = ReadPickLine(c.line);
        EXPECT_EQ(record.LevelMarker, c.marker);
        EXPECT_EQ(record.Caption, c.caption);
        EXPECT_EQ(record.Tag, c.tag);
        EXPECT_EQ(record.Image, c.image);
        EXPECT_EQ(record.Visible, c.visible);
        EXPECT_EQ(record.Enabled, c.enabled);
        EXPECT_EQ(record.Ticked, c.ticked);
        EXPECT_EQ(WritePickLine(record), c.written);
        // The record read back from the written line must equal the original, so the writer drops
        // nothing the reader kept.
        EXPECT_EQ(ReadPickLine(WritePickLine(record)), record);
    }
}

// Shows three lengths of line. The caption alone when all else is default; "~tag" when only the
// tag differs, negative tags included; the full "~tag,image,flags" once any flag differs, even
// with tag 0.
TEST(PickLinesTest, ARecordWithOnlyATagOrOnlyAFlagWritesWhatItNeeds) {
    TvuxPickRecord record;
    record.Caption = "Plain";
    EXPECT_EQ(WritePickLine(record), "Plain");
    record.Tag = -3;
    EXPECT_EQ(WritePickLine(record), "Plain~-3");
    record.Tag = 0;
    record.Ticked = true;
    EXPECT_EQ(WritePickLine(record), "Plain~0,-1,VEC");
}

// Expected Path, the ancestors' captions joined by backslashes, and Leaf for one record.
struct TTreeCase {
    AnsiString path;
    bool leaf;
};

TEST(PickLinesTest, PathsAndLeavesFollowTheLevels) {
    const TStringList lines = Lines({"A", kNot + "A1", kNot + kNot + "A1x~0,-1,c", kNot + "A2", "B~0,-1,c", "--",
                                     "C", "", kNot + "Orphan", kNot + kNot + kNot + "Deep", kNot + kNot + kNot + "Deep2", kNot + "Back", "D"});
    const std::vector<TvuxPickRecord> records = ReadPickLines(lines, true);
    // Trace: "C" is followed by the hidden empty line, so it is a leaf. "Orphan" still gets the
    // path "C" past that empty line. "Deep" jumps two levels but is placed one below "Orphan", and
    // so is "Deep2". "Back" returns to level one under "C".
    const TTreeCase expected[] = {
        {"", false},     {"A", false},          {"A\\A1", true}, {"A", true},
        {"", true},      {"", true},            {"", true}, // "C": an empty line follows, so no children
        {"", true},      {"C", false},          {"C\\Orphan", true}, // too deep: one level deeper only
        {"C\\Orphan", true},                    {"C", true},     {"", true},
    };
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t index = 0; index < records.size(); ++index) {
        SCOPED_TRACE(lines[static_cast<int>(index)]);
        EXPECT_EQ(records[index].Path, expected[index].path);
        EXPECT_EQ(records[index].Leaf, expected[index].leaf);
    }
    EXPECT_FALSE(records[7].Visible);
    // Ticks stay on leaves only, and only when ticking is allowed.
    EXPECT_TRUE(records[2].Ticked);
    EXPECT_TRUE(records[4].Ticked);
    // Without ticking allowed, the "c" flag on "A1x" is read as unticked.
    EXPECT_FALSE(ReadPickLines(lines, false)[2].Ticked);
}

TEST(PickLinesTest, ACaptionFindsItsLineWithTheLevelMarkerOrWithout) {
    const TStringList lines = Lines({"Alpha~1", kNot + "beta~2", "Beta", kNot + "Gamma"});
    EXPECT_EQ(FindPickLine(lines, "ALPHA"), 0);
    EXPECT_EQ(FindPickLine(lines, "beta"), 2);             // the line without a marker comes first
    EXPECT_EQ(FindPickLine(lines, kNot + "BETA"), 1);      // the marker is part of the text
    EXPECT_EQ(FindPickLine(lines, "gamma"), 3);            // found once the markers are removed
    EXPECT_EQ(FindPickLine(lines, "Delta"), -1);
    EXPECT_EQ(FindPickLine(lines, "Alpha~1"), -1);         // only the text before "~" counts
    // ByCaption gives the same line as FindPickLine. ByIndex passes an index through only while it
    // is within 0..Count-1 and gives -1 otherwise, as 4 and -1 show for four lines.
    EXPECT_EQ(PickLineIndex(lines, TOverloadIndex::ByCaption("gamma")), 3);
    EXPECT_EQ(PickLineIndex(lines, TOverloadIndex::ByIndex(1)), 1);
    EXPECT_EQ(PickLineIndex(lines, TOverloadIndex::ByIndex(4)), -1);
    EXPECT_EQ(PickLineIndex(lines, TOverloadIndex::ByIndex(-1)), -1);
}

} // namespace
} // namespace vux
