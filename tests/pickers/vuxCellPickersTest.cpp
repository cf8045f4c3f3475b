// The data grid's cells with the real pickers: the multi-level pick list, chosen from with the
// keyboard alone and with the mouse alone; the date and time picker; the calculator; the record
// lookup over the demonstration database and the multiple pick over the column's pick list.
#include "CellEditorFixture.h"
#include "EngineFixture.h"
#include "PickerProbe.h"
#include "RecordingPrompt.h"
#include "vuxCalc.h"
#include "vuxCellPickers.h"
#include "vuxDateTimePicker.h"
#include "vuxFileLookupForm.h"
#include "vuxMLPick.h"

namespace vux {
namespace {

using namespace test;

// A pick-list line that starts with this one-character prefix sits one level below the line above
// it: Crimson and Scarlet come under Red. That is why the keyboard test must open Red's level
// before it can reach Scarlet.
const AnsiString kChild(1, kNotSign);

// Sets the colour column up as a multi-level pick list: Red with Crimson and Scarlet under it,
// then Blue. Each test drives the real pick form through the grid, and its InPicker action is
// registered before the step that opens the picker, because the action has to run while the picker
// is up.
class CellPickListTest : public CellEditorFixture {
protected:
    void SetUp() override {
        CellEditorFixture::SetUp();
        RegisterCellPickers();
        for (const AnsiString& line : {AnsiString("Red"), kChild + "Crimson~7", kChild + "Scarlet", AnsiString("Blue")})
            Column(ecColour).PickList().Add(line);
        Params(ecColour).SetCellEditor(vuxEdPickList);
        Params(ecColour).SetAllowedInput(akpAllow);
        // The chosen line's parent path is written to Shade. Scarlet puts "Red" there, and a
        // top-level line such as Blue leaves it empty.
        Params(ecColour).PickList().SetDataFld("Shade");
    }
    // If the picker is of another kind, the reference cast throws std::bad_cast and the test fails
    // at once.
    static TvuxMLPickForm& PickForm(TfmDropDown& picker) { return dynamic_cast<TvuxMLPickForm&>(picker); }
    // Scans the rows on show for a record whose caption matches, passing over rows without a
    // record. If no row matches, it records a non-fatal failure and returns -1.
    static int RowOf(TvuxMLPickForm& form, const AnsiString& caption) {
        for (int row = 0; row < form.Selections->RowCount(); ++row)
            if (const TvuxPickRecord* record = form.RowRecord(row); record && record->Caption == caption) return row;
        ADD_FAILURE() << caption << " is not on show";
        return -1;
    }
};

TEST_F(CellPickListTest, AValueChosenWithTheKeyboardAloneLandsInTheField) {
    // The drop-down no longer opens on entering the editor, so the typed "s" below brings the list
    // up and every step of this test is a key.
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoAutoEditDropDown});
    Edit(ecColour);
    InPicker([](TfmDropDown& picker) {
        TvuxMLPickForm& form = PickForm(picker);
        QTest::keyClick(form.Selections, Qt::Key_Return); // Red opens its level
        EXPECT_EQ(form.CurrentPath(), "Red");
        // Inside Red's level the first line is Crimson, so one step down reaches Scarlet.
        QTest::keyClick(form.Selections, Qt::Key_Down);
        QTest::keyClick(form.Selections, Qt::Key_Return); // Scarlet
    });
    Type("s");
    Settle();
    // Exactly one picker was shown. The choice reaches both the editor and the field, Shade
    // receives the level the choice came from, and no drop-down is left open.
    EXPECT_EQ(pickersSeen, 1);
    EXPECT_EQ(EditorText(), "Scarlet");
    EXPECT_EQ(Field(ecColour).AsString(), "Scarlet");
    EXPECT_EQ(Field(ecShade).AsString(), "Red");
    EXPECT_EQ(OpenDropDown(), nullptr);
}

