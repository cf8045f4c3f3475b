#pragma once
// A data grid on a form over a small in-memory dataset (Id, Name, Active, Notes, Pic), shown on
// the offscreen platform, for painting and interaction tests.

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Forms.h"
#include "MemoryDataSet.h"
#include "UiTestApp.h"
#include "vuxDBGrid.h"

namespace vux::test {

// Opens the grid's protected parts to the tests.
class TTestGrid : public TvuxDBGrid {
public:
    using TvuxDBGrid::TvuxDBGrid;
    using TvuxDBGrid::GetHintInfo;
};

class DBGridFixture : public ::testing::Test {
protected:
    static constexpr int kRows = 20;

    void SetUp() override {
        EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 520, 320);
        data = std::make_unique<TMemoryDataSet>(std::vector<TMemoryDataSet::Column>{
            {"Id", ftInteger}, {"Name", ftString, 40}, {"Active", ftBoolean}, {"Notes", ftMemo}, {"Pic", ftString, 5}});
        for (int id = 1; id <= kRows; ++id)
            data->AddRow({TVariant(id), TVariant(AnsiString("Name " + std::to_string(id))), TVariant(id % 2 == 0),
                          TVariant(AnsiString("line one\r\nline two")), TVariant(AnsiString("x"))});
        source.SetDataSet(data.get());
        grid = new TTestGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 500, 300);
        grid->Font().SetQuality(fqNonAntialiased);
        grid->SetDataSource(&source);
    }
    void TearDown() override {
        grid->SetDataSource(nullptr);
        form.reset();
    }
    // Opens the data and shows the form with the grid focused.
    void Show() {
        if (!data->Active()) data->Open();
        form->Show();
        grid->SetFocus();
        QApplication::processEvents();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(grid, key, modifiers); }
    QPoint Centre(int col, int row) const {
        const TRect cell = grid->CellRect(col, row);
        return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
    void Click(int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(grid, Qt::LeftButton, modifiers, Centre(col, row));
    }
    int Id() const { return data->FieldByName("Id")->AsInteger(); }
    // The ids of the selected records, in order.
    std::vector<int> SelectedIds() {
        std::vector<int> ids;
        const TBookmark place = data->GetBookmark();
        for (int index = 0; index < grid->SelectedRows().Count(); ++index) {
            data->GotoBookmark(grid->SelectedRows().Items(index));
            ids.push_back(Id());
        }
        data->GotoBookmark(place);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QImage Paint() { return Grab(*grid); }

    std::unique_ptr<TForm> form;
    std::unique_ptr<TMemoryDataSet> data;
    TDataSource source;
    TTestGrid* grid = nullptr;
};

} // namespace vux::test
