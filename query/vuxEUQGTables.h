#pragma once
// The four string tables of a query generator: their columns, their blank first row, reading
// their rows for production, and their sections in specification files.

#include <array>

#include "StringList.h"
#include "vuxEUQGRows.h"
#include "vuxStrTable.h"

namespace vux {

enum TvuxEUQGTable { tkCriteria, tkSelect, tkSort, tkGroup };
inline constexpr int kEUQGTableCount = 4;

// Criteria columns by position.
enum TvuxCriteriaColumn {
    ccLb, ccNot, ccField, ccTest, ccUICriteria, ccRb, ccLink, ccCase, ccRealCriteria, ccDataType, ccCollation, ccFTI
};

using TvuxEUQGTables = std::array<TvuxStrTable*, kEUQGTableCount>;

// Adds the table's columns (with AddDataStore) and creates a field for each.
void CreateGeneratorColumns(TvuxStrTable& table, TvuxEUQGTable kind);
// Empties the table and gives it one blank row (one empty cell in its first column).
void ResetToBlankRow(TvuxStrTable& table);
// True when no column other than the Boolean ones holds a value at the record position.
bool IsBlankRecord(const TvuxStrTable& table, int position);

// The rows of the tables in record order, as production reads them.
TvuxEUQGRows ReadGeneratorRows(const TvuxEUQGTables& tables);

// The plain form of a specification: the WHERE section and, with sqlSections, SELECT, ORDER
// and GROUP, each table in the standard text form.
TStringList BuildSpecification(const TvuxEUQGTables& tables, bool sqlSections);
// Loads a specification file's lines (plain or stored form) into the tables, replacing their
// rows; only the WHERE section unless sqlSections. A missing or empty section leaves its table
// empty. Any text is accepted: what is not a section is ignored.
void LoadSpecification(const TvuxEUQGTables& tables, const TStringList& fileLines, bool sqlSections);

} // namespace vux