TEST_F(CellPickListTest, AValueChosenWithTheMouseAloneLandsInTheField) {
    InPicker([this](TfmDropDown& picker) {
        TvuxMLPickForm& form = PickForm(picker);
        // Column 1 of the pick grid holds the captions. The click goes to the centre of Blue's
        // cell, found from the midpoints of its rectangle.
        const TRect cell = form.Selections->CellRect(1, RowOf(form, "Blue"));
        QTest::mouseClick(form.Selections, Qt::LeftButton, Qt::NoModifier,
                          QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    });
    // One click on the colour cell of the second grid row both moves to that record and opens the
    // list, because the automatic drop-down is still on in this test.
    ClickCell(ecColour, 1);
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    // The value lands in record 2. Blue has no parent, so Shade stays empty, and the first record
    // keeps its Red.
    EXPECT_EQ(data->RecNo(), 2);
    EXPECT_EQ(Field(ecColour).AsString(), "Blue");
    EXPECT_EQ(Field(ecShade).AsString(), "");
    EXPECT_EQ(data->Row(0)[ecColour].AsString(), "Red");
}

TEST_F(CellPickListTest, AnEmptyPickListOpensNothing) {
    Column(ecColour).PickList().Clear();
    // With no lines, no picker may open. If one did, this action would close it so the test still
    // ends, and pickersSeen would show it.
    InPicker([](TfmDropDown& picker) { picker.Close(); });
    ClickCell(ecColour);
    Settle();
    EXPECT_EQ(pickersSeen, 0);
    EXPECT_EQ(Field(ecColour).AsString(), "Red");
}

// ---- dates and numbers ----

// Monday 14 December 2026, 09:30, day-first settings.
const TDateTime kNow = EncodeDate(2026, 12, 14) + EncodeTime(9, 30, 0, 0);

// Lets the date, time, quantity and price columns take input and tests each against the real date
// and time picker or calculator, under a fixed clock and locale, with the messages shown kept in
// prompt.
class CellPickersTest : public CellEditorFixture {
protected:
    void SetUp() override {
        CellEditorFixture::SetUp();
        RegisterCellPickers();
        for (TEditColumn column : {ecBorn, ecAt, ecQty, ecPrice}) Params(column).SetAllowedInput(akpAllow);
    }
    // Opens the cell's picker as the user asks for it: a double click in the cell's editor.
    void DoubleClickCell(TEditColumn column) {
        Edit(column);
        // Edit first puts the cell into edit mode; the double click then goes just inside the
        // editor's top-left corner.
        QTest::mouseDClick(&Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    // Keys go to the control's focus proxy when it has one, otherwise to the control itself.
    // Ctrl+A first selects what is already there, so the typed text replaces it.
    static void TypeInto(TControl& control, const char* text) {
        QWidget* target = control.focusProxy() ? control.focusProxy() : &control;
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
    }
    static void Click(TControl& control) {
        QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(control.Width() / 2, control.Height() / 2));
    }

    // The picker's start and the expected texts, such as 15/12/2026, depend on this clock and the
    // day-first settings it fixes.
    TFixedLocaleAndClock clock{kNow};
    TScopedPrompt prompt;
};

// The picker opens on the stored date, 2 January 2020, yet Tomorrow counts from the clock. 14
// December 2026 plus one day is Tuesday 15/12/2026, so no weekend step applies.
TEST_F(CellPickersTest, ADateCellStartsFromItsDateAndTakesThePickedDay) {
    InPicker([](TfmDropDown& dropped) {
        auto& picker = dynamic_cast<TvuxDateTimePickerForm&>(dropped);
        EXPECT_EQ(picker.Year(), 2020);
        EXPECT_EQ(picker.Day(), 2);
        Click(*picker.goTomorrow);
        Click(*picker.SetDateAndTime);
    });
    DoubleClickCell(ecBorn);
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    EXPECT_EQ(Field(ecBorn).AsString(), "15/12/2026");
    EXPECT_EQ(EditorText(), "15/12/2026");
}

// A date typed into the picker that cannot be read is told and stores nothing, whichever button
// is clicked; the picker stays open to mend it. Opened again, the picker starts at the stored
// date, not at today.
TEST_F(CellPickersTest, AnUnreadableTypedDateStoresNothingAndThePickerStartsAtTheStoredDate) {
    // The test runs once per button. The prompt and pickersSeen are reset each time because both
    // accumulate over the whole test.
    for (const char* button : {"Set", "Date Only"}) {
        SCOPED_TRACE(button);
        prompt->shown.clear();
        pickersSeen = 0;
        InPicker([button](TfmDropDown& dropped) {
            auto& picker = dynamic_cast<TvuxDateTimePickerForm&>(dropped);
            // 31 February does not exist, so the text cannot be read as a date.
            TypeInto(*picker.ShowDate, "31/02/2024");
            Click(std::string(button) == "Set" ? *picker.SetDateAndTime : *picker.SetDate);
            // The refused date keeps the picker open; it is closed here so that the edit can end.
            EXPECT_TRUE(picker.isVisible());
            picker.Close();
        });
        DoubleClickCell(ecBorn);
        Settle();
        EXPECT_EQ(pickersSeen, 1);
        EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"ERROR"});
        EXPECT_EQ(Field(ecBorn).AsString(), "02/01/2020");
    }
    // A date typed and not yet taken with Enter is taken by the button; the next opening starts there.
    InPicker([](TfmDropDown& dropped) {
        auto& picker = dynamic_cast<TvuxDateTimePickerForm&>(dropped);
        // 29 February 2024 exists because 2024 is a leap year. It is typed without Enter and read
        // when the button is clicked.
        TypeInto(*picker.ShowDate, "29/02/2024");
        Click(*picker.SetDate);
    });
    DoubleClickCell(ecBorn);
    Settle();
    EXPECT_EQ(Field(ecBorn).AsString(), "29/02/2024");
    // Opened again, the picker starts at the date just stored, not at the clock's 14 December
    // 2026.
    InPicker([](TfmDropDown& dropped) {
        auto& picker = dynamic_cast<TvuxDateTimePickerForm&>(dropped);
        EXPECT_EQ(picker.Year(), 2024);
        EXPECT_EQ(picker.Month(), 2);
        EXPECT_EQ(picker.Day(), 29);
        picker.Close();
    });
    DoubleClickCell(ecBorn);
    Settle();
}

