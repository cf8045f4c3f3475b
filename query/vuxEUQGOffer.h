#pragma once
// What the generator offers in its choosing cells: the fields of the criteria and select grids
// (two-level pick lists grouped by table), the tests of a field, and the select titles that the
// sort and grouping grids may use.

#include <vector>

#include "StringList.h"
#include "vuxEUQGDefs.h"
#include "vuxEUQGRows.h"

namespace vux {

// The pick list of fields whose Permissions contain letter ('W' criteria, 'S' select): a line per
// table followed by "¬" and the captions of its fields, sorted; a flat list of captions when
// only one table occurs. With removeTableName the " (table)" suffix is left out of captions. In
// filter mode only target fields are offered for 'W', and the scan ends at the first field of
// another table after one was taken.
TStringList OfferedFields(const TvuxEUQGDefs& defs, TvuxEUQGType type, bool removeTableName, char letter);

// The tests a field offers, one per line, in the order of its Tests entry.
TStringList OfferedTests(const TvuxEUQGDefs& defs, int field);

// The _AS titles of the select rows whose field is found, whose Permissions contain letter ('O'
// sort, 'G' grouping) and whose title is not empty, in select-row order.
TStringList OfferedTitles(const TvuxEUQGDefs& defs, TvuxEUQGType type, const std::vector<TvuxSelectRow>& select,
                          char letter);

} // namespace vux
