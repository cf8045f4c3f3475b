#pragma once
// The demonstration program's main window on a copy of the demonstration database, shown on the
// offscreen platform with its table open, and the clicks and keys its end-to-end tests send to
// the window's generators and buttons.

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DemoProgramFolder.h"
#include "EUQGFixture.h"
#include "TempFolder.h"
#include "MainForm.h"
#include "vuxTabBar.h"

namespace vux::test {

class MainFormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureUiApp();
        RegisterCellPickers();
        FormatSettings() = TFormatSettings::DayFirst();
        // Each test has a configuration folder of its own: rows one test leaves are not another's.
        setenv("XDG_CONFIG_HOME", config.FsPath().c_str(), 1);
        form = std::make_unique<TForm1>(nullptr, folder.Path());
        form->Show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->EDBTable1->Active(); }, 2000));
    }
    void TearDown() override { form.reset(); }

    TvuxDBGrid& Grid(TvuxEUQG& generator, TvuxEUQGTable kind) { return generator.Grid(kind); }
    void Click(TvuxEUQG& generator, TvuxEUQGTable kind, int col, int row) {
        const TRect cell = Grid(generator, kind).CellRect(col, row);
        QTest::mouseClick(&Grid(generator, kind), Qt::LeftButton, {}, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
        QApplication::processEvents();
    }
    // Clicks the cell and chooses in the pick list or menu it drops.
    void Choose(TvuxEUQG& generator, TvuxEUQGTable kind, int col, int row, const std::vector<AnsiString>& captions) {
        ASSERT_TRUE(WithDropDown([&] { Click(generator, kind, col, row); },
                                 [&](TfmDropDown& list) { ChooseByKeys(list, captions); }))
            << "nothing dropped from column " << col;
    }
    void TypeInto(TvuxEUQG& generator, TvuxEUQGTable kind, int col, int row, const char* text) {
        Click(generator, kind, col, row);
        TvuxDBCellEditor* editor = Grid(generator, kind).CellEditor();
        ASSERT_TRUE(editor && editor->isVisible());
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    void Press(TvuxButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, {button->Width() / 2, button->Height() / 2});
        QApplication::processEvents();
    }
    void ShowQueries() {
        const TRect tab = form->vuxPage2->TabRect();
        QTest::mouseClick(&form->vuxPageHolder1->TabBar(), Qt::LeftButton, {},
                          {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
        QApplication::processEvents();
    }
    static std::vector<AnsiString> Utf8ToAnsiAll(const std::vector<std::string>& texts) {
        std::vector<AnsiString> converted;
        for (const std::string& text : texts) converted.push_back(Utf8ToAnsi(text));
        return converted;
    }
    // The values of one column of a dataset, record by record.
    static std::vector<AnsiString> Values(TDataSet& data, const char* field) {
        std::vector<AnsiString> values;
        for (data.First(); !data.Eof(); data.Next()) values.push_back(data.FieldByName(field)->AsString());
        return values;
    }

    TDemoProgramFolder folder;
    TTempFolder config;
    TScopedPrompt prompt;
    std::unique_ptr<TForm1> form;
};

} // namespace vux::test