// The expected 10:30:00 is thirty minutes after the clock's 09:30, and it shows that the time cell
// keeps seconds.
TEST_F(CellPickersTest, ATimeCellTakesTheLongTimeFormat) {
    InPicker([](TfmDropDown& dropped) {
        auto& picker = dynamic_cast<TvuxDateTimePickerForm&>(dropped);
        Click(*picker.P30);
        Click(*picker.SetDateAndTime);
    });
    DoubleClickCell(ecAt);
    Settle();
    EXPECT_EQ(Field(ecAt).AsString(), "10:30:00");
}

TEST_F(CellPickersTest, AnOperatorTypedStartsTheCalculatorAndItsResultIsWritten) {
    // The two decimals set on the column reach the calculator as its DecimalPlaces.
    Params(ecPrice).Numbers().SetDecimals(2);
    InPicker([](TfmDropDown& dropped) {
        auto& calc = dynamic_cast<TvuxCalcForm&>(dropped);
        // The number typed so far and the operator that started the calculator stand on separate
        // lines; "3=" then completes 1.5 * 3 = 4.5.
        EXPECT_EQ(calc.Expression->Text(), "1.5\r\n* ");
        EXPECT_EQ(calc.DecimalPlaces(), 2);
        QTest::keyClicks(calc.Expression->focusProxy(), "3=");
    });
    EditEmpty(ecPrice);
    Type("1.5*");
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    EXPECT_DOUBLE_EQ(Field(ecPrice).AsFloat(), 4.5);
}

