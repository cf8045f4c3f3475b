/*
 * Tests the list picker, which shows the items of a criterion joined by " .or. " one per grid row
 * and hands back the joined text when its tick is clicked. Each test makes a picker with the
 * fixture's NewPicker, drops it with Drop and sends keys and clicks from inside its loop. The
 * fixture's results collects what the accept handler receives, so an empty results means the
 * picker closed without a result. The helpers here read the rows back from the picker's Values
 * table and send keys to whichever widget is taking them.
 */
#include "ListValuesForm.h"

#include <functional>

#include "ValuesPickerFixture.h"
#include "vuxButtons.h"
#include "vuxDBGrid.h"
#include "vuxStrTable.h"

namespace vux {
namespace {

using test::ClickOn;

class ListValuesFormTest : public test::ValuesPickerTest {
protected:
    // Keeps the new picker in picker so that Grid, Items and the key helpers act on the latest
    // one; the looping tests make a fresh picker for each case.
    TListValuesForm* NewList(TValueKind kind, const AnsiString& text, const TvuxDBEditParams& params = {}) {
        picker = NewPicker<TListValuesForm>(kind, text, params);
        return picker;
    }
    TvuxDBGrid& Grid() const { return *picker->vuxDBGrid1(); }
    // Reads column 0 of each record of Values in record order, which is the order of the rows the
    // grid shows.
    std::vector<AnsiString> Items() const {
        std::vector<AnsiString> items;
        for (int position = 0; position < picker->Values()->RecordCount(); ++position)
            items.push_back(picker->Values()->GetRedirectedCell(0, position));
        return items;
    }
    // Keys as the user presses them: into the cell editor while it is open, else into the grid.
    QWidget* KeyTarget() const {
        return Grid().EditorMode() ? static_cast<QWidget*>(Grid().InplaceEditor()) : static_cast<QWidget*>(&Grid());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(KeyTarget(), key, modifiers);
    }
    void Type(const char* text) const { QTest::keyClicks(KeyTarget(), text); }
    // Opens the cell editor on an item, as F2 does.
    void EditItem(int position) const {
        test::ClickCell(Grid(), 0, position);
        Key(Qt::Key_F2);
        EXPECT_TRUE(Grid().EditorMode());
    }

