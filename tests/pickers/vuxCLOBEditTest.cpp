/*
 * Tests the form that edits long multi-line text, both as a plain template and as a drop-down
 * opened from a window. The fixture makes two counting windows: `opener_` hosts the drop-down, and
 * `other_` is the place for a click outside it. It also makes a per-process path for the personal
 * spelling word list and removes it before and after each test. NewEditor sets up the form the way
 * the cell editor does: text goes in, and only the accept handler writes result_, so result_ keeps
 * "unchanged" on every other way out. The spell-check tests use the system hunspell files and
 * drive the modal dialog from a zero-delay timer queued before the click that opens it.
 */
#include <QApplication>
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "Clipboard.h"
#include "DropDownHarness.h"
#include "RecordingPrompt.h"
#include "SpellCheckDialog.h"
#include "UiTestApp.h"
#include "vuxCLOBEdit.h"
#include "vuxEditsSource.h"
#include "vuxSpellChecker.h"

namespace vux {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Where and how big the drop-down is placed relative to the opener, and a point inside `other_`
// that lies outside the drop-down.
constexpr TPoint kDropAt{30, 40};
constexpr TSize kDropSize{560, 300};
constexpr TPoint kOutside{600, 80};
const AnsiString kText = "The first line\r\nand the second";

// Real key events have to go to the inner QPlainTextEdit, not to the editor control that wraps it.
QPlainTextEdit* TextArea(TvuxCLOBEditForm& form) { return form.Editor()->findChild<QPlainTextEdit*>(); }

class CLOBEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureUiApp();
        opener_ = std::make_unique<TCountingWindow>(Bounds(20, 20, 500, 400), Bounds(400, 350, 80, 30));
        other_ = std::make_unique<TCountingWindow>(Bounds(560, 40, 200, 200), Bounds(20, 20, 80, 30));
        // The process id keeps parallel runs from sharing one word list; removing the file first
        // means words added by an earlier run cannot make a word known.
        personal_ = fs::temp_directory_path() / ("vux-clob-" + std::to_string(::getpid()) + ".txt");
        fs::remove(personal_);
    }
    void TearDown() override { fs::remove(personal_); }

    // The editor as the cell editor opens it: the field's text in, the accept handler taking
    // the lines out and closing the form.
    QPointer<TvuxCLOBEditForm> NewEditor() {
        // The QPointer turns null once the form is deleted, which is how the tests check that
        // closing also destroys it.
        QPointer<TvuxCLOBEditForm> form = new TvuxCLOBEditForm(&EnsureUiApp());
        form->SetLines(TStringList(kText));
        // Captures the QPointer by value, so the handler still refers to this form after NewEditor
        // returns.
        form->AcceptEdits()->SetOnClick([this, form](TObject*) {
            result_ = form->Lines().Text();
            form->Close();
        });
        return form;
    }

    TDropResult DropEditor(TvuxCLOBEditForm* form, const std::function<void()>& inLoop) {
        // Runs inLoop inside the drop-down's own loop and returns once the drop-down has ended.
        return Drop(form, opener_->form.get(), inLoop, kDropAt, kDropSize);
    }

    std::unique_ptr<TvuxSpellChecker> NewChecker(const std::string& dictionaryFile) {
        auto checker = std::make_unique<TvuxSpellChecker>(nullptr);
        // Only the .dic path varies, so a test can point it at a file that does not exist; added
        // words go to personal_.
        checker->SetDictionary(std::make_unique<TSpellingDictionary>("/usr/share/hunspell/en_GB.aff", dictionaryFile,
                                                                     personal_.string()));
        return checker;
    }

    std::unique_ptr<TCountingWindow> opener_, other_;
    fs::path personal_;
    AnsiString result_ = "unchanged";
};

TEST_F(CLOBEditTest, TheTemplateHasItsSizeItsButtonsAndTheEditorsColour) {
    TvuxCLOBEditForm form(nullptr);
    EXPECT_EQ(form.Width(), 963);
    EXPECT_EQ(form.Height(), 527);
    EXPECT_EQ(form.AcceptEdits()->PredefinedGlyph(), pgTick);
    EXPECT_EQ(form.ForgetIt()->PredefinedGlyph(), pgCross);
    EXPECT_EQ(form.ForgetIt()->ModalResult(), mrCancel);
    EXPECT_EQ(form.Panel1()->Color(), form.Editor()->Color());
    EXPECT_EQ(form.Panel2()->Color(), form.Editor()->Color());
    EXPECT_EQ(form.Panel2()->Height(), 30);
    EXPECT_FALSE(form.DoSpellCheck()->Visible());
    EXPECT_EQ(form.AcceptEdits()->Left(), 0);
}

