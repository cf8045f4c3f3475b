// The user's work in the generator's grids survives the keys that used to lose it: Escape in a
// new row keeps what the row holds, and Ctrl+Z / Ctrl+Y and the grid menu step back and on.
#include "EUQGFixture.h"

namespace vux::test {
namespace {

using EUQGUndoTest = EUQGFixture;

TEST_F(EUQGUndoTest, TwoEscapesKeepANewRowThatHoldsAFieldAndATest) {
    Show();
    Choose(tkCriteria, gcField, 1, {"Name"});
    Choose(tkCriteria, gcTest, 1, {"is exactly"});
    QTest::keyClick(&Grid(), Qt::Key_Down);
    Choose(tkCriteria, gcField, 2, {"Name"});
    Choose(tkCriteria, gcTest, 2, {"starts with"});
    ASSERT_EQ(Table().State(), dsInsert);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(Table().State(), dsBrowse);
    EXPECT_EQ(Column(tkCriteria, "_Test"), (std::vector<AnsiString>{"is exactly", "starts with"}));

    // An untouched new row still goes with Escape.
    QTest::keyClick(&Grid(), Qt::Key_Down);
    QTest::keyClick(&Grid(), Qt::Key_Escape);
    EXPECT_EQ(Table().RecordCount(), 2);
}

TEST_F(EUQGUndoTest, CtrlZAndCtrlYAndTheGridMenuUndoAndRedoTheRows) {
    Show();
    Choose(tkCriteria, gcField, 1, {"Name"});
    Choose(tkCriteria, gcTest, 1, {"is exactly"});
    TypeInto(tkCriteria, gcCriteria, 1, "Acme");
    QTest::keyClick(&Grid(), Qt::Key_Down);
    Choose(tkCriteria, gcField, 2, {"Status"});
    QTest::keyClick(&Grid(), Qt::Key_Up);
    const std::vector<AnsiString> both = {"Name", "Status"};
    ASSERT_EQ(Column(tkCriteria, "_Field"), both);

    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Column(tkCriteria, "_Field"), std::vector<AnsiString>{"Name"});
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Column(tkCriteria, "_UICriteria"), std::vector<AnsiString>{""});
    QTest::keyClick(&Grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Column(tkCriteria, "_UICriteria"), std::vector<AnsiString>{"Acme"});

    ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"Clear all"}));
    EXPECT_EQ(Column(tkCriteria, "_Field"), std::vector<AnsiString>{""});
    ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"Undo  Ctrl+Z"}));
    EXPECT_EQ(Column(tkCriteria, "_UICriteria"), std::vector<AnsiString>{"Acme"});
    ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"Redo  Ctrl+Y"}));
    EXPECT_EQ(Column(tkCriteria, "_Field"), std::vector<AnsiString>{""});
    EXPECT_TRUE(prompt->Texts().empty());
}

} // namespace
} // namespace vux::test