TEST_F(CellPickersTest, AnIntegerCellDropsTheDecimalsAndRefusesASignNotAllowed) {
    // Set as a kind of its own, so that the kind chosen from the field type does not replace it.
    Params(ecQty).SetCellEditor(vuxEdNumeric);
    Params(ecQty).Numbers().SetIsInteger(true);
    Params(ecQty).Numbers().SetNegatives(false);
    // The handler turns a result of 20 into 20.75, so the integer cell itself must drop the
    // decimals to store 20.
    Column(ecQty).SetOnEditResult([](TField*, AnsiString& result, AnsiString&) {
        // The program's own rounding: a result with decimals.
        if (result == "20") result = "20.75";
    });
    InPicker([](TfmDropDown& dropped) {
        auto& calc = dynamic_cast<TvuxCalcForm&>(dropped);
        EXPECT_EQ(calc.DecimalPlaces(), 0);
        // "0-3" gives -3, which is refused because negatives are turned off, so the calculator
        // stays open for another try.
        TypeInto(*calc.Expression, "0-3=");
        EXPECT_TRUE(calc.isVisible());
        TypeInto(*calc.Expression, "12+8=");
    });
    DoubleClickCell(ecQty);
    Settle();
    EXPECT_EQ(Field(ecQty).AsInteger(), 20);
}

// Unlike an operator in a number cell, a digit typed in a date cell only types; the picker waits
// for the double click.
TEST_F(CellPickersTest, TypingIntoACellOpensNoPickerUntilTheUserAsksForIt) {
    EditEmpty(ecBorn);
    Type("1");
    Settle();
    EXPECT_EQ(pickersSeen, 0);
    EXPECT_EQ(OpenDropDown(), nullptr);
}

// ---- record lookups and multiple picks ----

class CellLookupTest : public CellEditorFixture {
protected:
    void SetUp() override {
        CellEditorFixture::SetUp();
        RegisterCellPickers();
        // The first companies of the demonstration: the key into Code, the name into Shade.
        Params(ecCode).SetCellEditor(vuxEdLookup);
        TLookupEditParams& lookup = Params(ecCode).Lookup();
        lookup.SetSessionName("S1");
        lookup.SetDatabaseName("DB");
        lookup.SetTableName("Companies");
        lookup.SetMap("_ID,_Name,Shade");
        // The SQL is a bare condition, so only companies with _ID up to 6 are listed; the first
        // test checks that there are six records.
        lookup.SetSQL("_ID <= 6");
    }
    // Runs action inside the lookup's loop. The lookup loads before it drops down, so it is
    // looked for until it shows.
    void InLookup(std::function<void(TvuxFileLookupForm&)> action) {
        // Any earlier polling connection is dropped so that only this action runs. Every 5 ms the
        // poll looks for an open lookup. The first time it finds one, polling stops, the lookup is
        // counted in pickersSeen and the action runs once.
        poll.disconnect();
        QObject::connect(&poll, &QTimer::timeout, [this, action] {
            auto* lookup = dynamic_cast<TvuxFileLookupForm*>(OpenDropDown());
            if (!lookup) return;
            poll.stop();
            ++pickersSeen;
            action(*lookup);
        });
        poll.start(5);
        guard.start(4000);
    }
    // The key and display texts of a row of the lookup's list (row 1 is the first data row).
    static std::pair<AnsiString, AnsiString> RowTexts(const TvuxFileLookupForm& lookup, int row) {
        // Row 0 of the grid holds the titles, so grid row n is table position n - 1.
        return {lookup.fifTable->GetRedirectedCell(lookup.KeyColumn(), row - 1),
                lookup.fifTable->GetRedirectedCell(lookup.DisplayColumn(), row - 1)};
    }

    test::TDemoDatabase db;
    test::TScopedPrompt prompt;
    QTimer poll;
};