TEST_F(CLOBEditTest, TypedCharactersFollowTheCharacterCaseButPastedTextDoesNot) {
    struct TCase {
        TEditCharCase charCase;
        const char* typed;
        const char* shown;
    };
    // In each case the typed text follows the case setting, while the pasted "xyZ" keeps its mixed
    // case.
    const TCase cases[] = {{ecUpperCase, "abc", "ABCxyZ"}, {ecLowerCase, "ABC", "abcxyZ"}, {ecNormal, "aBc", "aBcxyZ"}};
    for (const TCase& test : cases) {
        TvuxCLOBEditForm form(nullptr);
        form.SetCharCase(test.charCase);
        QTest::keyClicks(TextArea(form), test.typed);
        Clipboard().SetAsText("xyZ");
        form.Editor()->PasteFromClipboard();
        EXPECT_EQ(form.Editor()->Text(), test.shown) << test.charCase;
    }
}

TEST_F(CLOBEditTest, AcceptingHandsTheEditedTextToTheOpener) {
    QPointer<TvuxCLOBEditForm> form = NewEditor();
    const TDropResult result = DropEditor(form, [&] {
        form->Editor()->SetSelStart(0);
        // The caret is at the start, so "New. " goes before the first line.
        QTest::keyClicks(TextArea(*form), "New. ");
        QTest::mouseClick(form->AcceptEdits(), Qt::LeftButton);
    });
    EXPECT_FALSE(result.wentOn);
    // Lines().Text() ends every line, the last one included, with CRLF.
    EXPECT_EQ(result_, "New. The first line\r\nand the second\r\n");
    // Lets the pending deletion run before the form is checked.
    Settle();
    EXPECT_TRUE(form.isNull());
}

TEST_F(CLOBEditTest, CancellingInAnyWayLeavesTheOpenersTextAsItWas) {
    const std::vector<std::pair<const char*, std::function<void(TvuxCLOBEditForm&)>>> ways = {
        {"cross", [](TvuxCLOBEditForm& form) { QTest::mouseClick(form.ForgetIt(), Qt::LeftButton); }},
        {"Escape", [](TvuxCLOBEditForm& form) { PressEscape(&form); }},
        {"click outside", [this](TvuxCLOBEditForm&) { ClickAt(other_->form.get(), kOutside); }},
    };
    for (const auto& [name, cancel] : ways) {
        QPointer<TvuxCLOBEditForm> form = NewEditor();
        // The init-capture copies `cancel`, since a structured binding cannot itself be captured
        // before C++20.
        const TDropResult result = DropEditor(form, [&, cancel = cancel] {
            ClickInside(form);
            QTest::keyClicks(TextArea(*form), "changed ");
            cancel(*form);
        });
        EXPECT_FALSE(result.wentOn) << name;
        // Text typed before cancelling never reaches result_.
        EXPECT_EQ(result_, "unchanged") << name;
        Settle();
        EXPECT_TRUE(form.isNull()) << name;
    }
}

TEST_F(CLOBEditTest, AMissingDictionaryDisablesTheSpellCheckButtonWithItsReason) {
    auto checker = NewChecker("/nonexistent/xx_XX.dic");
    TvuxCLOBEditForm form(nullptr);
    form.SetSpellChecker(checker.get());
    // The button shows but stays disabled; its hint gives the missing file as the reason.
    EXPECT_TRUE(form.DoSpellCheck()->Visible());
    EXPECT_FALSE(form.DoSpellCheck()->Enabled());
    EXPECT_EQ(form.DoSpellCheck()->Left() + form.DoSpellCheck()->Width(), form.Panel2()->Width());
    EXPECT_EQ(form.DoSpellCheck()->Hint(), "Spell checking is not available: the dictionary file /nonexistent/xx_XX.dic "
                                           "is missing (the package hunspell-en-gb installs it).");
    // Destroying the checker clears the form's pointer to it and hides the button again.
    checker.reset();
    EXPECT_EQ(form.SpellChecker(), nullptr);
    EXPECT_FALSE(form.DoSpellCheck()->Visible());
}

