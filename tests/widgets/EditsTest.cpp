/*
 * Tests for TvuxEdit and TvuxMemo: colours while focused, the border drawn under the pointer, key
 * handling, trimming, pasting, mouse events, alignment and memo lines. Each test gets a lime form
 * holding an edit, a memo and a second edit, with focus moved to the second edit so the others
 * start unfocused. Input goes to the Qt text widget each box exposes as its focus proxy, and drawn
 * results are checked by grabbing the box and reading its pixels. TearDown moves the pointer off
 * every box and clears the clipboard, so no hover or paste state reaches the next test.
 */
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Forms.h"
#include "UiTestApp.h"
#include "vuxEditsSource.h"

namespace vux {
namespace {

constexpr TColor kFormColour = clLime;

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetColor(kFormColour);
        form->SetBounds(0, 0, 300, 200);
        edit = new TvuxEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(20, 20, 121, 19);
        memo = new TvuxMemo(form.get());
        memo->SetParent(form.get());
        memo->SetBounds(20, 60, 185, 89);
        other = new TvuxEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(160, 20, 100, 19);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The window gave its first box the focus; the tests start from the last one.
        ASSERT_TRUE(edit->Focused());
        // The focused box shows its ColorEditing value, 0x97FFFFu, as its colour.
        ASSERT_EQ(edit->Color(), 0x97FFFFu);
        Focus(*other);
    }
    void TearDown() override {
        PointAt(nullptr);
        QApplication::clipboard()->clear();
    }

    static TColor At(TControl& control, int x, int y) { return test::PixelAt(test::Grab(control), x, y); }
    // The pointer moved onto a control (or, with nullptr, to an empty part of the form).
    void PointAt(TControl* control) {
        // (290, 190) is near the corner of the 300 x 200 form and outside every box: the edit ends
        // at x 141, the memo at y 149 and the other edit at x 260.
        const QPoint to = control ? control->mapTo(form.get(), QPoint(5, 5)) : QPoint(290, 190);
        QTest::mouseMove(form.get(), to);
        QApplication::processEvents();
    }
    void Focus(TControl& control) {
        control.SetFocus();
        QApplication::processEvents();
    }
    // Qt's own text box inside a box, where keys and clicks land.
    static QWidget* Inner(TControl& box) { return box.focusProxy(); }
    // keyClicks sends each character as its own press and release, so OnChange fires once per
    // character.
    void Type(TControl& box, const char* text) { QTest::keyClicks(Inner(box), text); }
    void Key(TControl& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Inner(box), key, modifiers);
    }

    std::unique_ptr<TForm> form;
    TvuxEdit* edit = nullptr;
    TvuxMemo* memo = nullptr;
    TvuxEdit* other = nullptr;
};

TEST_F(EditTest, StartsFlatWithSilverBorderAndWindowColour) {
    EXPECT_EQ(edit->Height(), 19);
    EXPECT_EQ(edit->BorderColor(), clSilver);
    EXPECT_EQ(edit->BorderColorHot(), clBlack);
    EXPECT_EQ(edit->ColorEditing(), 0x97FFFFu);
    EXPECT_FALSE(edit->TrimOnExit());
    EXPECT_EQ(edit->Alignment(), taLeftJustify);
    // Rows 0 and 18 are the top and bottom border of the 19-pixel box, and row 9 lies inside it. x
    // 184 is the memo's right border column for its width of 185.
    EXPECT_EQ(At(*edit, 0, 0), clSilver);
    EXPECT_EQ(At(*edit, 60, 18), clSilver);
    EXPECT_EQ(At(*edit, 60, 9), ColorToRGB(clWindow));
    EXPECT_EQ(At(*memo, 184, 40), clSilver);
}

TEST_F(EditTest, FocusedBoxTakesColorEditingAndGivesItBack) {
    // Both box kinds share TvuxFlatEdit, so one loop checks both.
    for (TvuxFlatEdit* box : std::vector<TvuxFlatEdit*>{edit, memo}) {
        // The box gets its own unfocused colour, so the test can see that colour restored.
        box->SetColor(clCream);
        Focus(*box);
        EXPECT_TRUE(box->Focused());
        EXPECT_EQ(box->Color(), 0x97FFFFu);
        EXPECT_EQ(At(*box, 60, 9), 0x97FFFFu);
        Focus(*other);
        EXPECT_EQ(box->Color(), clCream);
        EXPECT_EQ(At(*box, 60, 9), clCream);
    }
}

TEST_F(EditTest, ReadOnlyBoxKeepsItsColourWhenFocused) {
    edit->SetReadOnly(true);
    Focus(*edit);
    EXPECT_TRUE(edit->Focused());
    // A read-only box keeps its own colour, here clWindow, and does not take the editing colour.
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_EQ(At(*edit, 60, 9), ColorToRGB(clWindow));
}

