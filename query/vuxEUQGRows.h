#pragma once
// The rows a query generator keeps, as production reads them: criteria, select, sort and grouping
// rows, and the generator's mode.

#include <vector>

#include "AnsiString.h"

namespace vux {

enum TvuxEUQGType { euqgFilter, euqgStatic, euqgSQL };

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
