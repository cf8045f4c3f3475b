/*
 * Serves cells from a vector of FakeColumn values through the TvuxStrCellSource overrides, where a
 * store index is a position in that vector and a data row is an index into that column's cells.
 */
#pragma once
// A cell source over plain columns, for testing the filter and the sort without a table.

#include <string>
#include <vector>

#include "Exceptions.h"
#include "vuxStrCells.h"

namespace vux::test {

struct FakeColumn {
    std::string caption;
    TvuxStrType type = sgString;
    std::vector<std::string> cells;
};

class FakeCells : public TvuxStrCellSource {
public:
    explicit FakeCells(std::vector<FakeColumn> columns) : columns_(std::move(columns)) {}

    // Searches the captions in order with SameText and returns -1 when none matches.
    int StoreIndexOf(std::string_view name) const override {
        for (size_t i = 0; i < columns_.size(); ++i)
            if (SameText(columns_[i].caption, name)) return static_cast<int>(i);
        return -1;
    }
    TvuxStrType StoreType(int storeIndex) const override { return columns_.at(storeIndex).type; }
    // Rows past a column's end read as an empty view, so columns may differ in length; a bad store
    // index throws from at().
    std::string_view CellView(int storeIndex, int dataRow) const override {
        const auto& cells = columns_.at(storeIndex).cells;
        return dataRow < static_cast<int>(cells.size()) ? std::string_view(cells[dataRow]) : std::string_view();
    }
    [[noreturn]] void RaiseTableError(const AnsiString& message) const override {
        throw EDatabaseError("tbl: " + message);
    }
    // Returns the longest column's length, so columns of 2 and 5 cells give 5.
    int RowCount() const {
        size_t rows = 0;
        for (const auto& column : columns_) rows = std::max(rows, column.cells.size());
        return static_cast<int>(rows);
    }

private:
    std::vector<FakeColumn> columns_;
};

} // namespace vux::test
