#pragma once
// The rows a query generator keeps, as production reads them: criteria, select, sort and grouping
// rows, and the generator's mode.

#include <string_view>
#include <vector>

#include "AnsiString.h"

namespace vux {

enum TvuxEUQGType { euqgFilter, euqgStatic, euqgSQL };

// Whether a row's data type (any case) is one of the text types VARCHAR, CHAR, GUID and CLOB,
// which are compared as text, may carry a collation and are case-insensitive by default. A size
// after the name ("VARCHAR(10)", as a cast type may carry) does not change the type.
inline bool IsTextDataType(std::string_view dataType) {
    dataType = dataType.substr(0, dataType.find('('));
    while (!dataType.empty() && dataType.back() == ' ') dataType.remove_suffix(1);
    for (std::string_view type : {"VARCHAR", "CHAR", "GUID", "CLOB"})
        if (SameText(dataType, type)) return true;
    return false;
}

struct TvuxCriteriaRow {
    AnsiString lb, Not, Field, Test, UICriteria, rb, Link;
    bool Case = false;
    AnsiString RealCriteria, DataType, Collation;
    bool FTI = false;
};

struct TvuxSelectRow {
    AnsiString Field, AS;
};

struct TvuxSortRow {
    AnsiString Field;
    bool Dir = false; // true for ascending
};

struct TvuxGroupRow {
    AnsiString Field;
};

struct TvuxEUQGRows {
    std::vector<TvuxCriteriaRow> criteria;
    std::vector<TvuxSelectRow> select;
    std::vector<TvuxSortRow> sort;
    std::vector<TvuxGroupRow> group;
};

} // namespace vux
