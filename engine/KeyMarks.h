#pragma once
// Reading the keys of many rows at once. A statement that calls the aggregate
// vux_mark_keys(:vux_keys, key) over its rows hands every key to MarkKeys inside SQLite's own
// loop, which costs about half of stepping the rows one by one through the C API. The function
// does nothing where :vux_keys is not bound by MarkKeys, and cannot be used in the schema.

#include <cstdint>

#include "KeyRanks.h"
#include "SqliteStatement.h"

struct sqlite3;

namespace vux {

// The parameter name the statement passes to vux_mark_keys.
inline constexpr const char* kKeyMarksParameter = "vux_keys";

void RegisterKeyMarks(sqlite3* db);

// Runs statement (its other parameters bound) and returns the keys it marked. Keys are expected
// between lowest and highest, among a table of tableRows rows: where that span is not much
// larger than the table they are marked in a bitmap, otherwise listed and sorted.
TKeyRanks MarkKeys(TSqliteStatement& statement, std::int64_t lowest, std::int64_t highest, std::int64_t tableRows);

} // namespace vux
