/*
 * Wraps one libpq result and reads its cells. The object owns the pg_result and clears it when
 * destroyed; a move hands the pointer over and leaves the source null. Every cell reader goes
 * through Value, which checks the row and column against the result's bounds and throws
 * EDatabaseError when either is outside. The typed readers then parse that text whole and throw
 * through TypeFault, naming the column, when the text is empty or any byte is left over.
 */
#include "PgResult.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Exceptions.h"

namespace vux {

TPgResult::~TPgResult() { PQclear(result_); }

TPgResult::TPgResult(TPgResult&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}

TPgResult& TPgResult::operator=(TPgResult&& other) noexcept {
    // Self-assignment is skipped; otherwise the result would be cleared and then taken back from
    // itself.
    if (this != &other) {
        PQclear(result_);
        result_ = std::exchange(other.result_, nullptr);
    }
    return *this;
}

int TPgResult::RowCount() const { return PQntuples(result_); }

int TPgResult::ColumnCount() const { return PQnfields(result_); }

AnsiString TPgResult::ColumnName(int column) const { return PQfname(result_, column); }

// A linear, exact, case-sensitive scan; when two columns share a name, the first one wins.
int TPgResult::ColumnIndex(std::string_view name) const {
    for (int column = 0; column < ColumnCount(); ++column)
        if (name == PQfname(result_, column)) return column;
    return -1;
}

std::int64_t TPgResult::ChangedRows() const {
    const char* changed = PQcmdTuples(result_);
    // libpq gives an empty string for statements that report no count, and that is read as 0;
    // after an update of three rows it gives "3".
    return *changed ? std::strtoll(changed, nullptr, 10) : 0;
}

bool TPgResult::IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

const char* TPgResult::Value(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        throw EDatabaseError("No value at row " + std::to_string(row) + ", column " + std::to_string(column));
    return PQgetvalue(result_, row, column);
}

AnsiString TPgResult::Text(int row, int column) const { return Value(row, column); }

void TPgResult::TypeFault(int column, const char* type) const {
    throw EDatabaseError("The column " + ColumnName(column) + " does not hold " + type + " values");
}

std::int64_t TPgResult::Int64(int row, int column) const {
    const char* text = Value(row, column);
    const char* end = text + std::strlen(text);
    std::int64_t value = 0;
    // The whole text must be consumed: "12" gives 12, while "12.5", an empty text or a value
    // beyond the int64 range fails.
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || text == end) TypeFault(column, "whole-number");
    return value;
}

double TPgResult::Double(int row, int column) const {
    // The server writes "." whatever the C locale; from_chars, unlike strtod, reads it so.
    const char* text = Value(row, column);
    const char* end = text + std::strlen(text);
    double value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || text == end) TypeFault(column, "number");
    return value;
}

bool TPgResult::Boolean(int row, int column) const {
    const char* text = Value(row, column);
    if (std::strcmp(text, "t") == 0) return true;
    if (std::strcmp(text, "f") == 0) return false;
    TypeFault(column, "Boolean");
}

} // namespace vux
