#include <QPlainTextEdit>
#include <QScrollBar>

#include "CellEditorFixture.h"
#include "Desktop.h"
#include "Input.h"
#include "PickerProbe.h"
#include "QtBridge.h"
#include "vuxButtons.h"
#include "vuxCLOBEdit.h"
#include "vuxEditsSource.h"

namespace vux {
namespace {

using namespace test;

// Monday 14 December 2026, 09:30, day-first settings.
const TDateTime kNow = EncodeDate(2026, 12, 14) + EncodeTime(9, 30, 0, 0);

class CellEditorTest : public CellEditorFixture {
protected:
    void SetUp() override {
        CellEditorFixture::SetUp();
        // Typing filtered by kind; without it only text columns take keys.
        for (TEditColumn column : {ecBorn, ecAt, ecQty, ecPrice, ecCode}) Params(column).SetAllowedInput(akpAllow);
        Params(ecCode).SetCellEditor(vuxEdLookup);
        Params(ecQty).SetCellEditor(vuxEdNumeric);
        Params(ecQty).Numbers().SetNegatives(false);
    }
    // Counts the openings of a kind's picker; it opens nothing.
    void CountOpenings(TvuxEditors kind) {
        RegisterCellPicker(kind, [this](TvuxDBCellEditor& editor) -> TfmDropDown* {
            ++openings;
            pending = editor.PendingExpression();
            return nullptr;
        });
    }
    int openings = 0;
    AnsiString pending;
    TFixedLocaleAndClock clock{kNow};
};

TEST_F(CellEditorTest, DefaultKindsFollowTheFieldTypeAndStayWithTheColumn) {
    Params(ecQty).SetCellEditor(vuxEdDefault);
    Params(ecQty).SetAllowedInput(akpDefault);
    struct Case {
        TEditColumn column;
        TvuxEditors kind;
    };
    for (const Case& c : {Case{ecName, vuxEdAlpha}, Case{ecBorn, vuxEdDateTime}, Case{ecAt, vuxEdDateTime},
                          Case{ecQty, vuxEdNumeric}, Case{ecPrice, vuxEdNumeric}, Case{ecNotes, vuxEdMemo}}) {
        Edit(c.column);
        EXPECT_EQ(Params(c.column).CellEditor(), c.kind) << c.column;
        EXPECT_EQ(Editor().EditParams().CellEditor(), c.kind) << c.column;
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(Params(ecBorn).DateTime().Kind(), vuxkDate);
    EXPECT_EQ(Params(ecAt).DateTime().Kind(), vuxkTime);
    EXPECT_TRUE(Params(ecQty).Numbers().IsInteger());
    EXPECT_TRUE(Params(ecQty).Numbers().Negatives());
    EXPECT_FALSE(Params(ecPrice).Numbers().IsInteger());
    EXPECT_EQ(Params(ecPrice).Numbers().Decimals(), 2);
    // Numbers and dates stay open to typing through their filters; a memo only through its picker.
    EXPECT_EQ(Params(ecQty).AllowedInput(), akpAllow);
    EXPECT_EQ(Params(ecNotes).AllowedInput(), akpDefault);
    // A text column chosen by default stays open to typing the next time too.
    Edit(ecName);
    Type("Zoe");
    EXPECT_EQ(EditorText(), "Zoe");
}

TEST_F(CellEditorTest, NeverEditableCellsTakeNoKeysAndOpenNoPicker) {
    CountOpenings(vuxEdDateTime);
    Params(ecBorn).SetAutoEditType(vuxAETNever);
    Params(ecBorn).SetAllowedInput(akpDropDown);
    Edit(ecBorn);
    Type("5");
    QTest::mouseDClick(&Editor(), Qt::LeftButton);
    EXPECT_EQ(EditorText(), "02/01/2020");
    EXPECT_EQ(openings, 0);
    EXPECT_EQ(data->State(), dsBrowse);
}

TEST_F(CellEditorTest, AnEditableFieldListLimitsEditingToItsTypes) {
    grid->SetAEFieldList({aefDate});
    EditEmpty(ecName);
    Type("x");
    EXPECT_EQ(EditorText(), "Ann");
    Key(Qt::Key_Escape);
    EditEmpty(ecBorn);
    Type("1/2");
    EXPECT_EQ(EditorText(), "1/2");
}

TEST_F(CellEditorTest, NumericKeysFollowDecimalsAndSigns) {
    CountOpenings(vuxEdNumeric);
    struct Case {
        TEditColumn column;
        const char* keys;
        const char* expected;
    };
    for (const Case& c : {Case{ecQty, "1.5", "15"},    // no decimals: the separator is refused
                          Case{ecPrice, "1.5.2", "1.52"}, // a second separator is refused
                          Case{ecPrice, "1a2", "12"},
                          Case{ecQty, "-5", "5"},       // no negatives: a leading minus is refused
                          Case{ecPrice, "-5", "-5"}}) { // a minus into the empty text is a sign
        EditEmpty(c.column);
        Type(c.keys);
        EXPECT_EQ(EditorText(), c.expected) << c.keys;
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(openings, 0);
    // An operator after a number opens the calculator with the number and the operator.
    EditEmpty(ecPrice);
    Type("12+");
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(pending, "12\r+ ");
    EXPECT_EQ(EditorText(), "12");
}

TEST_F(CellEditorTest, DateKeysRefuseAThirdSeparatorAndLetters) {
    EditEmpty(ecBorn);
    Type("1/2/3/4x");
    EXPECT_EQ(EditorText(), "1/2/34");
}

TEST_F(CellEditorTest, ARelativeDateThenEnterWritesTheDate) {
    EditEmpty(ecBorn);
    Type("+3dq");
    EXPECT_EQ(EditorText(), "+3d");
    Key(Qt::Key_Return);
    EXPECT_EQ(Field(ecBorn).AsDateTime(), EncodeDate(2026, 12, 17));
    EXPECT_EQ(EditorText(), "17/12/2026");
    EXPECT_EQ(data->FieldByName("Name")->AsString(), "Ann");
}

TEST_F(CellEditorTest, AFullStopInATimeCellBecomesTheTimeSeparator) {
    EditEmpty(ecAt);
    Type("10.30.15.");
    EXPECT_EQ(EditorText(), "10:30:15");
    // Tab writes the time and goes on to the next cell.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Field(ecAt).AsDateTime(), EncodeTime(10, 30, 15, 0));
    EXPECT_EQ(grid->SelectedIndex(), ecQty);
}

TEST_F(CellEditorTest, ALookupCellRefusesLettersAndOpensOnAQuestionMark) {
    CountOpenings(vuxEdLookup);
    EditEmpty(ecCode);
    Type("ab");
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(openings, 0);
    Type("?");
    EXPECT_EQ(openings, 1);
}

TEST_F(CellEditorTest, EscapeReloadsTheCellAndNothingIsWritten) {
    Edit(ecName);
    Type("Zoe");
    Key(Qt::Key_Escape);
    EXPECT_EQ(EditorText(), "Ann");
    QTest::keyClick(grid, Qt::Key_Down);
    data->First();
    EXPECT_EQ(Field(ecName).AsString(), "Ann");
}

// The pointer enters or leaves a widget at a point of it.
void PointerTo(QWidget& widget, QPoint point, QEvent::Type type) {
    const QPoint screen = widget.mapToGlobal(point);
    SetMouseCursorPos(FromQPoint(screen));
    if (type == QEvent::Enter) {
        QEnterEvent enter(point, point, screen);
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

TEST_F(CellEditorTest, TheButtonShowsUnderThePointerAndStaysWhileItMovesOntoIt) {
    Edit(ecBorn);
    ASSERT_TRUE(Editor().ButtonWanted());
    const QPoint outside(Editor().width() + 5, 5);
    PointerTo(Editor(), outside, QEvent::Leave);
    EXPECT_FALSE(Editor().Button().isVisible());
    PointerTo(Editor(), QPoint(5, 5), QEvent::Enter);
    EXPECT_TRUE(Editor().Button().isVisible());
    // Onto the button: the platform may report the editor left, but the pointer is inside it.
    PointerTo(Editor(), Editor().Button().geometry().center(), QEvent::Leave);
    EXPECT_TRUE(Editor().Button().isVisible());
    PointerTo(Editor(), outside, QEvent::Leave);
    EXPECT_FALSE(Editor().Button().isVisible());
    // A cell that may not be edited through the editor offers no button.
    Key(Qt::Key_Escape);
    Params(ecBorn).SetAutoEditType(vuxAETNever);
    Edit(ecBorn);
    PointerTo(Editor(), QPoint(5, 5), QEvent::Enter);
    EXPECT_FALSE(Editor().Button().isVisible());
}

TEST_F(CellEditorTest, AProgramCellRaisesItsEditorWithTheCellsField) {
    Params(ecShade).SetCellEditor(vuxEdProg);
    TField* edited = nullptr;
    Column(ecShade).SetEditProg([&](TObject* sender, TField* field, TvuxDBEditParams& params) {
        EXPECT_EQ(sender, grid);
        EXPECT_EQ(params.CellEditor(), vuxEdProg);
        edited = field;
        field->DataSet()->Edit();
        field->SetAsString("from the program");
    });
    ClickCell(ecShade, 1);
    EXPECT_EQ(edited, &Field(ecShade));
    EXPECT_EQ(data->RecNo(), 2);
    EXPECT_EQ(Field(ecShade).AsString(), "from the program");
}

TEST_F(CellEditorTest, TheEditorIsFramedInTheGridLineColourAndTheButtonIsAGradient) {
    grid->SetGridLineColour(clRed);
    Edit(ecBorn);
    PointerTo(Editor(), QPoint(5, 5), QEvent::Enter);
    ASSERT_TRUE(Editor().Button().isVisible());
    const QImage image = Grab(Editor());
    const QRect button = Editor().Button().geometry();
    EXPECT_EQ(PixelAt(image, 0, image.height() / 2), clRed);
    EXPECT_EQ(PixelAt(image, image.width() / 3, 0), clRed);
    // The button's frame takes the same colour; its face runs from silver at the top towards
    // white at the bottom.
    EXPECT_EQ(PixelAt(image, button.right(), button.center().y()), clRed);
    const TColor top = PixelAt(image, button.center().x(), button.top() + 1);
    const TColor bottom = PixelAt(image, button.center().x(), button.bottom() - 1);
    EXPECT_LT(GetRValue(top), GetRValue(bottom));
    EXPECT_GE(GetRValue(top), 0xC0);
    // A cell that may not be edited is framed in the selected rows' colour.
    Key(Qt::Key_Escape);
    Params(ecBorn).SetAutoEditType(vuxAETNever);
    Edit(ecBorn);
    EXPECT_EQ(PixelAt(Grab(Editor()), 0, Editor().height() / 2), grid->GridStyle().Highlighting().Selected().Color());
}

// ---- what the user typed ----

// Opening a memo cell and leaving it writes nothing, whatever the cell shows and however the
// editor is left, and whatever was typed in an earlier cell.
TEST_F(CellEditorTest, LeavingAMemoCellUntouchedKeepsTheWholeMemo) {
    struct Case {
        TMemoTextDisplay display;
        const char* name;
    };
    const AnsiString memo = "line one\r\nline two";
    for (const Case& c : {Case{mtdStandard, "standard"}, Case{mtdCropped, "cropped"}, Case{mtdLine1, "line 1"},
                          Case{mtdPMark, "paragraph mark"}, Case{mtdFull, "full"}}) {
        Column(ecNotes).SetMemoTextDisplay(c.display);
        for (int leave = 0; leave < 3; ++leave) {
            // Typing in another cell first must not count for the memo cell.
            Edit(ecName);
            Type("Zoe");
            QTest::keyClick(&Editor(), Qt::Key_Tab);
            data->First();
            Edit(ecNotes);
            Type("x");
            if (leave == 0) ClickCell(ecName, 1);
            else if (leave == 1) grid->SetFocus();
            else QTest::keyClick(&Editor(), Qt::Key_Down);
            Settle();
            data->CheckBrowseMode();
            EXPECT_EQ(data->Row(0)[ecNotes].AsString(), memo) << c.name << " leave " << leave;
            EXPECT_EQ(data->Row(1)[ecNotes].AsString(), memo) << c.name << " leave " << leave;
            data->First();
        }
    }
}

// A memo cell open to typing takes keys only when it shows the whole memo: a display form
// written back would replace the memo.
TEST_F(CellEditorTest, TypingIntoAMemoCellChangesOnlyAMemoShownWhole) {
    Params(ecNotes).SetAllowedInput(akpAllow);
    Column(ecNotes).SetMemoTextDisplay(mtdCropped);
    Edit(ecNotes);
    Type("x");
    EXPECT_EQ(EditorText(), "line one");
    ClickCell(ecName, 1);
    EXPECT_EQ(data->Row(0)[ecNotes].AsString(), "line one\r\nline two");
    data->Edit();
    Field(ecNotes).SetAsString("one line");
    data->Post();
    Edit(ecNotes);
    Key(Qt::Key_End);
    Type("s");
    ClickCell(ecName, 0);
    data->CheckBrowseMode();
    EXPECT_EQ(data->Row(1)[ecNotes].AsString(), "one lines");
}

// The record typed in is left while the editor is open (by the scroll bar, or by code); then
// Tab or Enter. The text goes to the record it was typed in, never to the one now current.
TEST_F(CellEditorTest, TypedTextStaysWithTheRecordItWasTypedIn) {
    for (int row = 0; row < 20; ++row) AddRow("More", 4);
    data->Refresh();
    QScrollBar* bar = nullptr;
    for (QScrollBar* found : grid->findChildren<QScrollBar*>())
        if (found->orientation() == Qt::Vertical) bar = found;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    struct Case {
        bool byScrollBar;
        Qt::Key key;
    };
    for (const Case& c : {Case{true, Qt::Key_Tab}, Case{true, Qt::Key_Return}, Case{false, Qt::Key_Tab},
                          Case{false, Qt::Key_Return}}) {
        SCOPED_TRACE(testing::Message() << (c.byScrollBar ? "scroll bar " : "code ") << c.key);
        data->First();
        Edit(ecName);
        Type("Zed");
        if (c.byScrollBar) QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
        else data->Next();
        ASSERT_EQ(data->RecNo(), 2);
        QTest::keyClick(grid->EditorMode() ? static_cast<QWidget*>(&Editor()) : grid, c.key);
        Settle();
        data->CheckBrowseMode();
        EXPECT_EQ(data->Row(0)[ecName].AsString(), "Zed");
        EXPECT_EQ(data->Row(1)[ecName].AsString(), "Bob");
        data->First();
        data->Edit();
        Field(ecName).SetAsString("Ann");
        data->Post();
    }
}

TEST_F(CellEditorTest, TextTypedIntoAnEmptyDatasetMakesItsFirstRecord) {
    while (!data->IsEmpty()) data->Delete();
    grid->SetSelectedIndex(ecName);
    QTest::keyClicks(grid, "Zed");
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(EditorText(), "Zed");
    Key(Qt::Key_Return);
    data->CheckBrowseMode();
    ASSERT_EQ(data->RowCount(), 1);
    EXPECT_EQ(data->Row(0)[ecName].AsString(), "Zed");
}

// A key typed in a pick-list cell opens the pick list; the number cell visited next starts its
// calculator from its own number, not from that key.
TEST_F(CellEditorTest, AKeyTypedInAPickListCellIsNotPendingInTheNextCell) {
    Params(ecColour).SetCellEditor(vuxEdPickList);
    Params(ecColour).SetAllowedInput(akpAllow);
    CountOpenings(vuxEdPickList);
    AnsiString started;
    RegisterCellPicker(vuxEdNumeric, [&](TvuxDBCellEditor& editor) -> TfmDropDown* {
        started = editor.PendingExpression().empty() ? editor.Text() : editor.PendingExpression();
        return nullptr;
    });
    for (const char* key : {"r", "7", "+"}) {
        SCOPED_TRACE(key);
        Edit(ecColour);
        Type(key);
        Key(Qt::Key_Escape);
        Edit(ecQty);
        QTest::mouseDClick(&Editor(), Qt::LeftButton);
        EXPECT_EQ(started, "12");
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(openings, 3);
}

// ---- pickers ----

// A pick list that hands back the item the test chooses.
class CellPickerTest : public CellEditorTest {
protected:
    void SetUp() override {
        CellEditorTest::SetUp();
        Params(ecColour).SetCellEditor(vuxEdPickList);
        Params(ecColour).SetAllowedInput(akpAllow);
        Params(ecColour).PickList().SetDataFld("Shade");
        Params(ecColour).PickList().SetTagFld("Code");
        RegisterCellPicker(vuxEdPickList, [](TvuxDBCellEditor&) -> TfmDropDown* {
            auto* picker = new TfmDropDown(&EnsureUiApp());
            picker->SetBounds(0, 0, 120, 80);
            return picker;
        });
    }
    // Chooses an item from inside the picker's loop, as the pick list's result handler does.
    void ChooseInPicker(std::function<void()> before = {}) {
        InPicker([this, before](TfmDropDown& picker) {
            if (before) before();
            Editor().PickListResult("Crimson", "Red", 7);
            picker.Close();
        });
    }
};

TEST_F(CellPickerTest, APickListChoiceIsTypedIntoTheCellAndItsPathIntoThePathFields) {
    AnsiString seenPath;
    Column(ecColour).SetOnEditResult([&](TField*, AnsiString&, AnsiString& path) { seenPath = path; });
    ChooseInPicker();
    ClickCell(ecColour);
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    EXPECT_EQ(seenPath, "Red");
    EXPECT_EQ(Field(ecColour).AsString(), "Crimson");
    EXPECT_EQ(Field(ecShade).AsString(), "Red");
    EXPECT_EQ(Field(ecCode).AsString(), "Red");
    EXPECT_EQ(EditorText(), "Crimson");
}

TEST_F(CellPickerTest, APrintableKeyOpensThePickListAndIsNotAddedToTheChoice) {
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoAutoEditDropDown});
    Edit(ecColour);
    ChooseInPicker();
    Type("c");
    EXPECT_EQ(pickersSeen, 1);
    EXPECT_EQ(EditorText(), "Crimson");
    EXPECT_EQ(Field(ecColour).AsString(), "Crimson");
}

TEST_F(CellPickerTest, AResultIsDroppedWhenTheDatasetMovedWhileThePickerWasOpen) {
    ChooseInPicker([this] { data->Next(); });
    ClickCell(ecColour);
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    for (int row = 0; row < data->RowCount(); ++row) {
        EXPECT_EQ(data->Row(row)[ecColour].AsString(), "Red") << row;
        EXPECT_TRUE(data->Row(row)[ecShade].IsNull()) << row;
    }
    EXPECT_EQ(data->State(), dsBrowse);
}

TEST_F(CellPickerTest, APickerNearTheWorkAreaEdgesStaysInside) {
    Params(ecColour).SetAllowedInput(akpDropDown);
    const TRect work = WorkAreaAt({0, 0});
    // The cell's left edge 100 pixels from the right of the work area, its top 40 from the
    // bottom: the 120 x 80 picker fits neither way.
    const TRect cell = grid->CellRect(ecColour + 1, 1);
    form->SetBounds(work.Right - 100 - cell.Left, work.Bottom - 40 - cell.Top, 780, 300);
    Settle();
    Edit(ecColour);
    TRect placed;
    InPicker([&](TfmDropDown& picker) {
        placed = Bounds(picker.Left(), picker.Top(), picker.Width(), picker.Height());
        picker.Close();
    });
    Type("x");
    const TPoint editor = FromQPoint(Editor().mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(placed.Right, editor.X + Editor().width());
    EXPECT_EQ(placed.Bottom, work.Bottom);
}

// ---- the long text editor ----

QPlainTextEdit* TextArea(TfmDropDown& picker) {
    auto& memo = dynamic_cast<TvuxCLOBEditForm&>(picker);
    return memo.Editor()->findChild<QPlainTextEdit*>();
}

void AcceptLongText(TfmDropDown& picker) {
    auto& memo = dynamic_cast<TvuxCLOBEditForm&>(picker);
    QTest::mouseClick(memo.AcceptEdits(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
}

TEST_F(CellEditorTest, ALongTextEditedInItsPickerIsWrittenAndPosted) {
    InPicker([](TfmDropDown& picker) {
        QPlainTextEdit* area = TextArea(picker);
        EXPECT_EQ(FromQString(area->toPlainText()), "line one\nline two");
        QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(area, "first");
        QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, "second");
        AcceptLongText(picker);
    });
    ClickCell(ecNotes);
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    EXPECT_EQ(Field(ecNotes).AsString(), "first\r\nsecond");
    data->Post();
    EXPECT_EQ(data->Row(0)[ecNotes].AsString(), "first\r\nsecond");
    EXPECT_EQ(data->Row(1)[ecNotes].AsString(), "line one\r\nline two");
}

TEST_F(CellEditorTest, ALongTextIsNotWrittenToAnotherRecord) {
    InPicker([this](TfmDropDown& picker) {
        QTest::keyClicks(TextArea(picker), "changed ");
        data->Next();
        AcceptLongText(picker);
    });
    ClickCell(ecNotes);
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    EXPECT_EQ(OpenDropDown(), nullptr);
    for (int row = 0; row < data->RowCount(); ++row)
        EXPECT_EQ(data->Row(row)[ecNotes].AsString(), "line one\r\nline two") << row;
}

} // namespace
} // namespace vux
