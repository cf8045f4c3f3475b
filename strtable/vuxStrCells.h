#pragma once
// What the string table's filter, sort and search need of the table: its stores by name and
// type, and read access to cells by store index and data row.

#include <string_view>

#include "AnsiString.h"
#include "vuxStrTypes.h"

namespace vux {

class TvuxStrCellSource {
public:
    virtual ~TvuxStrCellSource() = default;
    // Index of the first store whose caption equals name without regard to case; -1 when none.
    virtual int StoreIndexOf(std::string_view name) const = 0;
    virtual TvuxStrType StoreType(int storeIndex) const = 0;
    // The cell text; empty when the store's data is shorter than the row. The view stays valid
    // until the next change of the table.
    virtual std::string_view CellView(int storeIndex, int dataRow) const = 0;
    // Raises the table's error: the component name, ": " and the message.
    [[noreturn]] virtual void RaiseTableError(const AnsiString& message) const = 0;
};

} // namespace vux
