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
// The tags of each table's section in a specification file, in table order.
inline constexpr const char* kEUQGSections[kEUQGTableCount] = {"WHERE", "SELECT", "ORDER", "GROUP"};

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
// The stored form (SpecFile::Encode) of the tables' specification, made only when it reads back
// into the same rows: every cell of every table, the stored form is decoded and loaded into
// copies of the tables and compared with them. A value the text form cannot hold (a line
// break, a line read as a column header such as "{_Test}", a section tag such as "</WHERE>")
// raises Exception naming its grid, row and column.
TStringList StoredSpecification(const TvuxEUQGTables& tables, bool sqlSections);
// Loads a specification's plain text (SpecFile::Decode) into the tables, replacing their rows;
// only the WHERE section unless sqlSections. A missing or empty section leaves its table empty.
// Returns false, changing nothing, when the text holds no WHERE section (the file is not a
// specification); a section holding more rows than its table's MaxRows raises the table's
// error, changing nothing either.
bool LoadSpecification(const TvuxEUQGTables& tables, std::string_view plain, bool sqlSections);

} // namespace vux