TEST_F(EditTest, BorderLightsUpUnderThePointerOnlyWhenFlatAndEnabled) {
    PointAt(edit);
    EXPECT_TRUE(edit->Hot());
    // The hot border is drawn in BorderColorHot, which is clBlack by default.
    EXPECT_EQ(At(*edit, 0, 0), clBlack);
    PointAt(nullptr);
    EXPECT_FALSE(edit->Hot());
    EXPECT_EQ(At(*edit, 0, 0), clSilver);

    // With Ctl3D the box is not flat, so the pointer does not light it and the corner shows the 3D
    // shadow colour.
    edit->SetCtl3D(true);
    PointAt(edit);
    EXPECT_FALSE(edit->Hot());
    EXPECT_EQ(At(*edit, 0, 0), ColorToRGB(clBtnShadow));
    PointAt(nullptr);

    edit->SetCtl3D(false);
    edit->SetEnabled(false);
    PointAt(edit);
    // A disabled flat box ignores the pointer as well.
    EXPECT_FALSE(edit->Hot());
}

TEST_F(EditTest, BorderColorNoneTakesTheBoxColour) {
    edit->SetColor(clCream);
    edit->SetBorderColor(clNone);
    // With clNone the border takes the box colour, and takes the editing colour once the box is
    // focused.
    EXPECT_EQ(At(*edit, 0, 0), clCream);
    Focus(*edit);
    EXPECT_EQ(At(*edit, 0, 0), 0x97FFFFu);
}

TEST_F(EditTest, FocusLeavingClearsTheHotFlag) {
    PointAt(edit);
    Focus(*edit);
    // Focusing keeps the hot flag while the pointer stays over the box.
    ASSERT_TRUE(edit->Hot());
    Focus(*other);
    // Losing focus clears the flag, though the pointer has not moved.
    EXPECT_FALSE(edit->Hot());
}

TEST_F(EditTest, TypedTextIsTheBoxTextAndRaisesOnChange) {
    int changes = 0;
    edit->SetOnChange([&](TObject*) { ++changes; });
    Focus(*edit);
    Type(*edit, "abc");
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_EQ(changes, 3);
    Key(*edit, Qt::Key_Left);
    Key(*edit, Qt::Key_Left, Qt::ShiftModifier);
    // From the caret at 3, Left moves to 2 and Shift+Left selects back to 1: start 1, length 1.
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 1);
    EXPECT_EQ(edit->SelText(), "b");
    Type(*edit, "X");
    // Typing replaces the selection.
    EXPECT_EQ(edit->Text(), "aXc");
    Key(*edit, Qt::Key_Z, Qt::ControlModifier);
    // A single Ctrl+Z undoes the whole replacement.
    EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(EditTest, CtrlAAndCtrlDSelectAndClearWithoutReachingKeyHandlers) {
    std::vector<TKey> keysSeen;
    for (TvuxFlatEdit* box : std::vector<TvuxFlatEdit*>{edit, memo}) {
        keysSeen.clear();
        box->SetOnKeyDown([&](TObject*, TKey& key, TShiftState) {
            // Pressing Ctrl itself reaches the handler, so VK_CONTROL is left out; the A and D
            // keys must not appear.
            if (key != VK_CONTROL) keysSeen.push_back(key);
        });
        box->SetText("some text");
        Focus(*box);
        box->SetSelStart(2);
        Key(*box, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A selects all 9 characters, though the caret was at 2.
        EXPECT_EQ(box->SelLength(), 9);
        Key(*box, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(box->Text(), "");
        EXPECT_TRUE(keysSeen.empty());
        // The clearing done by Ctrl+D can be undone.
        ASSERT_TRUE(box->CanUndo());
        box->Undo();
        EXPECT_EQ(box->Text(), "some text");
    }
}

TEST_F(EditTest, CtrlDLeavesAReadOnlyBoxAlone) {
    edit->SetText("kept");
    edit->SetReadOnly(true);
    Focus(*edit);
    Key(*edit, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "kept");
}

TEST_F(EditTest, KeyHandlersCanConsumeOrReplaceKeys) {
    edit->SetOnKeyPress([](TObject*, char& key) {
        // Setting the key to 0 drops the character, and changing it types the new one, so "axb"
        // becomes "Ab".
        if (key == 'x') key = 0;
        if (key == 'a') key = 'A';
    });
    int returns = 0;
    edit->SetOnKeyDown([&](TObject*, TKey& key, TShiftState) {
        if (key == VK_RETURN) ++returns;
    });
    Focus(*edit);
    Type(*edit, "axb");
    EXPECT_EQ(edit->Text(), "Ab");
    Key(*edit, Qt::Key_Return);
    EXPECT_EQ(returns, 1); // once, not again through the box around the text box
}

TEST_F(EditTest, TrimOnExitDropsTrailingSpacesWhenThePointerLeavesWhileFocused) {
    edit->SetTrimOnExit(true);
    Focus(*edit);
    Type(*edit, "name  ");
    // Moving the pointer onto the box and off again while it has focus triggers the trim, and the
    // focus stays.
    PointAt(edit);
    PointAt(nullptr);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->Text(), "name");
    // The caret goes to the end of the trimmed text, position 4.
    EXPECT_EQ(edit->SelStart(), 4);
    EXPECT_TRUE(edit->CanUndo());

    Type(*edit, " ");
    // Leaving by focus trims as well.
    Focus(*other);
    EXPECT_EQ(edit->Text(), "name");

    edit->SetTrimOnExit(false);
    edit->SetText("keep  ");
    PointAt(edit);
    PointAt(nullptr);
    // With trimming off, pointer moves change nothing.
    EXPECT_EQ(edit->Text(), "keep  ");
}

TEST_F(EditTest, PastingCleansTheClipboardText) {
    // "ab", a line break, "c", e acute, euro, pound, a tab, "d".
    QApplication::clipboard()->setText(QString::fromUtf8("ab\r\nc\u00e9\u20ac\u00a3\td\u4e2d"));
    Focus(*edit);
    Key(*edit, Qt::Key_V, Qt::ControlModifier);
    // Ctrl+V drops the line break, the tab and the characters the cleaning rejects, and puts the
    // rest into the box.
    EXPECT_EQ(edit->Text(), "abc\x80\xA3" "d");
    // The clipboard is rewritten with the cleaned text too.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("abc\u20ac\u00a3d"));

    edit->Clear();
    QApplication::clipboard()->setText("x\ny");
    // PasteFromClipboard applies the same cleaning as Ctrl+V, so the line break goes.
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), "xy");

    // The memo takes text as it comes.
    QApplication::clipboard()->setText("one\ntwo");
    Focus(*memo);
    Key(*memo, Qt::Key_V, Qt::ControlModifier);
    // The memo keeps the line break and stores it as CR LF.
    EXPECT_EQ(memo->Text(), "one\r\ntwo");
}

