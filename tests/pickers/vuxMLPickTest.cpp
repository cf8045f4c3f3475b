/*
 * Drives TvuxMLPickForm and TvuxPickListLauncher with real Qt key and mouse input, then checks
 * what they show and what they hand back. MLPickFormTest opens a form as a plain window and
 * collects each caption, path and tag given to its result handler. It finds rows by caption and
 * grabs the grid to test pixel colours. PickListLauncherTest lets the launcher drop its own form,
 * which runs its own loop. Each action on that form is therefore queued on a zero timer before
 * Popup is called, and a one-second guard closes any form left open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Desktop.h"
#include "DropDownHarness.h"
#include "Input.h"
#include "PickerProbe.h"
#include "vuxMLPick.h"

namespace vux {
namespace {

const AnsiString kNot(1, kNotSign);
// Colour the tests look for where a ticked leaf's box is drawn in column 0.
constexpr TColor kTickBox = 0x00A6FFFF;
constexpr TColor kNavy = 0x800000; // the glyphs' arrows

TStringList Lines(std::initializer_list<AnsiString> lines) {
    TStringList list;
    for (const AnsiString& line : lines) list.Add(line);
    return list;
}

// One delivered result. The defaulted == lets EXPECT_EQ compare whole vectors of results.
struct TResult {
    AnsiString caption, path;
    int tag;
    bool operator==(const TResult&) const = default;
};

// Lets gtest print a TResult when a comparison fails.
std::ostream& operator<<(std::ostream& out, const TResult& r) {
    return out << "(" << r.caption << ", " << r.path << ", " << r.tag << ")";
}

// Centre of a cell, by integer division; clicks aimed here land inside the cell whatever its size.
QPoint Middle(const TRect& rect) { return QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2); }

// Scans the rect as half-open, with Right and Bottom excluded, and stops at the first pixel of the
// colour.
bool AnyPixel(const QImage& image, const TRect& rect, TColor colour) {
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            if (test::PixelAt(image, x, y) == colour) return true;
    return false;
}

// A pick form shown as a plain window (it hides when it closes), with the results it delivers.
class MLPickFormTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureUiApp(); }

    // The handler and the hide-on-close rule are set before Setup, so nothing the form delivers is
    // missed. The pointer is placed at (100, 100) first because Setup positions the form from the
    // pointer, as the placement test shows. A non-antialiased font keeps caption pixels exactly
    // black or grey for the colour checks. processEvents lets showing and the first paint finish
    // before the test acts.
    void Open(const TStringList& lines, bool allowTicking = false, TImageList* images = nullptr) {
        form = std::make_unique<TvuxMLPickForm>(nullptr);
        form->SetWantOnClose(caHide);
        form->SetResultHandler([this](const AnsiString& caption, const AnsiString& path, int tag) {
            results.push_back({caption, path, tag});
        });
        form->Selections->Font().SetQuality(fqNonAntialiased);
        SetMouseCursorPos({100, 100});
        form->Setup(lines, images, allowTicking);
        form->Show();
        QApplication::processEvents();
    }

    TCustomGrid& Grid() { return *form->Selections; }
    // The captions of the rows on show.
    std::vector<AnsiString> Captions() {
        // Starts after the fixed rows, so the header is skipped; rows without a record are left
        // out.
        std::vector<AnsiString> captions;
        for (int row = Grid().FixedRows(); row < Grid().RowCount(); ++row)
            if (const TvuxPickRecord* record = form->RowRecord(row)) captions.push_back(record->Caption);
        return captions;
    }
    int RowOf(const AnsiString& caption) {
        // Searches every row, fixed ones too. A missing caption records a failure and gives -1, so
        // the test can go on.
        for (int row = 0; row < Grid().RowCount(); ++row)
            if (const TvuxPickRecord* record = form->RowRecord(row); record && record->Caption == caption) return row;
        ADD_FAILURE() << caption << " is not on show";
        return -1;
    }
    void Key(Qt::Key key) { QTest::keyClick(&Grid(), key); }
    void Click(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&Grid(), button, Qt::NoModifier, Middle(Grid().CellRect(col, row)));
    }
    TRect CellRect(int col, const AnsiString& caption) { return Grid().CellRect(col, RowOf(caption)); }

    std::unique_ptr<TvuxMLPickForm> form;
    std::vector<TResult> results;
};

// A holds A1 and A2 (tag 7), A2 holds A2a (tag 8), and B is a top-level leaf with tag 3.
const TStringList kTree = Lines({"A", kNot + "A1", kNot + "A2~7", kNot + kNot + "A2a~8", "B~3"});

TEST_F(MLPickFormTest, EnterOpensALevelInPlaceAndEachWayUpReturnsToTheLevelAbove) {
    Open(kTree);
    EXPECT_EQ(Grid().FixedRows(), 1); // a header, as the tree has levels
    EXPECT_EQ(Captions(), (std::vector<AnsiString>{"A", "B"}));
    EXPECT_EQ(form->CurrentPath(), "");

    struct TWayUp {
        const char* name;
        std::function<void()> act;
    };
    // Three ways up: the left arrow, a right click on the first item row, and a left click on the
    // header cell.
    const TWayUp ways[] = {
        {"left arrow", [&] { Key(Qt::Key_Left); }},
        {"right click", [&] { Click(1, Grid().FixedRows(), Qt::RightButton); }},
        {"header click", [&] { Click(1, 0); }},
    };
    for (const TWayUp& way : ways) {
        SCOPED_TRACE(way.name);
        // Home puts each pass back on A at the top level, whatever the previous pass left.
        Key(Qt::Key_Home);
        Key(Qt::Key_Return); // on A
        EXPECT_EQ(form->CurrentPath(), "A");
        EXPECT_EQ(Captions(), (std::vector<AnsiString>{"A1", "A2"}));
        Key(Qt::Key_Down);
        Key(Qt::Key_Return); // on A2
        EXPECT_EQ(form->CurrentPath(), "A\\A2");
        EXPECT_EQ(Captions(), (std::vector<AnsiString>{"A2a"}));
        way.act();
        EXPECT_EQ(form->CurrentPath(), "A");
        way.act();
        EXPECT_EQ(form->CurrentPath(), "");
        EXPECT_EQ(Captions(), (std::vector<AnsiString>{"A", "B"}));
        way.act(); // nothing above the top level
        EXPECT_EQ(form->CurrentPath(), "");
    }
    // Opening levels and going up hand over nothing and leave the form shown.
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MLPickFormTest, KeyboardAloneChoosesALeafAndHandsOverCaptionPathAndTag) {
    Open(kTree);
    // Return opens A. End moves to A2, Right opens A2's level, and Return chooses A2a, giving path
    // "A\\A2" and tag 8.
    Key(Qt::Key_Return); // the cursor starts on the first item: A
    Key(Qt::Key_End);
    Key(Qt::Key_Right); // A2 has a level of its own
    Key(Qt::Key_Return);
    EXPECT_EQ(results, (std::vector<TResult>{{"A2a", "A\\A2", 8}}));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MLPickFormTest, MouseAloneChoosesALeafAndTheHotRowFollowsThePointer) {
    Open(kTree);
    // Moving the pointer alone makes B the hot row, without any click.
    QTest::mouseMove(&Grid(), Middle(CellRect(1, "B")));
    EXPECT_EQ(form->HotRow(), RowOf("B"));
    Click(1, RowOf("A"));
    Click(1, RowOf("A1"));
    // A1 has no "~" part, so its tag is 0. The click was on the caption column, so it is not a
    // tick click.
    EXPECT_EQ(results, (std::vector<TResult>{{"A1", "A", 0}}));
    EXPECT_FALSE(form->TickClick());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MLPickFormTest, EnterGoesToTheHotRowFirstAndTypedLettersSearchDownwards) {
    Open(Lines({"Apple", "Banana", "Cherry", "Avocado", "Blueberry"}));
    EXPECT_EQ(Grid().FixedRows(), 0); // one level: no header
    // 'b' jumps to Banana, then 'a' to Avocado below it.
    QTest::keyClick(&Grid(), 'b');
    EXPECT_EQ(Grid().Row(), RowOf("Banana"));
    QTest::keyClick(&Grid(), 'a'); // only rows below the cursor are searched
    EXPECT_EQ(Grid().Row(), RowOf("Avocado"));
    QTest::keyClick(&Grid(), 'c'); // Cherry lies above
    EXPECT_EQ(Grid().Row(), RowOf("Avocado"));
    // Return chooses the hot row under the pointer, Cherry, not Avocado where the cursor stands.
    QTest::mouseMove(&Grid(), Middle(CellRect(1, "Cherry")));
    Key(Qt::Key_Return);
    EXPECT_EQ(results, (std::vector<TResult>{{"Cherry", "", 0}}));
}

TEST_F(MLPickFormTest, DisabledItemsAreGreyAndCannotBeChosenHiddenItemsAreNotShown) {
    // "X" is disabled and ticked, "Secret" and the empty line are hidden, and "Dim" is disabled
    // with a child.
    Open(Lines({"Open", "X~5,2,dc", "Secret~1,-1,h", "", "Dim~0,-1,d", kNot + "Under dim", "Last"}));
    EXPECT_EQ(Captions(), (std::vector<AnsiString>{"Open", "X", "Dim", "Last"}));
    Click(1, RowOf("X"));
    Click(1, RowOf("Dim")); // a disabled item with children does not open either
    EXPECT_EQ(form->CurrentPath(), "");
    QTest::mouseMove(&Grid(), Middle(CellRect(1, "Open")));
    Key(Qt::Key_Down);
    EXPECT_EQ(Grid().Row(), RowOf("X")); // reachable by keys
    Key(Qt::Key_Return);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(form->isVisible());

    // The pointer is moved to Last so the hot-row colouring stays off the rows whose pixels are
    // checked.
    QTest::mouseMove(&Grid(), Middle(CellRect(1, "Last")));
    const QImage image = test::Grab(Grid());
    // A disabled caption is drawn grey with no black, while an enabled one has black text.
    EXPECT_TRUE(AnyPixel(image, CellRect(1, "X"), clGray));
    EXPECT_FALSE(AnyPixel(image, CellRect(1, "X"), clBlack));
    EXPECT_TRUE(AnyPixel(image, CellRect(1, "Open"), clBlack));
    // Without ticking allowed, "c" marks nothing.
    EXPECT_FALSE(AnyPixel(image, CellRect(0, "X"), kTickBox));
}

TEST_F(MLPickFormTest, SeparatorsAreThinLinesThatKeysAndClicksPassOver) {
    Open(Lines({"One", "--", "Two", "==", "Three"}));
    // Separator rows are 6 pixels high and item rows 20.
    EXPECT_EQ(Grid().RowHeights(RowOf("--")), 6);
    EXPECT_EQ(Grid().RowHeights(RowOf("Two")), 20);
    // With 3 items and 2 separators: 4 + 60 + 12 = 76.
    EXPECT_EQ(form->Height(), 4 + 3 * 20 + 2 * 6);
    Key(Qt::Key_Down);
    EXPECT_EQ(Grid().Row(), RowOf("Two"));
    Key(Qt::Key_Down);
    EXPECT_EQ(Grid().Row(), RowOf("Three"));
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(Grid().Row(), RowOf("One"));
    // A click on a separator chooses nothing and leaves the cursor where it was.
    Click(1, RowOf("--"));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Grid().Row(), RowOf("One"));

    const QImage image = test::Grab(Grid());
    const TRect line = CellRect(1, "--");
    // "--" is drawn as a grey line at offset 3 with white above it. "==" is a black bar two pixels
    // thick, at offsets 2 and 3.
    EXPECT_EQ(test::PixelAt(image, line.Left + 10, line.Top + 3), clGray);
    EXPECT_EQ(test::PixelAt(image, line.Left + 10, line.Top + 1), clWhite);
    const TRect bar = CellRect(1, "==");
    EXPECT_EQ(test::PixelAt(image, bar.Left + 10, bar.Top + 2), clBlack);
    EXPECT_EQ(test::PixelAt(image, bar.Left + 10, bar.Top + 3), clBlack);
}

TEST_F(MLPickFormTest, TheCursorStartsOnTheFirstItemThatIsNoSeparatorAndHomeAndEndPassSeparatorsToo) {
    // The leading "==" is skipped when the cursor starts, and End stops at "Two" before the
    // trailing "--".
    Open(Lines({"==", "One", "Two", "--"}));
    EXPECT_EQ(Grid().Row(), RowOf("One"));
    EXPECT_EQ(form->HotRow(), RowOf("One"));
    Key(Qt::Key_End);
    EXPECT_EQ(Grid().Row(), RowOf("Two"));
    Key(Qt::Key_Home);
    EXPECT_EQ(Grid().Row(), RowOf("One"));
}

TEST_F(MLPickFormTest, TickedLeavesShowTheirBoxAndMarkAndAClickOnTheMarkIsATickClick) {
    Open(Lines({"Ticked~0,-1,c", "Plain", "Group~0,-1,c", kNot + "Inside"}), true);
    QTest::mouseMove(&Grid(), Middle(CellRect(1, "Plain")));
    const QImage image = test::Grab(Grid());
    const TRect ticked = CellRect(0, "Ticked");
    // The box has the tick-box colour at (3, 2) inside column 0 of the ticked leaf.
    EXPECT_EQ(test::PixelAt(image, ticked.Left + 3, ticked.Top + 2), kTickBox);
    EXPECT_TRUE(AnyPixel(image, ticked, 0x008000)); // the tick mark
    EXPECT_FALSE(AnyPixel(image, CellRect(0, "Plain"), kTickBox));
    EXPECT_FALSE(AnyPixel(image, CellRect(0, "Group"), kTickBox)); // only leaves are ticked
    EXPECT_TRUE(AnyPixel(image, CellRect(2, "Group"), kNavy));    // the sub-level arrow
    // The hot row: the selected colour and a black frame around the whole row.
    const TRect hot = CellRect(1, "Plain");
    EXPECT_EQ(test::PixelAt(image, hot.Right - 2, hot.Top + 2), form->GridStyle().Highlighting().Selected().Color());
    // Black at x 0 shows the hot row's frame reaches the row's left edge in column 0.
    EXPECT_EQ(test::PixelAt(image, 0, hot.Top), clBlack);

    // A click on column 0 both chooses Plain and is reported as a tick click. ChosenLine 1 is
    // Plain's index in the lines given.
    Click(0, RowOf("Plain"));
    EXPECT_EQ(results, (std::vector<TResult>{{"Plain", "", 0}}));
    EXPECT_TRUE(form->TickClick());
    EXPECT_EQ(form->ChosenLine(), 1);
}

TEST_F(MLPickFormTest, TheHeaderShowsTheBackArrowOnlyBelowTheTopLevel) {
    Open(kTree);
    // Column 2 of the header row is where the back arrow is drawn.
    const TRect back = Grid().CellRect(2, 0);
    EXPECT_FALSE(AnyPixel(test::Grab(Grid()), back, kNavy));
    // Return on A opens its level, so the header gains the arrow.
    Key(Qt::Key_Return);
    EXPECT_TRUE(AnyPixel(test::Grab(Grid()), back, kNavy));
}

TEST_F(MLPickFormTest, ALevelOfThirtyItemsShowsTwentyFiveRowsAndAScrollBar) {
    TStringList lines;
    for (int index = 1; index <= 30; ++index) lines.Add("Item " + std::to_string(index));
    Open(lines);
    EXPECT_EQ(Grid().ScrollBars(), ssVertical);
    // The height is capped at 25 rows: 4 + 25 * 20 = 504.
    EXPECT_EQ(form->Height(), 4 + 25 * 20);
    EXPECT_EQ(Grid().VisibleRowCount(), 25);
    Key(Qt::Key_End);
    EXPECT_EQ(form->RowRecord(Grid().Row())->Caption, "Item 30");
    Key(Qt::Key_PageUp);
    // End puts Item 30 on row 29, as there is no header; PageUp must move the cursor above it.
    EXPECT_LT(Grid().Row(), 29);
}

TEST_F(MLPickFormTest, TheFormSitsBelowRightOfThePointerOrAboveLeftWhereThatDoesNotFit) {
    const TRect work = WorkAreaAt({0, 0});
    struct TCase {
        TPoint pointer;
        bool below, right;
    };
    // Near the top-left corner the form's top-left sits at the pointer. Near the bottom-right
    // corner the form's bottom-right sits at the pointer.
    const TCase cases[] = {
        {{work.Left + 20, work.Top + 20}, true, true},
        {{work.Right - 20, work.Bottom - 20}, false, false},
    };
    for (const TCase& c : cases) {
        form = std::make_unique<TvuxMLPickForm>(nullptr);
        SetMouseCursorPos(c.pointer);
        form->Setup(kTree, nullptr, false);
        EXPECT_EQ(form->Top(), c.below ? c.pointer.Y : c.pointer.Y - form->Height());
        EXPECT_EQ(form->Left(), c.right ? c.pointer.X : c.pointer.X - form->Width());
        // The sub-level keeps the side, though it is of another size.
        const int bottom = form->Top() + form->Height();
        form->OpenRow(form->Selections->FixedRows());
        if (c.below) EXPECT_EQ(form->Top(), c.pointer.Y);
        else EXPECT_EQ(form->Top() + form->Height(), bottom);
    }
}

// The launcher drops a real pick form, with its own loop, over the window under the pointer.
class PickListLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        // The host window covers (200, 200), where the pointer is placed, so the launcher has a
        // window under the point.
        host = std::make_unique<test::TCountingWindow>(TRect{50, 50, 450, 350}, TRect{10, 10, 90, 40});
        launcher = std::make_unique<TvuxPickListLauncher>(nullptr);
        // Colours holds Red (tag 1) and Green (tag 2), and Shapes has tag 9. Row 0 is a header, as
        // the choices have levels.
        launcher->SetChoices(Lines({"Colours", kNot + "Red~1", kNot + "Green~2", "Shapes~9"}));
        launcher->SetGetPickListResult([this](TObject*, AnsiString& key, AnsiString& path, int tag) {
            results.push_back({key, path, tag});
        });
        SetMouseCursorPos({200, 200});
    }

    // Gives the first visible top-level pick form, or null when none is shown.
    static TvuxMLPickForm* DroppedForm() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<TvuxMLPickForm*>(widget); form && form->isVisible()) return form;
        return nullptr;
    }

    // Pops the launcher up and runs inLoop on its form once the form's loop runs. A form still
    // dropped a second later fails the test and is closed, so that a broken rule cannot hang it.
    void PopupAnd(const std::function<void(TvuxMLPickForm&)>& inLoop) {
        // The zero timer fires only once Popup's own loop is running, so inLoop acts on the form
        // from inside that loop.
        QTimer::singleShot(0, [&] {
            if (TvuxMLPickForm* form = DroppedForm()) inLoop(*form);
            else ADD_FAILURE() << "no pick form dropped";
        });
        // The guard ends a loop that inLoop failed to close, so a wrong rule fails the test
        // instead of hanging it.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the pick form is still dropped";
            if (TvuxMLPickForm* form = DroppedForm()) form->Close();
        });
        guard.start(1000);
        // With -1, -1 the form drops at the pointer, as the first launcher test checks at (200,
        // 200).
        launcher->Popup(-1, -1);
        test::Settle();
    }

    static void ClickItem(TvuxMLPickForm& form, int col, int row) {
        test::ClickCell(*form.Selections, col, row);
    }

    std::unique_ptr<test::TCountingWindow> host;
    std::unique_ptr<TvuxPickListLauncher> launcher;
    std::vector<TResult> results;
};

TEST_F(PickListLauncherTest, PopupDropsTheChoicesAtThePointerAndRaisesTheResult) {
    int popups = 0;
    launcher->SetOnPopup([&](TObject*) { ++popups; });
    PopupAnd([&](TvuxMLPickForm& form) {
        EXPECT_EQ(form.Left(), 200);
        EXPECT_EQ(form.Top(), 200);
        // Clicking Colours opens its level, so Green moves up to row 2.
        ClickItem(form, 1, 1); // Colours
        ClickItem(form, 1, 2); // Green
    });
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(results, (std::vector<TResult>{{"Green", "Colours", 2}}));
}

TEST_F(PickListLauncherTest, KeysAloneChooseInTheDroppedForm) {
    PopupAnd([&](TvuxMLPickForm& form) {
        // Shown, the form takes the pointer to its first item row.
        EXPECT_EQ(form.Selections->MouseCoord(form.Selections->ScreenToClient(MouseCursorPos()).X,
                                              form.Selections->ScreenToClient(MouseCursorPos()).Y).Y,
                  form.Selections->FixedRows());
        // Keys go to the form's window: Return opens Colours, Down moves to Green, and Return
        // chooses it.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Return})
            QTest::keyClick(form.windowHandle(), key);
    });
    EXPECT_EQ(results, (std::vector<TResult>{{"Green", "Colours", 2}}));
}

TEST_F(PickListLauncherTest, NothingDropsWithoutChoicesOrWithoutAWindowUnderThePoint) {
    // Were a form dropped, its loop would run this and end.
    QTimer::singleShot(0, [] {
        if (TvuxMLPickForm* form = DroppedForm()) {
            ADD_FAILURE() << "a pick form dropped";
            form->Close();
        }
    });
    // Empty choices drop nothing. A point far off the host window drops nothing either.
    launcher->SetChoices(TStringList());
    launcher->Popup(-1, -1);
    launcher->SetChoices(Lines({"Only"}));
    launcher->Popup(5000, 5000);
    test::Settle();
    EXPECT_TRUE(results.empty());
}

TEST_F(PickListLauncherTest, AClickOnTheImageColumnTogglesTheTickInChoicesOnlyWithAllowChecked) {
    // The same caption click on column 0 chooses Shapes either way, but only with AllowChecked is
    // the tick also written into its line.
    for (const bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        launcher->SetAllowChecked(allow);
        results.clear();
        PopupAnd([&](TvuxMLPickForm& form) { ClickItem(form, 0, 2); }); // Shapes, on its image column
        EXPECT_EQ(results, (std::vector<TResult>{{"Shapes", "", 9}}));
        EXPECT_EQ(launcher->Choices()[3], allow ? "Shapes~9,-1,VEC" : "Shapes~9");
    }
    // Clicking the caption chooses without toggling.
    PopupAnd([&](TvuxMLPickForm& form) { ClickItem(form, 1, 2); });
    EXPECT_TRUE(launcher->ItemTicked(TOverloadIndex::ByCaption("Shapes")));
    PopupAnd([&](TvuxMLPickForm& form) { ClickItem(form, 0, 2); });
    EXPECT_EQ(launcher->Choices()[3], "Shapes~9");
}

TEST_F(PickListLauncherTest, EscapeRaisesOnESCkeyAndNoResult) {
    int escapes = 0;
    // The launcher itself must be the sender of OnESCkey.
    launcher->SetOnESCkey([&](TObject* sender) {
        EXPECT_EQ(sender, launcher.get());
        ++escapes;
    });
    PopupAnd([&](TvuxMLPickForm& form) { test::PressEscape(&form); });
    EXPECT_EQ(escapes, 1);
    EXPECT_TRUE(results.empty());
}

TEST_F(PickListLauncherTest, ItemFlagsAreSetByIndexOrCaptionAndRewriteTheirLines) {
    EXPECT_EQ(launcher->Count(), 4);
    // "green" matches Green regardless of case. A caption not among the choices, "Blue", gives
    // false.
    EXPECT_TRUE(launcher->SetItemEnabled(TOverloadIndex::ByCaption("green"), false));
    EXPECT_TRUE(launcher->SetItemVisible(TOverloadIndex::ByIndex(0), false));
    EXPECT_FALSE(launcher->SetItemTicked(TOverloadIndex::ByCaption("Blue"), true));
    // Green's line gains the full suffix with D, and Colours gets H for hidden; the level marker
    // is kept.
    EXPECT_EQ(launcher->Choices()[2], kNot + "Green~2,-1,VDU");
    EXPECT_EQ(launcher->Choices()[0], "Colours~0,-1,HEU");
    const TvuxPickRecord green = launcher->ItemRecord(TOverloadIndex::ByIndex(2));
    EXPECT_EQ(green.Path, "Colours");
    EXPECT_FALSE(green.Enabled);
    EXPECT_EQ(launcher->ItemIndex("Shapes"), 3);
    // An index past the four choices throws EListError rather than giving an empty record.
    EXPECT_THROW(launcher->ItemRecord(TOverloadIndex::ByIndex(7)), EListError);
    EXPECT_EQ(TvuxPickListLauncher::RecordToLine(green), kNot + "Green~2,-1,VDU");
}

} // namespace
} // namespace vux
