#pragma once
// Schema inquiries: the type, collation and text index of a field's column, and the target's
// primary key, asked of the engine's information schema. Every inquiry runs its statements anew.

#include <functional>
#include <vector>

#include "StringList.h"
#include "vuxEUQGDefs.h"

namespace vux {

// Runs a statement (one line per entry) and returns the rows, each as the texts of its columns.
// Engine errors are raised by the runner and pass through the inquiries unchanged.
using TvuxRunInquiry = std::function<std::vector<std::vector<AnsiString>>(const TStringList& statement)>;

// What the column inquiry writes into a criteria row.
struct TvuxColumnInfo {
    AnsiString DataType, Collation;
    bool FTI = false;
    bool Case = false; // compare case-insensitively by default: true for text types
};

// The column inquiry for field (an index into defs' fields, or -1 for a field that was not found).
TvuxColumnInfo InquireColumn(const TvuxEUQGDefs& defs, int field, const TvuxRunInquiry& run);

// The target's primary-key columns in key order.
TStringList InquirePrimaryKey(const AnsiString& target, const TvuxRunInquiry& run);

// The statements, as sent.
TStringList ColumnTypeStatement(const AnsiString& table, const AnsiString& column);
TStringList TextIndexStatement(const AnsiString& table, const AnsiString& column);
TStringList PrimaryKeyStatement(const AnsiString& target);

} // namespace vux
