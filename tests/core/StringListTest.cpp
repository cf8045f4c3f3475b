/*
 * Tests TStringList in several areas: sorting under case sensitivity and a duplicate policy, CRLF
 * text and comma text in both directions, name=value lines, index checks, and a file round trip
 * that keeps high bytes. Lines copies the entries into a vector so whole lists compare in one
 * assertion.
 */
#include "StringList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "Exceptions.h"
#include "FilePath.h"

namespace vux {
namespace {

std::vector<AnsiString> Lines(const TStringList& list) {
    std::vector<AnsiString> lines;
    for (int index = 0; index < list.Count(); ++index) lines.push_back(list[index]);
    return lines;
}

TEST(StringList, SortedListWithDupIgnoreKeepsOneOfEachLineInOrder) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupIgnore);
    for (const char* text : {"pear", "Apple", "fig", "apple", "PEAR", "banana"}) list.Add(text);
    // Comparison ignores case by default, so "apple" and "PEAR" count as duplicates and the
    // spelling added first stays.
    EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"Apple", "banana", "fig", "pear"}));
    EXPECT_EQ(list.Add("FIG"), 2); // the index of the line already held
    int index = -1;
    // Find reports false and sets index to the place the line would go: "cherry" falls between
    // "banana" at 1 and "fig" at 2, giving 2.
    EXPECT_FALSE(list.Find("cherry", index));
    EXPECT_EQ(index, 2);
}

TEST(StringList, SortedListRefusesDuplicatesAndPositionalChangesWhenAsked) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupError);
    list.Add("a");
    EXPECT_THROW(list.Add("A"), EListError);
    try {
        list.Insert(0, "b");
        ADD_FAILURE();
    } catch (const EListError& error) {
        EXPECT_EQ(error.Message(), "Operation not allowed on sorted list");
    }
    list.SetDuplicates(dupAccept);
    list.Add("A");
    EXPECT_EQ(list.Count(), 2);
}

TEST(StringList, SortingFollowsCaseSensitivity) {
    TStringList list;
    for (const char* text : {"b", "B", "a", "\xE4"}) list.Add(text);
    list.SetCaseSensitive(true);
    list.SetSorted(true);
    EXPECT_EQ(Lines(list), (std::vector<AnsiString>{"B", "a", "b", "\xE4"}));
    EXPECT_EQ(list.IndexOf("A"), -1);
    list.SetCaseSensitive(false);
    // Turning case sensitivity off re-sorts the sorted list with case folded, which moves "a" to
    // index 0, where the search for "A" finds it.
    EXPECT_EQ(list.IndexOf("A"), 0);
}

TEST(StringList, IndexOfIgnoresCaseUnlessCaseSensitive) {
    TStringList list("Name\r\nCity\r\nZip");
    EXPECT_EQ(list.IndexOf("CITY"), 1);
    EXPECT_EQ(list.IndexOf("Town"), -1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("CITY"), -1);
    EXPECT_EQ(list.IndexOf("City"), 1);
}

TEST(StringList, TextEndsEveryLineWithCrLf) {
    TStringList list;
    list.Add("one");
    list.Add("");
    list.Add("three");
    EXPECT_EQ(list.Text(), "one\r\n\r\nthree\r\n");
    EXPECT_EQ(TStringList().Text(), "");
}

TEST(StringList, SetTextSplitsAtCrLfLoneLfAndLoneCr) {
    // A trailing break adds no empty line, so "a\r\n" gives one line and "\r\n" gives one empty
    // line; a CR pairs with an LF into a single break only when the LF directly follows it.
    const std::pair<const char*, std::vector<AnsiString>> cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {"a\n\r", {"a", ""}}, // LF then a lone CR: two breaks
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(Lines(TStringList(text)), lines) << text;
}

TEST(StringList, CommaTextQuotesWhatNeedsIt) {
    TStringList list;
    for (const char* text : {"plain", "with space", "a,b", "say \"hi\"", ""}) list.Add(text);
    const AnsiString text = list.CommaText();
    // The items with a space, a comma or a quote are quoted, as is the empty item, and the quotes
    // inside are doubled.
    EXPECT_EQ(text, "plain,\"with space\",\"a,b\",\"say \"\"hi\"\"\",\"\"");
    TStringList back;
    back.SetCommaText(text);
    EXPECT_EQ(back, list);
    // Outside quotes a space also separates items, a comma followed by a space counts as one
    // break, and a trailing comma leaves an empty last item.
    back.SetCommaText("a b, c,");
    EXPECT_EQ(Lines(back), (std::vector<AnsiString>{"a", "b", "c", ""}));
}

TEST(StringList, NameValueLines) {
    TStringList list("Table=Companies\r\nkey=Id\r\nplain");
    EXPECT_EQ(list.Values("TABLE"), "Companies");
    EXPECT_EQ(list.Names(1), "key");
    EXPECT_EQ(list.ValueFromIndex(1), "Id");
    EXPECT_EQ(list.Names(2), "");
    // The name is matched ignoring case, and the whole line is rewritten with the spelling passed
    // in, "Key".
    list.SetValue("Key", "Code");
    EXPECT_EQ(list[1], "Key=Code");
    // Setting an empty value deletes the line; a name not yet present is appended at the end.
    list.SetValue("key", "");
    EXPECT_EQ(list.IndexOfName("key"), -1);
    list.SetValue("new", "1");
    EXPECT_EQ(list[list.Count() - 1], "new=1");
}

TEST(StringList, IndexesOutsideTheListAreRefused) {
    TStringList list("a");
    try {
        list[1];
        ADD_FAILURE();
    } catch (const EListError& error) {
        EXPECT_EQ(error.Message(), "List index out of bounds (1)");
    }
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_THROW(list.Insert(2, "x"), EListError);
    list.Insert(1, "b"); // at the end is allowed
    EXPECT_EQ(list.Count(), 2);
}

TEST(StringList, FilesKeepTheirBytes) {
    // The path is Windows-1252 text: "é" reaches the file system as UTF-8.
    const std::string path = (std::filesystem::temp_directory_path() / "vux_stringlist_caf\xC3\xA9.txt").string();
    const std::string ansiPath = AnsiFilePath(path);
    TStringList list;
    list.Add("caf\xE9 \xA7");
    list.Add("x");
    list.SaveToFile(ansiPath);
    TStringList back;
    back.LoadFromFile(ansiPath);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The file is removed here, so the second load must fail; its error is caught as the base
    // Exception and names the ANSI path.
    std::remove(path.c_str());
    EXPECT_EQ(back, list);
    try {
        back.LoadFromFile(ansiPath);
        ADD_FAILURE();
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Cannot open file \"" + ansiPath + "\"");
    }
}

} // namespace
} // namespace vux
