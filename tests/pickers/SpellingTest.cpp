/*
 * Tests the spell checker: a dictionary built from the system's British English hunspell files
 * plus a personal word list, and a session that walks a text's unknown words one at a time. After
 * each word, the session takes an answer that changes it, ignores it or adds it to the dictionary.
 * Each test gets a per-process scratch folder that is wiped before and after. Its config subfolder
 * is never created here, so saving a word must create it. Other tests cover a word list that
 * cannot be written, a missing dictionary file, and the word list's default location from the
 * environment.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "SpellingDictionary.h"
#include "SpellingSession.h"

namespace vux {
namespace {

namespace fs = std::filesystem;

const std::string kAffix = "/usr/share/hunspell/en_GB.aff";
const std::string kWords = "/usr/share/hunspell/en_GB.dic";

// A British English dictionary with a personal word list in a folder of its own.
class SpellingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes from sharing a word list. Clearing the
        // folder first drops words an earlier run may have left under the same id.
        folder_ = fs::temp_directory_path() / ("vux-spelling-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        personal_ = (folder_ / "config" / "personal-words.txt").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<TSpellingDictionary> Open() const {
        auto dictionary = std::make_unique<TSpellingDictionary>(kAffix, kWords, personal_);
        // EXPECT rather than ASSERT: the dictionary is returned either way, and Problem() explains
        // a failure in the test output.
        EXPECT_TRUE(dictionary->Available()) << dictionary->Problem();
        return dictionary;
    }

    // The unknown words of text, in order, each left as it is.
    static std::vector<AnsiString> UnknownWords(TSpellingDictionary& dictionary, const AnsiString& text) {
        TSpellingSession session(dictionary, text);
        std::vector<AnsiString> words;
        while (session.Next()) words.push_back(session.Word());
        return words;
    }

    fs::path folder_;
    std::string personal_;
};

TEST_F(SpellingTest, FindsTheMisspellingsOfAShortTextAndOffersTheDictionarysSuggestions) {
    auto dictionary = Open();
    const AnsiString text = "This sentense has a mispelled word; I don't recieve the colour of 2nd A4 paper.";
    // The British spelling "colour", the contraction "don't" and the tokens with digits must not
    // be reported.
    EXPECT_EQ(UnknownWords(*dictionary, text), (std::vector<AnsiString>{"sentense", "mispelled", "recieve"}));

    TSpellingSession session(*dictionary, text);
    ASSERT_TRUE(session.Next());
    // The offset is counted from zero: "This " takes five characters, so "sentense" starts at 5.
    EXPECT_EQ(session.WordStart(), 5);
    EXPECT_EQ(session.Suggestions().front(), "sentence");
    ASSERT_TRUE(session.Next());
    const std::vector<AnsiString> suggestions = session.Suggestions();
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "misspelled"), suggestions.end());
}

TEST_F(SpellingTest, EachAnswerCorrectsOrLeavesTheWordAsTheUserChose) {
    auto dictionary = Open();
    TSpellingSession session(*dictionary, "teh cat and teh dog; wrod, wrod; zorp zorp; qwib.");
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(session.Word(), "teh");
    // Any remaining "teh" is changed without stopping, so the next stop is "wrod".
    session.ChangeAll("the"); // the second "teh" is changed without stopping
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(session.Word(), "wrod");
    session.Change("word");
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(session.Word(), "wrod"); // a Change is for this place only
    session.Ignore();
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(session.Word(), "zorp");
    // Also makes the word known to the dictionary, so the second "zorp" is skipped. The check at
    // the end shows the word stays known after the session.
    session.IgnoreAll();
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(session.Word(), "qwib");
    session.Change("quip");
    EXPECT_FALSE(session.Next());
    EXPECT_EQ(session.Text(), "the cat and the dog; word, wrod; zorp zorp; quip.");
    // Ignoring everywhere lasts while the program runs.
    EXPECT_TRUE(dictionary->IsKnown("zorp"));
}

TEST_F(SpellingTest, ARangeLimitsTheCheckAndFollowsTheChangesInsideIt) {
    auto dictionary = Open();
    // The range 5 to 13 ends just before index 13, covering "teh wrod" (indices 5 to 12). The
    // words outside it are never reported.
    TSpellingSession session(*dictionary, "wrod teh wrod teh", 5, 13); // "teh wrod"
    ASSERT_TRUE(session.Next());
    session.Change("the");
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(session.Word(), "wrod");
    // "words" is one character longer than "wrod". The range end moves to 14 to follow the change,
    // and no further, so the trailing "teh" stays outside.
    session.Change("words");
    EXPECT_FALSE(session.Next());
    EXPECT_EQ(session.Text(), "wrod the words teh");
}

TEST_F(SpellingTest, AnAddedWordIsKnownInTheNextRun) {
    {
        auto dictionary = Open();
        EXPECT_FALSE(dictionary->IsKnown("Vuxlander"));
        TSpellingSession session(*dictionary, "The Vuxlander query.");
        ASSERT_TRUE(session.Next());
        session.Add();
        EXPECT_FALSE(session.Next());
    }
    auto nextRun = Open();
    EXPECT_TRUE(nextRun->IsKnown("Vuxlander"));
    std::ifstream list(personal_);
    std::string line;
    std::getline(list, line);
    EXPECT_EQ(line, "Vuxlander");
}

TEST_F(SpellingTest, AWordListThatCannotBeWrittenIsReportedAndTheWordStaysKnownForNow) {
    fs::create_directories(folder_);
    // A plain file named "blocker" stands where the word list's folder would have to be, so the
    // folder cannot be created.
    std::ofstream(folder_ / "blocker") << "a file where a folder should be";
    TSpellingDictionary dictionary(kAffix, kWords, (folder_ / "blocker" / "words.txt").string());
    try {
        dictionary.AddWord("Vuxlander");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot save the personal word list " + (folder_ / "blocker" / "words.txt").string() + ".");
    }
    // The word is kept in memory even though saving it failed.
    EXPECT_TRUE(dictionary.IsKnown("Vuxlander"));
}

TEST_F(SpellingTest, AMissingDictionaryIsUnavailableAndSaysWhy) {
    TSpellingDictionary dictionary(kAffix, (folder_ / "xx_XX.dic").string(), personal_);
    EXPECT_FALSE(dictionary.Available());
    EXPECT_EQ(dictionary.Problem(), "Spell checking is not available: the dictionary file " +
                                        (folder_ / "xx_XX.dic").string() +
                                        " is missing (the package hunspell-en-gb installs it).");
    // An unavailable dictionary knows no words and offers no suggestions, rather than failing.
    EXPECT_FALSE(dictionary.IsKnown("house"));
    EXPECT_TRUE(dictionary.Suggestions("hous").empty());
}

TEST_F(SpellingTest, ThePersonalWordListLivesInTheUsersConfigurationFolder) {
    struct TSavedVariable {
        const char* name;
        std::optional<std::string> value;
        // Restores the variable on scope exit, or removes it if it was unset before. Both are
        // restored even when an expectation fails.
        ~TSavedVariable() { value ? setenv(name, value->c_str(), 1) : unsetenv(name); }
    };
    auto save = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const TSavedVariable config{"XDG_CONFIG_HOME", save("XDG_CONFIG_HOME")}, home{"HOME", save("HOME")};
    setenv("XDG_CONFIG_HOME", "/home/someone/.myconfig", 1);
    // XDG_CONFIG_HOME, when set, comes before HOME. Without it, the list falls back to
    // HOME/.config.
    EXPECT_EQ(TSpellingDictionary::DefaultPersonalWordList(), "/home/someone/.myconfig/vux/personal-words.txt");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(TSpellingDictionary::DefaultPersonalWordList(), "/home/someone/.config/vux/personal-words.txt");
}

} // namespace
} // namespace vux
