/*
 * Tests the single-byte string helpers. Case folding and comparison touch ASCII letters only, line
 * marks flatten values that span several lines, and the search, trim and quoting helpers are
 * checked. Conversion between the code page and UTF-8 is also tested, including what stands in for
 * characters the code page lacks.
 */
#include "AnsiString.h"

#include <gtest/gtest.h>

namespace vux {
namespace {

TEST(AnsiString, CaseFoldingTouchesAsciiLettersOnly) {
    // Bytes above 127 pass through unchanged; only a-z and A-Z change case.
    EXPECT_EQ(UpperCase("ab\xE4z\xA7"), "AB\xE4Z\xA7");
    EXPECT_EQ(LowerCase("AB\xC4Z"), "ab\xC4z");
    EXPECT_TRUE(SameText("Hello", "hELLO"));
    EXPECT_FALSE(SameText("\xE4", "\xC4")); // a-umlaut and A-umlaut are different bytes
}

TEST(AnsiString, LineMarksKeepTheLinesOfAValueApartOnOneLine) {
    // Each break, whether CR LF, LF or CR, becomes one space-mark-space. CR LF counts as a single
    // break, so two in a row leave an empty line between two marks.
    const std::pair<const char*, const char*> cases[] = {
        {"Security systems\r\nCatering equipment", "Security systems \xA7 Catering equipment"},
        {"a\nb\rc", "a \xA7 b \xA7 c"},
        {"a\r\n\r\nb", "a \xA7  \xA7 b"},
        {"one line", "one line"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(WithLineMarks(text), shown) << text;
}

TEST(AnsiString, ComparisonIsBytewiseUnsigned) {
    // In unsigned byte order a byte above 127 sorts after 'z'. CompareStr is case-sensitive, so
    // 'B' (66) precedes 'a' (97), while CompareText folds case and puts b after a.
    EXPECT_GT(CompareStr("\xA7", "z"), 0);
    EXPECT_LT(CompareStr("B", "a"), 0);
    EXPECT_GT(CompareText("B", "a"), 0);
    EXPECT_LT(CompareStr("ab", "abc"), 0);
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
}

TEST(AnsiString, HelpersForSearchTrimAndQuoting) {
    EXPECT_TRUE(StartsText("sel", "SELECT"));
    EXPECT_FALSE(StartsText("selects", "SELECT"));
    EXPECT_TRUE(ContainsText("Companies", "PAN"));
    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    // With the fourth argument true, case is ignored and both X and x are replaced; by default
    // only the exact "x" is.
    EXPECT_EQ(StringReplace("aXbxc", "x", "--", true), "a--b--c");
    EXPECT_EQ(StringReplace("aXbxc", "x", "--"), "aXb--c");
    EXPECT_EQ(QuotedStr("O'Neil"), "'O''Neil'");
    EXPECT_TRUE(IsValidIdent("_Field1"));
    EXPECT_FALSE(IsValidIdent("1Field"));
    EXPECT_FALSE(IsValidIdent(""));
    EXPECT_FALSE(IsValidIdent("a b"));
}

TEST(AnsiString, SeparatorBytesConvertToUtf8AndBack) {
    EXPECT_EQ(AnsiToUtf8(AnsiString(1, kSectionSign)), "\xC2\xA7");
    EXPECT_EQ(AnsiToUtf8(AnsiString(1, kNotSign)), "\xC2\xAC");
    EXPECT_EQ(Utf8ToAnsi("a\xC2\xA7" "b\xC2\xAC"), "a\xA7" "b\xAC");
    EXPECT_EQ(AnsiToUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(AnsiToUtf8("\x81"), "\xC2\x81");     // undefined in the code page: same control character
}

TEST(AnsiString, EveryByteSurvivesTheRoundTripThroughUtf8) {
    // Starts at 1, so byte 0 is not part of the round trip.
    for (int byte = 1; byte < 256; ++byte) {
        const AnsiString ansi(1, static_cast<char>(byte));
        EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(ansi)), ansi) << "byte " << byte;
    }
}

TEST(AnsiString, Utf8ThatTheCodePageCannotHoldBecomesQuestionMarks) {
    // A three-byte and a four-byte sequence each give a single '?'. A broken lead byte gives one
    // '?', and the bytes after it are read anew.
    EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "?");     // a CJK character
    EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80"), "?"); // an emoji
    EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");           // cut-off sequence
    EXPECT_EQ(Utf8ToAnsi("\xC3(x"), "?(x");         // broken continuation
    EXPECT_EQ(Utf8ToAnsi("\xFF"), "?");
}

} // namespace
} // namespace vux
