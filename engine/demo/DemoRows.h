#pragma once
// The rows of the demonstration database, drawn from its word lists (words/*.txt) with a fixed
// seed, so every build of either backend writes the same rows with the same keys. The rows go
// to a TDemoTarget, which each backend implements with its own statements.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "AnsiString.h"

namespace vux {

// One prepared insert over a table's named columns. Values are bound in the order of the
// columns; Run inserts the row (or holds it back until Flush) and starts the next.
class TDemoInsert {
public:
    virtual ~TDemoInsert() = default;

    TDemoInsert& Text(const AnsiString& value);
    TDemoInsert& OptionalText(const AnsiString& value); // empty is null
    TDemoInsert& Int(std::int64_t value);
    TDemoInsert& OptionalInt(std::int64_t value);       // 0 is null
    TDemoInsert& Float(double value);
    TDemoInsert& Boolean(bool value);
    TDemoInsert& Null();
    void Run() { InsertRow(); }
    // Writes the rows a target holds back to write several at once; called after the last row.
    virtual void Flush() {}

protected:
    virtual void BindNull() = 0;
    virtual void BindText(std::string_view value) = 0;
    virtual void BindInt(std::int64_t value) = 0;
    virtual void BindFloat(double value) = 0;
    virtual void BindBoolean(bool value) = 0;
    virtual void InsertRow() = 0;
};

// Where the rows go: the demonstration schema's tables, already created.
class TDemoTarget {
public:
    virtual ~TDemoTarget() = default;
    virtual std::unique_ptr<TDemoInsert> Insert(const AnsiString& table, const std::vector<AnsiString>& columns) = 0;
};

// Writes the lookup tables, then companies companies with their sites, into target. Reads the
// word lists of sourceFolder first; a missing or malformed list raises Exception naming it.
void WriteDemoRows(TDemoTarget& target, const AnsiString& sourceFolder, std::uint64_t seed, int companies);

// The statements of an SQL file of the demonstration (statements end with ";"), each without
// its ";"; comments between statements stay in the text of the next.
std::vector<AnsiString> ReadDemoScript(const AnsiString& path);

} // namespace vux
