#pragma once
// The rows of one statement run on the server, owned and freed with the object. Values arrive
// as text in Windows-1252 (the connection's client encoding); the typed readers convert them and
// fail with EDatabaseError naming the column when a value is not of the type asked for.

#include <cstdint>

#include "AnsiString.h"

struct pg_result;

namespace vux {

class TPgResult {
public:
    explicit TPgResult(pg_result* result) : result_(result) {}
    ~TPgResult();
    TPgResult(TPgResult&& other) noexcept;
    TPgResult& operator=(TPgResult&& other) noexcept;
    TPgResult(const TPgResult&) = delete;
    TPgResult& operator=(const TPgResult&) = delete;

    int RowCount() const;
    int ColumnCount() const;
    AnsiString ColumnName(int column) const;
    // The index of the column of that name (as the server wrote it); -1 when there is none.
    int ColumnIndex(std::string_view name) const;
    // The rows an INSERT, UPDATE or DELETE changed; 0 for other statements.
    std::int64_t ChangedRows() const;

    bool IsNull(int row, int column) const;
    AnsiString Text(int row, int column) const; // empty for null
    std::int64_t Int64(int row, int column) const;
    double Double(int row, int column) const;
    bool Boolean(int row, int column) const;

private:
    const char* Value(int row, int column) const;
    [[noreturn]] void TypeFault(int column, const char* type) const;

    pg_result* result_ = nullptr;
};

} // namespace vux
