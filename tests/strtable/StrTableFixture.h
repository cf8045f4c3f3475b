#pragma once
// A string table with stores "Name" (text, 20) and "Qty" (integer) for the table's tests, and
// helpers to read what its records show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingPrompt.h"
#include "vuxStrTable.h"

namespace vux::test {

class StrTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormatSettings() = TFormatSettings::DayFirst();
        table.SetName("tbl");
        table.AddDataStore("Name", sgString, 20);
        table.AddDataStore("Qty", sgInteger, 0);
    }
    void TearDown() override { FormatSettings() = TFormatSettings::DayFirst(); }

    // Fills the Name store with the names (Qty 1, 2, ...) and rebuilds the records.
    void Fill(const std::vector<std::string>& names) {
        for (int row = 0; row < static_cast<int>(names.size()); ++row) {
            table.SetCell(0, row, names[row]);
            table.SetCell(1, row, std::to_string(row + 1));
        }
        table.Reindex();
    }
    std::string Name() { return table.FieldByName("Name")->AsString(); }
    // The names of all records in row-map order; the cursor returns to where it was.
    std::vector<std::string> Records() {
        std::vector<std::string> names;
        for (int position = 0; position < table.RecordCount(); ++position) names.push_back(table.GetRedirectedCell(0, position));
        return names;
    }
    std::vector<int> RowMap() {
        std::vector<int> rows;
        for (int position = 0; position < table.RowMap().Count(); ++position) rows.push_back(table.RowMap().Items(position));
        return rows;
    }

    TScopedPrompt prompt;
    TvuxStrTable table;
};

// Expects action to raise an error of type E with exactly the message.
template <typename E = Exception, typename Action>
void ExpectError(Action action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no error, expected \"" << message << "\"";
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

} // namespace vux::test