TEST_F(CLOBEditTest, TheSpellCheckCorrectsTheTextInPlaceWhileTheEditorStaysOpen) {
    TScopedPrompt prompt;
    auto checker = NewChecker("/usr/share/hunspell/en_GB.dic");
    QPointer<TvuxCLOBEditForm> form = NewEditor();
    form->SetLines(TStringList("A sentense with teh word\r\nVuxlander and teh end."));
    form->SetSpellChecker(checker.get());
    EXPECT_EQ(form->DoSpellCheck()->Hint(), "Spellcheck");
    std::vector<AnsiString> words;
    AnsiString firstOffered;
    bool openAfterCheck = false;
    const TDropResult result = DropEditor(form, [&] {
        ClickInside(form);
        // Queued before the click, so it runs inside the modal dialog's loop once the dialog is
        // up.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TSpellCheckDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            words.push_back(dialog->Word());
            firstOffered = dialog->ChangeTo()->Text();
            QTest::mouseClick(dialog->Button(saChange), Qt::LeftButton); // sentense -> sentence
            words.push_back(dialog->Word());
            // Change all replaces both "teh"; the next word the dialog offers is the unknown
            // "Vuxlander", which Add then saves to the personal list.
            QTest::mouseClick(dialog->Button(saChangeAll), Qt::LeftButton); // both teh -> the
            words.push_back(dialog->Word());
            QTest::mouseClick(dialog->Button(saAdd), Qt::LeftButton);
            // The last answer reached the end of the text.
            EXPECT_EQ(dialog->ModalResult(), mrOk);
            // If the dialog has not ended, cancelling it keeps a failed expectation from leaving
            // the test stuck in its loop.
            if (dialog->ModalResult() == mrNone) dialog->SetModalResult(mrCancel);
        });
        QTest::mouseClick(form->DoSpellCheck(), Qt::LeftButton);
        // The dialog's clicks did not end the drop-down.
        openAfterCheck = form->isVisible();
        QTest::mouseClick(form->AcceptEdits(), Qt::LeftButton);
    });
    EXPECT_FALSE(result.wentOn);
    EXPECT_TRUE(openAfterCheck);
    EXPECT_EQ(words, (std::vector<AnsiString>{"sentense", "teh", "Vuxlander"}));
    EXPECT_EQ(firstOffered, "sentence");
    EXPECT_EQ(result_, "A sentence with the word\r\nVuxlander and the end.\r\n");
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"The spelling check is complete."});
    // The next run knows the added word.
    EXPECT_TRUE(NewChecker("/usr/share/hunspell/en_GB.dic")->Dictionary().IsKnown("Vuxlander"));
}

// A personal word list that cannot be written: adding a word shows why and the check goes on;
// the editor stays open with the text the user edited.
TEST_F(CLOBEditTest, AWordThatCannotBeSavedIsReportedAndTheEditorKeepsItsText) {
    TScopedPrompt prompt;
    // A file where the list's folder should be: the list cannot be written, even by root.
    const fs::path blocker = personal_;
    { std::ofstream(blocker) << "not a folder"; }
    // A regular file sits where the list's folder would be, so the list cannot be created or
    // written.
    personal_ = blocker / "words.txt";
    auto checker = NewChecker("/usr/share/hunspell/en_GB.dic");
    QPointer<TvuxCLOBEditForm> form = NewEditor();
    form->SetLines(TStringList("Vuxlander and teh end."));
    form->SetSpellChecker(checker.get());
    std::vector<AnsiString> words;
    bool openAfterCheck = false;
    const TDropResult result = DropEditor(form, [&] {
        ClickInside(form);
        QTest::keyClick(TextArea(*form), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(TextArea(*form), "Edited: ");
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TSpellCheckDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            words.push_back(dialog->Word());
            QTest::mouseClick(dialog->Button(saAdd), Qt::LeftButton);
            words.push_back(dialog->Word());
            QTest::mouseClick(dialog->Button(saClose), Qt::LeftButton);
            if (dialog->ModalResult() == mrNone) dialog->SetModalResult(mrCancel);
        });
        QTest::mouseClick(form->DoSpellCheck(), Qt::LeftButton);
        // The user goes on once the drop-down's loop has run again.
        QTimer::singleShot(0, [&] {
            openAfterCheck = form && form->isVisible();
            if (openAfterCheck) QTest::mouseClick(form->AcceptEdits(), Qt::LeftButton);
        });
    });
    // Put back so TearDown removes the blocking file.
    personal_ = blocker;
    EXPECT_FALSE(result.wentOn);
    EXPECT_TRUE(openAfterCheck);
    EXPECT_EQ(words, (std::vector<AnsiString>{"Vuxlander", "teh"}));
    // The check was closed at "teh", so it stays, while the typed "Edited: " is kept.
    EXPECT_EQ(result_, "Edited: Vuxlander and teh end.\r\n");
    ASSERT_EQ(prompt->shown.size(), 1u);
    // The only message is the save error; closing early shows no completion message.
    EXPECT_NE(prompt->shown[0].text.find("Cannot save the personal word list"), std::string::npos);
}

} // namespace
} // namespace vux
