#include <gtest/gtest.h>

#include "Exceptions.h"
#include "LikeMatch.h"
#include "TextSearch.h"

namespace vux::test {
namespace {

TEST(TextSearch, MatchesWholeWordsByOperator) {
    struct Case {
        const char* text;
        const char* words;
        bool caseInsensitive;
        const char* search;
        bool expected;
    };
    const Case cases[] = {
        {"Red, green and blue.", "red green", true, "CONTAINS", true},
        {"Red, green and blue.", "red green", false, "CONTAINS", false},
        {"Red, green and blue.", "red yellow", true, "CONTAINS", false},
        {"Red, green and blue.", "red yellow", true, "CONTAINS ANY", true},
        {"Red, green and blue.", "red yellow", true, "DOES NOT CONTAIN", true},
        {"Red, green and blue.", "yellow pink", true, "DOES NOT CONTAIN ANY", true},
        {"Red, green and blue.", "gree", true, "CONTAINS ANY", false},       // words, not parts of words
        {"Ødegaard & Café", "Ødegaard CAFé", true, "CONTAINS", true},       // letters of the code page are word letters
        {"Ødegaard & Café", "øDEGAARD", true, "CONTAINS", false},           // but only A-Z fold, as in "=" and LIKE
        {"Ødegaard & Café", "cafe", true, "CONTAINS", false},
        {"a b a", "b A a", true, "CONTAINS", true},                          // repeated words count once
        {"", "anything", true, "DOES NOT CONTAIN", true},                  // a missing text holds no word
        {"some text", "", true, "CONTAINS", true},
        {"some text", "", true, "CONTAINS ANY", false},
        {"some text", "TEXT", true, "does  not contain any", false},         // operator names read loosely
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextSearch(Utf8ToAnsi(c.text), Utf8ToAnsi(c.words), c.caseInsensitive, WordSearchFromName(c.search)),
                  c.expected)
            << c.text << " / " << c.words << " / " << c.search;
    EXPECT_THROW(WordSearchFromName("CONTAINS ALL"), EDatabaseError);
}

TEST(LikeMatch, FollowsLikeWildcardsAndRespectsCase) {
    struct Case {
        const char* text;
        const char* pattern;
        bool expected;
    };
    const Case cases[] = {
        {"Acme Ltd", "Acme%", true},  {"Acme Ltd", "acme%", false}, {"Acme Ltd", "%Ltd", true},
        {"Acme Ltd", "%me L%", true}, {"Acme Ltd", "A_me%", true},  {"Acme Ltd", "A_e%", false},
        {"", "%", true},              {"", "_", false},             {"aXbXc", "%X%X%", true},
        {"abc", "%%%c", true},        {"abc", "ab", false},         {"mississippi", "%iss%ppi", true},
    };
    for (const Case& c : cases) EXPECT_EQ(LikeMatch(c.text, c.pattern), c.expected) << c.text << " LIKE " << c.pattern;
    EXPECT_TRUE(LikeMatch("100%", "100!%", '!'));
    EXPECT_FALSE(LikeMatch("1000", "100!%", '!'));
    EXPECT_TRUE(LikeMatch("a_c", "a!_c", '!'));
}

} // namespace
} // namespace vux::test