    TListValuesForm* picker = nullptr;
};

using Texts = std::vector<AnsiString>;

TEST_F(ListValuesFormTest, ShowsAnItemPerRowAndClearingOneLeavesNoGap) {
    NewList(vkText, "a .or. b .or. c");
    EXPECT_EQ(picker->AcceptBetween()->PredefinedGlyph(), pgTick);
    EXPECT_EQ(picker->vuxPGButton2()->PredefinedGlyph(), pgCross);
    Drop(picker, [&] {
        EXPECT_EQ(Items(), (Texts{"a", "b", "c"}));
        EXPECT_EQ(Grid().Width(), 161);
        // Ctrl+D in the open editor on item b is what clears it here; the expected result "a .or.
        // c" shows the cleared item is dropped rather than kept as an empty item between a and c.
        EditItem(1);
        Key(Qt::Key_D, Qt::ControlModifier);
        ClickOn(*picker->AcceptBetween());
    });
    EXPECT_EQ(results, Texts{"a .or. c"});
}

TEST_F(ListValuesFormTest, EnterPostsTheItemAndAppendsAnEmptyOne) {
    NewList(vkText, "a");
    Drop(picker, [&] {
        test::ClickCell(Grid(), 0, 0);
        // Enter on a posted item puts Values into insert state on a new empty record that takes
        // the typing; the second Enter posts b and opens another.
        Key(Qt::Key_Return);
        EXPECT_EQ(picker->Values()->State(), dsInsert);
        Type("b");
        Key(Qt::Key_Return);
        EXPECT_EQ(Items(), (Texts{"a", "b"}));
        EXPECT_EQ(picker->Values()->State(), dsInsert);
        // c is still being inserted when the tick is clicked, and the expected result shows the
        // tick posts it rather than losing it.
        Type("c");
        ClickOn(*picker->AcceptBetween());
    });
    EXPECT_EQ(results, Texts{"a .or. b .or. c"});
}

// The column's width shows about 25 characters; items keep their whole text however they are
// reached: untouched, opened in the editor, edited, or typed new.
// Down on the last item adds an item as Enter does: what was typed stays, the next value goes
// into the new item. Down elsewhere moves down as it always does.
TEST_F(ListValuesFormTest, DownOnTheLastItemAppendsAnEmptyOneAndLosesNothing) {
    // Runs once for text and once for numbers, clearing results and making a fresh picker each
    // time so that one kind's result is not mixed into the other's.
    for (TValueKind kind : {vkText, vkNumber}) {
        SCOPED_TRACE(kind);
        results.clear();
        NewList(kind, "");
        Drop(picker, [&] {
            test::ClickCell(Grid(), 0, 0);
            Type("1");
            Key(Qt::Key_Down);
            Type("2");
            Key(Qt::Key_Down);
            Type("3");
            // After 3 on the last row, Up twice reaches row 0 and Down then lands on row 1, which
            // is not last, so it only moves and the list stays at three items.
            Key(Qt::Key_Up);
            Key(Qt::Key_Up);
            Key(Qt::Key_Down);
            EXPECT_EQ(Items(), (Texts{"1", "2", "3"}));
            ClickOn(*picker->AcceptBetween());
        });
        EXPECT_EQ(results, Texts{"1 .or. 2 .or. 3"});
    }
}

TEST_F(ListValuesFormTest, LongItemsKeepTheirWholeText) {
    const char* const kLong = "Abbey & Jubilee Property Ltd";
    struct Case {
        std::function<void()> act;
        const char* result;
    };
    // Each case acts on "<long> .or. Bell" before the tick: nothing, opening the long item,
    // extending it, editing Bell and then moving to the long item, and appending a new long item.
    // In the fourth, opening item 0 posts the edit to item 1, so Bell becomes Belle.
    const Case cases[] = {
        {[] {}, "Abbey & Jubilee Property Ltd .or. Bell"},
        {[this] { EditItem(0); }, "Abbey & Jubilee Property Ltd .or. Bell"},
        {[this] {
             EditItem(0);
             Key(Qt::Key_End);
             Type(" (London)");
         },
         "Abbey & Jubilee Property Ltd (London) .or. Bell"},
        {[this] {
             EditItem(1);
             Key(Qt::Key_End);
             Type("e");
             EditItem(0);
         },
         "Abbey & Jubilee Property Ltd .or. Belle"},
        {[this] {
             EditItem(1);
             Key(Qt::Key_Return);
             Type("Cartwright Hughes & Partners Ltd");
         },
         "Abbey & Jubilee Property Ltd .or. Bell .or. Cartwright Hughes & Partners Ltd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        results.clear();
        NewList(vkText, AnsiString(kLong) + " .or. Bell");
        Drop(picker, [&] {
            c.act();
            ClickOn(*picker->AcceptBetween());
        });
        EXPECT_EQ(results, Texts{c.result});
    }
}

TEST_F(ListValuesFormTest, EmptyItemsAreLeftOutWithoutASeparatorBehind) {
    // Each pair is the cell given and the result expected; "a .or.  .or. c" splits into a, "" and
    // c, and leaving out the empty middle item gives "a .or. c", while " .or. " gives two empty
    // items and so "".
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"a .or. b .or. ", "a .or. b"}, {"a .or.  .or. c", "a .or. c"}, {" .or. b", "b"}, {"", ""}, {" .or. ", ""}};
    for (const auto& [cell, result] : cases) {
        SCOPED_TRACE(cell);
        results.clear();
        NewList(vkText, cell);
        Drop(picker, [&] { ClickOn(*picker->AcceptBetween()); });
        EXPECT_EQ(results, Texts{result});
    }
}

TEST_F(ListValuesFormTest, AnEmptyCellGivesOneItemToTypeInto) {
    NewList(vkText, "");
    Drop(picker, [&] {
        // With an empty cell the picker is already inserting its one item when it drops, so the
        // typing goes straight into it with no click first.
        EXPECT_EQ(picker->Values()->State(), dsInsert);
        Type("solo");
        ClickOn(*picker->AcceptBetween());
    });
    EXPECT_EQ(results, Texts{"solo"});
}

TEST_F(ListValuesFormTest, RefusesAnItemHoldingTheSeparatorAndStaysOpen) {
    NewList(vkText, "a .or. b");
    Drop(picker, [&] {
        EditItem(1);
        Type("x .or. y");
        // The tick refuses the item and the picker stays visible; the cross then closes it, so the
        // prompt records only the refusal and no result is accepted.
        ClickOn(*picker->AcceptBetween());
        EXPECT_TRUE(picker->isVisible());
        ClickOn(*picker->vuxPGButton2());
    });
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"The value \"x .or. y\" contains \" .or. \", which separates the "
                                                        "values of this criterion. Please change the value."});
    EXPECT_TRUE(results.empty());
}