TEST(EditPasteTest, CleaningKeepsPrintableAsciiAndEightSymbols) {
    AnsiString all;
    // Every byte value except 0, in ascending order.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    AnsiString expected;
    for (int c = 32; c <= 126; ++c) expected += static_cast<char>(c);
    const AnsiString cleaned = TvuxEdit::CleanPastedText(all);
    // The result is the 95 printable ASCII characters 32 to 126, followed by eight bytes above
    // 127, in the ascending order they had in the input.
    ASSERT_EQ(cleaned.size(), expected.size() + 8);
    EXPECT_EQ(cleaned.substr(0, expected.size()), expected);
    EXPECT_EQ(cleaned.substr(expected.size()), "\x80\x99\xA3\xA5\xA9\xAB\xAE\xBB");
}

TEST_F(EditTest, RightClickRaisesOnRightClickAndShowsOnlyTheAssignedMenu) {
    int rightClicks = 0, mouseDowns = 0;
    edit->SetOnRightClick([&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        ++rightClicks;
    });
    edit->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseDowns; });
    edit->SetText("abcdef");
    Focus(*edit);
    edit->SetSelStart(1);
    // (60, 8) lies on the text inside the 121 x 19 box.
    QTest::mouseClick(Inner(*edit), Qt::RightButton, Qt::NoModifier, QPoint(60, 8));
    QApplication::processEvents();
    EXPECT_EQ(rightClicks, 1);
    // The right press raises OnRightClick instead of OnMouseDown.
    EXPECT_EQ(mouseDowns, 0);
    EXPECT_EQ(edit->SelStart(), 1); // the press did not move the caret
    // With no PopupMenu assigned, no menu opens.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    TPopupMenu menu(nullptr);
    menu.Items().Add("Item");
    edit->SetPopupMenu(&menu);
    QTest::mouseClick(Inner(*edit), Qt::RightButton, Qt::NoModifier, QPoint(60, 8));
    QApplication::processEvents();
    EXPECT_TRUE(menu.IsShowing());
    menu.CloseMenu();
}

