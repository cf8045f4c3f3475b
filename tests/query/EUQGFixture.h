#pragma once
// A query generator panel on a form over the demonstration definitions and a private copy of
// the demonstration database, shown on the offscreen platform, for the panel's tests.

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "DemoDefinitions.h"
#include "EngineFixture.h"
#include "Forms.h"
#include "RecordingPrompt.h"
#include "UiTestApp.h"
#include "vuxEUQG.h"

namespace vux::test {

class EUQGFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureUiApp();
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
