#pragma once
// A data grid with one column per editor kind over a small in-memory dataset, for the cell
// editor's tests: keys and clicks go in as the user makes them, and pickers are driven from
// inside their own loops.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DropDownForm.h"
#include "Forms.h"
#include "MemoryDataSet.h"
#include "UiTestApp.h"
#include "vuxDBGrid.h"
#include "vuxDBGridCellEditor.h"

namespace vux::test {

// The data columns, in grid order.
enum TEditColumn { ecName, ecBorn, ecAt, ecQty, ecPrice, ecNotes, ecColour, ecShade, ecCode, ecCount };

// The drop-down that is open now, or nullptr.
inline TfmDropDown* OpenDropDown() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TfmDropDown*>(widget); form && form->isVisible()) return form;
    return nullptr;
}

class CellEditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 780, 300);
        data = std::make_unique<TMemoryDataSet>(std::vector<TMemoryDataSet::Column>{
            {"Name", ftString, 20}, {"Born", ftDate}, {"At", ftTime}, {"Qty", ftInteger}, {"Price", ftFloat},
            {"Notes", ftMemo}, {"Colour", ftString, 20}, {"Shade", ftString, 40}, {"Code", ftString, 10}});
        AddRow("Ann", 2);
        AddRow("Bob", 3);
        source.SetDataSet(data.get());
        grid = new TvuxDBGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 760, 280);
        grid->SetOptions({dgEditing, dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs, dgAlwaysShowSelection});
        for (const char* name : {"Name", "Born", "At", "Qty", "Price", "Notes", "Colour", "Shade", "Code"})
            static_cast<TvuxDBColumn*>(grid->Columns().Add())->SetFieldName(name);
        grid->SetDataSource(&source);
        data->Open();
        form->Show();
        grid->SetFocus();
        QApplication::processEvents();
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (TfmDropDown* open = OpenDropDown()) {
                ADD_FAILURE() << "a picker was still open";
                open->Close();
            }
        });
    }
    void TearDown() override {
        for (int kind = vuxEdDefault; kind <= vuxEdProg; ++kind) RegisterCellPicker(static_cast<TvuxEditors>(kind), {});
        grid->SetDataSource(nullptr);
        form.reset();
        Settle();
    }
    void AddRow(const char* name, int day) {
        data->AddRow({TVariant(AnsiString(name)), TVariant::FromDateTime(EncodeDate(2020, 1, day)),
                      TVariant::FromDateTime(EncodeTime(10, 0, 0, 0)), TVariant(12), TVariant(1.5),
                      TVariant(AnsiString("line one\r\nline two")), TVariant(AnsiString("Red")), TVariant(), TVariant()});
    }

    TvuxDBColumn& Column(TEditColumn column) const { return *grid->Columns().Items(column); }
    TvuxDBEditParams& Params(TEditColumn column) const { return Column(column).EditorParams(); }
    TField& Field(TEditColumn column) const { return *Column(column).Field(); }
    TvuxDBCellEditor& Editor() const { return *grid->CellEditor(); }
    AnsiString EditorText() const { return Editor().Text(); }

    // Opens the editor in the current record's cell with F2, as the user does.
    void Edit(TEditColumn column) {
        grid->SetSelectedIndex(column);
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_TRUE(grid->EditorMode());
    }
    // Opens the editor with an empty text (Ctrl+D clears it).
    void EditEmpty(TEditColumn column) {
        Edit(column);
        Key(Qt::Key_D, Qt::ControlModifier);
    }
    void Type(const char* text) { QTest::keyClicks(&Editor(), text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&Editor(), key, modifiers); }
    QPoint CellCentre(TEditColumn column, int record = 0) const {
        const TRect cell = grid->CellRect(column + 1, record + 1);
        return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
    void ClickCell(TEditColumn column, int record = 0) {
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, CellCentre(column, record));
    }

    // Runs action once a picker's loop runs (a zero timer fires inside it). A picker still open
    // two seconds later is closed, so that a broken rule fails the test instead of hanging it.
    void InPicker(std::function<void(TfmDropDown&)> action) {
        inLoop = std::move(action);
        QTimer::singleShot(0, [this] {
            TfmDropDown* open = OpenDropDown();
            if (!open) return;
            ++pickersSeen;
            inLoop(*open);
        });
        guard.start(2000);
    }
    static void Settle() {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::unique_ptr<TForm> form;
    std::unique_ptr<TMemoryDataSet> data;
    TDataSource source;
    TvuxDBGrid* grid = nullptr;
    std::function<void(TfmDropDown&)> inLoop;
    int pickersSeen = 0;
    QTimer guard;
};

} // namespace vux::test