TEST_F(EditTest, LeftClickRaisesMouseDownAndClickAndPlacesTheCaret) {
    int downs = 0, clicks = 0;
    edit->SetOnMouseDown([&](TObject*, TMouseButton button, TShiftState, int x, int) {
        EXPECT_EQ(button, mbLeft);
        EXPECT_EQ(x, 3); // box coordinates: the text box starts inside the border
        ++downs;
    });
    edit->SetOnClick([&](TObject*) { ++clicks; });
    edit->SetText("abcdef");
    // x 2 in the text widget is x 3 in box coordinates, so the widget starts one pixel in from the
    // box edge.
    QTest::mouseClick(Inner(*edit), Qt::LeftButton, Qt::NoModifier, QPoint(2, 8));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(edit->Focused());
    // A click left of the first character puts the caret at 0.
    EXPECT_EQ(edit->SelStart(), 0);
}

TEST_F(EditTest, LongTextIsKeptWhole) {
    const AnsiString text(100000, 'q');
    edit->SetText(text);
    // No length limit applies by default: 100000 characters survive both SetText and typing.
    EXPECT_EQ(edit->Text().size(), text.size());
    Focus(*edit);
    Key(*edit, Qt::Key_End);
    Type(*edit, "z");
    EXPECT_EQ(edit->Text().size(), text.size() + 1);
    edit->SetMaxLength(5);
    edit->SetText("123456789");
    // MaxLength also cuts text given to SetText, here to 5 characters.
    EXPECT_EQ(edit->Text(), "12345");
}

TEST_F(EditTest, InputMethodsCommitText) {
    Focus(*edit);
    // A preedit string alone does not change the text.
    QInputMethodEvent composing(QStringLiteral("e"), {});
    QApplication::sendEvent(Inner(*edit), &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\u00e9"));
    QApplication::sendEvent(Inner(*edit), &commit);
    // Only the committed string becomes the box's text, stored in the box's single-byte encoding.
    EXPECT_EQ(edit->Text(), "\xE9");
}

TEST_F(EditTest, AlignmentPlacesTheText) {
    // Without antialiasing, glyph edges differ sharply from the background, so the first differing
    // pixel marks the ink.
    edit->Font().SetQuality(fqNonAntialiased);
    edit->SetText("iii");
    auto inkLeft = [&] {
        const QImage image = test::Grab(*edit);
        // Pixel (1, 1) is just inside the border and is taken as the background.
        const TColor background = test::PixelAt(image, 1, 1);
        // Scans columns from the left, skipping the outer column and two rows at the top and
        // bottom so the border is not mistaken for ink. Returns -1 if no ink is found.
        for (int x = 1; x < image.width() - 1; ++x)
            for (int y = 2; y < image.height() - 2; ++y)
                if (test::PixelAt(image, x, y) != background) return x;
        return -1;
    };
    const int left = inkLeft();
    edit->SetAlignment(taRightJustify);
    const int right = inkLeft();
    edit->SetAlignment(taCenter);
    const int centre = inkLeft();
    // In the 121-pixel box, left-aligned ink starts before x 8, right-aligned ink after x 100, and
    // centred ink more than 30 pixels from each of those.
    EXPECT_LT(left, 8);
    EXPECT_GT(right, 100);
    EXPECT_GT(centre, left + 30);
    EXPECT_LT(centre, right - 30);
}

TEST_F(EditTest, MemoKeepsLinesAndTakesEnterAsALineBreak) {
    memo->SetText("first\r\nsecond\rthird\nfourth");
    // CR, LF and CR LF endings all become CR LF.
    EXPECT_EQ(memo->Text(), "first\r\nsecond\r\nthird\r\nfourth");
    EXPECT_EQ(memo->Lines().Count(), 4);
    EXPECT_EQ(memo->Lines()[3], "fourth");
    Focus(*memo);
    Key(*memo, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End moves to the end of the last line, and Return starts a fifth line.
    Key(*memo, Qt::Key_Return);
    Type(*memo, "fifth");
    EXPECT_EQ(memo->Lines().Count(), 5);
    memo->SetSelStart(0);
    memo->SetSelLength(12);
    // SelLength counts a line break as one position, so 12 positions cover the 13 bytes of
    // "first", CR LF and "second".
    EXPECT_EQ(memo->SelText(), "first\r\nsecond");

    TStringList lines;
    lines.Add("a");
    lines.Add("b");
    memo->SetLines(lines);
    // SetLines joins the lines with CR LF and adds no break after the last one.
    EXPECT_EQ(memo->Text(), "a\r\nb");
}

TEST_F(EditTest, FreedPopupMenuIsForgotten) {
    auto* menu = new TPopupMenu(nullptr);
    edit->SetPopupMenu(menu);
    delete menu;
    // Freeing the menu clears the box's reference to it.
    EXPECT_EQ(edit->PopupMenu(), nullptr);
}

} // namespace
} // namespace vux