TEST_F(ListValuesFormTest, TheCrossClosesWithoutAResult) {
    NewList(vkText, "a");
    // QPointer turns null once the picker is deleted, so alive.isNull() after Drop shows the cross
    // destroys the picker as well as giving no result.
    QPointer<TListValuesForm> alive(picker);
    Drop(picker, [&] {
        EditItem(0);
        Type("changed");
        ClickOn(*picker->vuxPGButton2());
    });
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(alive.isNull());
}

// The value kind, date kind and integer flag go in; the type of the first data store of Values and
// the cell editor are what the picker must choose from them.
struct TKindCase {
    TValueKind kind;
    TvuxDateTimeKind dateKind;
    bool isInteger;
    const char* cell;
    TvuxStrType storeType;
    TvuxEditors editor;
};

TEST_F(ListValuesFormTest, ItemsAreTypedAndEditedByTheValueKind) {
    const std::vector<TKindCase> cases = {
        {vkNumber, vuxkDate, true, "1 .or. 22", sgInteger, vuxEdNumeric},
        {vkNumber, vuxkDate, false, "1.5 .or. 2", sgFloat, vuxEdNumeric},
        {vkDateTime, vuxkDate, false, "01/02/2008 .or. 03/04/2008", sgDate, vuxEdDateTime},
        {vkDateTime, vuxkTime, false, "10:00:00", sgTime, vuxEdDateTime},
        {vkDateTime, vuxkDateTime, false, "01/02/2008 10:00:00", sgDateTime, vuxEdDateTime},
        {vkText, vuxkDate, false, "x .or. y", sgString, vuxEdAlpha},
        // Items the kind cannot read stay text, so that none is lost.
        {vkDateTime, vuxkDate, false, "soon .or. 01/02/2008", sgString, vuxEdDateTime},
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(c.cell);
        results.clear();
        TvuxDBEditParams params;
        params.DateTime().SetKind(c.dateKind);
        params.Numbers().SetIsInteger(c.isInteger);
        // Decimals is 3 in every case so that the numeric editor can be checked for passing it on
        // from params.
        params.Numbers().SetDecimals(3);
        NewList(c.kind, c.cell, params);
        EXPECT_EQ(picker->Values()->DataStores()[0].SGType(), c.storeType);
        Drop(picker, [&] {
            EditItem(0);
            const TvuxDBEditParams& edited = Grid().CellEditor()->EditParams();
            EXPECT_EQ(edited.CellEditor(), c.editor);
            EXPECT_EQ(edited.AllowedInput(), akpAllow);
            EXPECT_TRUE(edited.Continue());
            if (c.editor == vuxEdDateTime) {
                EXPECT_EQ(edited.DateTime().Kind(), c.dateKind);
            }
            if (c.editor == vuxEdNumeric) {
                EXPECT_EQ(edited.Numbers().Decimals(), 3);
            }
            ClickOn(*picker->AcceptBetween());
        });
        // No case changes its items, so the result must equal the cell text given, including
        // "soon", which stays text.
        EXPECT_EQ(results, Texts{c.cell});
    }
}

// The fixture fixes now at 15 May 2024, so "+0d" typed into the appended item and posted with
// Enter is read as 15/05/2024 in the day-first format.
TEST_F(ListValuesFormTest, EnterInADateItemReadsARelativeDateFirst) {
    TvuxDBEditParams params;
    params.DateTime().SetKind(vuxkDate);
    NewList(vkDateTime, "01/02/2008", params);
    Drop(picker, [&] {
        test::ClickCell(Grid(), 0, 0);
        Key(Qt::Key_Return);
        Type("+0d");
        Key(Qt::Key_Return);
        EXPECT_EQ(Items(), (Texts{"01/02/2008", "15/05/2024"}));
        ClickOn(*picker->AcceptBetween());
    });
    EXPECT_EQ(results, Texts{"01/02/2008 .or. 15/05/2024"});
}

} // namespace
} // namespace vux
