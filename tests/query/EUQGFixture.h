#pragma once
// A query generator panel on a form over the demonstration definitions and a private copy of
// the demonstration database, shown on the offscreen platform, for the panel's tests.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DemoDefinitions.h"
#include "EngineFixture.h"
#include "Forms.h"
#include "RecordingPrompt.h"
#include "UiTestApp.h"
#include "vuxCellPickers.h"
#include "vuxDBGridCellEditor.h"
#include "vuxEUQG.h"
#include "vuxMLPick.h"

namespace vux::test {

// The drop-down open now, or nullptr.
inline TfmDropDown* OpenDropDown() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TfmDropDown*>(widget); form && form->isVisible()) return form;
    return nullptr;
}

// Runs action, which opens a drop-down and returns when it has closed, and runs inLoop on that
// drop-down from inside its loop. A drop-down still open closeWithinMs after inLoop is closed and
// fails the test. Returns whether a drop-down showed.
inline bool WithDropDown(const std::function<void()>& action, const std::function<void(TfmDropDown&)>& inLoop,
                         int closeWithinMs = 1000) {
    bool shown = false;
    QTimer poll, guard;
    guard.setSingleShot(true);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TfmDropDown* form = OpenDropDown();
        if (!form) return;
        poll.stop();
        shown = true;
        inLoop(*form);
        guard.start(closeWithinMs);
    });
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (TfmDropDown* form = OpenDropDown()) {
            ADD_FAILURE() << "a drop-down was still open";
            form->Close();
        }
    });
    poll.start(5);
    action();
    poll.stop();
    guard.stop();
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return shown;
}

// Chooses in a multi-level pick list by keys: for each caption, Down or Up to its row in the
// level on show, then Enter (which opens a sub-level or chooses the item).
inline void ChooseByKeys(TfmDropDown& dropDown, const std::vector<AnsiString>& captions) {
    auto* form = dynamic_cast<TvuxMLPickForm*>(&dropDown);
    ASSERT_NE(form, nullptr);
    TCustomGrid& rows = *form->Selections;
    for (const AnsiString& caption : captions) {
        int target = -1;
        for (int row = 0; row < rows.RowCount(); ++row)
            if (const TvuxPickRecord* record = form->RowRecord(row); record && record->Caption == caption) target = row;
        ASSERT_GE(target, 0) << "no item " << caption;
        for (int step = 0; step < rows.RowCount() && rows.Row() != target; ++step)
            QTest::keyClick(&rows, rows.Row() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(rows.Row(), target) << caption;
        QTest::keyClick(&rows, Qt::Key_Return);
    }
}

// Criteria grid columns, counting the indicator.
enum { gcLb = 1, gcNot, gcField, gcTest, gcCriteria, gcRb, gcLink, gcCase };

class EUQGFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureUiApp();
        RegisterCellPickers();
        FormatSettings() = TFormatSettings::DayFirst();
        LoadDemoDefinitions(defs);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 760, 520);
        panel = new TvuxEUQG(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(10, 10, 720, 400);
        panel->SetDefinitions(&defs);
    }
    void TearDown() override { form.reset(); }

    // Shows the form; the panel sets its window up and focuses its criteria grid.
    void Show() {
        form->Show();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
    }

    TvuxDBGrid& Grid(TvuxEUQGTable kind = tkCriteria) { return panel->Grid(kind); }
    TvuxStrTable& Table(TvuxEUQGTable kind = tkCriteria) { return panel->Core().Table(kind); }
    QPoint Centre(TvuxEUQGTable kind, int col, int row) {
        const TRect cell = Grid(kind).CellRect(col, row);
        return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
    void Click(TvuxEUQGTable kind, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&Grid(kind), button, Qt::NoModifier, Centre(kind, col, row));
        QApplication::processEvents();
    }
    // Clicks a grid's indicator cell (row 0: the title row) and chooses the menu item by keys;
    // returns whether a menu showed.
    bool ChooseFromMenu(TvuxEUQGTable kind, int row, const std::vector<AnsiString>& captions,
                        Qt::MouseButton button = Qt::LeftButton) {
        return WithDropDown([&] { Click(kind, 0, row, button); },
                            [&](TfmDropDown& menu) { ChooseByKeys(menu, captions); });
    }
    // Clicks the cell and chooses in the pick list it drops.
    void Choose(TvuxEUQGTable kind, int col, int row, const std::vector<AnsiString>& captions) {
        ASSERT_TRUE(WithDropDown([&] { Click(kind, col, row); },
                                 [&](TfmDropDown& list) { ChooseByKeys(list, captions); }))
            << "no pick list in column " << col;
    }
    // Clicks a cell; a picker the click drops (the calculator of a number cell, the date picker,
    // the record lookup) is closed with Escape. Returns whether one dropped.
    bool ClickCell(TvuxEUQGTable kind, int col, int row) {
        return WithDropDown([&] { Click(kind, col, row); },
                            [](TfmDropDown& picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
    }
    // Clicks the cell and types the text into its editor, then leaves the cell with Tab.
    void TypeInto(TvuxEUQGTable kind, int col, int row, const char* text) {
        ClickCell(kind, col, row);
        TvuxDBCellEditor* editor = Grid(kind).CellEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    // The text Ctrl+Q shows for the grid.
    AnsiString CtrlQ(TvuxEUQGTable kind) {
        const size_t before = prompt->shown.size();
        QTest::keyClick(&Grid(kind), Qt::Key_Q, Qt::ControlModifier);
        return prompt->shown.size() == before + 1 ? prompt->shown.back().text : "<nothing shown>";
    }
    // The column's cells, record by record.
    std::vector<AnsiString> Column(TvuxEUQGTable kind, const char* field) {
        std::vector<AnsiString> cells;
        TvuxStrTable& table = Table(kind);
        const int column = table.FieldByName(field)->FieldNo() - 1;
        for (int position = 0; position < table.RecordCount(); ++position)
            cells.push_back(table.GetRedirectedCell(column, position));
        return cells;
    }

    TDemoDatabase database;
    TvuxEUQGDefs defs;
    TScopedPrompt prompt;
    std::unique_ptr<TForm> form;
    TvuxEUQG* panel = nullptr;
};

} // namespace vux::test