// The chosen name is checked against the database by its key. Then the key fills Code, the name
// fills Shade and the editor shows the key, all in record 2, while the first record keeps its
// empty Code.
TEST_F(CellLookupTest, AClickAndEnterChooseACompanyWhoseKeyFillsTheFieldAndNameTheTarget) {
    std::pair<AnsiString, AnsiString> chosen;
    InLookup([&chosen](TvuxFileLookupForm& lookup) {
        EXPECT_EQ(lookup.fifTable->RecordCount(), 6);
        test::ClickCell(*lookup.Selections, 1, 3);
        chosen = RowTexts(lookup, 3);
        QTest::keyClick(lookup.windowHandle(), Qt::Key_Return);
    });
    ClickCell(ecCode, 1);
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    EXPECT_EQ(OpenDropDown(), nullptr);
    EXPECT_EQ(chosen.second, db.Value("SELECT _Name FROM Companies WHERE _ID = " + chosen.first));
    EXPECT_EQ(data->RecNo(), 2);
    EXPECT_EQ(Field(ecCode).AsString(), chosen.first);
    EXPECT_EQ(Field(ecShade).AsString(), chosen.second);
    EXPECT_EQ(EditorText(), chosen.first);
    EXPECT_EQ(data->Row(0)[ecCode].AsString(), "");
}

TEST_F(CellLookupTest, ACellShowingTheDisplayColumnKeepsTheKeyInItsField) {
    // Only the Code column is switched to show the display column; the other columns keep their
    // settings.
    grid->SetOnGetEditParams([](TObject*, TvuxDBColumn*& column, int, int, TvuxDBEditParams& params, bool&) {
        if (column && column->FieldName() == "Code") params.Lookup().SetShowTextAs(ludCol1);
    });
    std::vector<std::pair<AnsiString, AnsiString>> raised;
    Column(ecCode).SetOnEditResult([&raised](TField*, AnsiString& key, AnsiString& display) {
        raised.emplace_back(key, display);
    });
    std::pair<AnsiString, AnsiString> chosen;
    InLookup([&chosen](TvuxFileLookupForm& lookup) {
        test::ClickCell(*lookup.Selections, 1, 2);
        chosen = RowTexts(lookup, 2);
        test::ClickOn(*lookup.MakeChoice);
    });
    ClickCell(ecCode);
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    // The result handler is raised once with the chosen key and display. The field stores the key
    // while the editor shows the name.
    EXPECT_EQ(raised, (std::vector<std::pair<AnsiString, AnsiString>>{chosen}));
    EXPECT_EQ(Field(ecCode).AsString(), chosen.first);
    EXPECT_EQ(EditorText(), chosen.second);
    EXPECT_FALSE(chosen.second.empty());
}

TEST_F(CellLookupTest, ALookupThatCannotLoadOpensNothingAndWritesNothing) {
    // The table cannot load, so no lookup drops down and the poll never runs its action; the only
    // trace left is the message.
    Params(ecCode).Lookup().SetTableName("NoSuchTable");
    InLookup([](TvuxFileLookupForm& lookup) { lookup.Close(); });
    ClickCell(ecCode);
    Settle();
    EXPECT_EQ(pickersSeen, 0);
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"Lookup table NoSuchTable not found"});
    EXPECT_EQ(Field(ecCode).AsString(), "");
    EXPECT_EQ(Field(ecShade).AsString(), "");
}

TEST_F(CellLookupTest, AMultiplePickTicksTheFieldsItemsAndReturnsTheTickedTextsJoined) {
    for (const char* item : {"Red", "Green", "Blue", "Amber"}) Column(ecColour).PickList().Add(item);
    Params(ecColour).SetCellEditor(vuxEdMultiPick);
    Params(ecColour).SetAllowedInput(akpAllow);
    InLookup([](TvuxFileLookupForm& lookup) {
        EXPECT_TRUE(lookup.ListMode());
        EXPECT_EQ(lookup.TickedCount(), 1); // the field's "Red"
        // Column 0 holds the ticks: rows 4 and 2 tick Amber and Green.
        test::ClickCell(*lookup.Selections, 0, 4);
        test::ClickCell(*lookup.Selections, 0, 2);
        test::ClickOn(*lookup.MakeChoice);
    });
    ClickCell(ecColour);
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    // The result follows the list's order, not the order of the clicks: Red, Green and Amber,
    // joined by line breaks.
    EXPECT_EQ(Field(ecColour).AsString(), "Red\r\nGreen\r\nAmber");
}

} // namespace
} // namespace vux
