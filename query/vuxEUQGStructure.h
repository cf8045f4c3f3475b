#pragma once
// The structure of the criteria rows: their brackets, NOT marks and links must make one condition
// that the engine can read.
//
// Each row stands for "(", NOT, its condition (when it has a field), ")" and its link, in that
// order; blank rows add only their brackets and links. The rows are read as
//   condition := NOT* ( field-condition | "(" condition ")" ) [ link condition ]
// with two readings whose meaning is plain and loses nothing: a link after the last condition
// (followed by nothing but closing brackets) is left out, and the rows hold no condition at all.
// Anything else is refused with EQueryError naming the row to change and what to change, so that
// no text the engine rejects is ever produced.

#include <vector>

#include "vuxEUQGRows.h"

namespace vux {

// Checks the bracket, NOT and link columns of every row (each must hold one of its offered values)
// and the structure they make. Returns, for every row, whether its link is written.
std::vector<bool> CheckCriteriaStructure(const std::vector<TvuxCriteriaRow>& rows);

} // namespace vux
