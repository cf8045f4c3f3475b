#pragma once
// The anchor of the benchmarks that read a whole result: SQLite stepping a statement on a
// connection and reading every value as text, as any program that shows the rows must.

#include <sqlite3.h>

#include <cstddef>

namespace vux {

// Steps the statement to its end reading every value as text; returns the bytes read.
inline std::size_t StepAndReadEveryValue(sqlite3* db, const char* sql) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    std::size_t bytes = 0;
    while (sqlite3_step(select) == SQLITE_ROW)
        for (int column = 0; column < sqlite3_column_count(select); ++column) {
            sqlite3_column_text(select, column);
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(select, column));
        }
    sqlite3_finalize(select);
    return bytes;
}

} // namespace vux
