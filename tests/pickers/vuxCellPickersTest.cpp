// The data grid's pick-list cells with the real multi-level pick list, chosen from with the
// keyboard alone and with the mouse alone.
#include "CellEditorFixture.h"
#include "vuxCellPickers.h"
#include "vuxMLPick.h"

namespace vux {
namespace {

using namespace test;

const AnsiString kChild(1, kNotSign);

class CellPickListTest : public CellEditorFixture {
protected:
    void SetUp() override {
        CellEditorFixture::SetUp();
        RegisterCellPickers();
        for (const AnsiString& line : {AnsiString("Red"), kChild + "Crimson~7", kChild + "Scarlet", AnsiString("Blue")})
            Column(ecColour).PickList().Add(line);
        Params(ecColour).SetCellEditor(vuxEdPickList);
        Params(ecColour).SetAllowedInput(akpAllow);
        Params(ecColour).PickList().SetDataFld("Shade");
    }
    static TvuxMLPickForm& PickForm(TfmDropDown& picker) { return dynamic_cast<TvuxMLPickForm&>(picker); }
    static int RowOf(TvuxMLPickForm& form, const AnsiString& caption) {
        for (int row = 0; row < form.Selections->RowCount(); ++row)
            if (const TvuxPickRecord* record = form.RowRecord(row); record && record->Caption == caption) return row;
        ADD_FAILURE() << caption << " is not on show";
        return -1;
    }
};

TEST_F(CellPickListTest, AValueChosenWithTheKeyboardAloneLandsInTheField) {
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoAutoEditDropDown});
    Edit(ecColour);
    InPicker([](TfmDropDown& picker) {
        TvuxMLPickForm& form = PickForm(picker);
        QTest::keyClick(form.Selections, Qt::Key_Return); // Red opens its level
        EXPECT_EQ(form.CurrentPath(), "Red");
        QTest::keyClick(form.Selections, Qt::Key_Down);
        QTest::keyClick(form.Selections, Qt::Key_Return); // Scarlet
    });
    Type("s");
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    EXPECT_EQ(EditorText(), "Scarlet");
    EXPECT_EQ(Field(ecColour).AsString(), "Scarlet");
    EXPECT_EQ(Field(ecShade).AsString(), "Red");
    EXPECT_EQ(OpenDropDown(), nullptr);
}

TEST_F(CellPickListTest, AValueChosenWithTheMouseAloneLandsInTheField) {
    InPicker([this](TfmDropDown& picker) {
        TvuxMLPickForm& form = PickForm(picker);
        const TRect cell = form.Selections->CellRect(1, RowOf(form, "Blue"));
        QTest::mouseClick(form.Selections, Qt::LeftButton, Qt::NoModifier,
                          QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    });
    ClickCell(ecColour, 1);
    Settle();
    EXPECT_EQ(pickersSeen, 1);
    EXPECT_EQ(data->RecNo(), 2);
    EXPECT_EQ(Field(ecColour).AsString(), "Blue");
    EXPECT_EQ(Field(ecShade).AsString(), "");
    EXPECT_EQ(data->Row(0)[ecColour].AsString(), "Red");
}

TEST_F(CellPickListTest, AnEmptyPickListOpensNothing) {
    Column(ecColour).PickList().Clear();
    InPicker([](TfmDropDown& picker) { picker.Close(); });
    ClickCell(ecColour);
    Settle();
    EXPECT_EQ(pickersSeen, 0);
    EXPECT_EQ(Field(ecColour).AsString(), "Red");
}

} // namespace
} // namespace vux
