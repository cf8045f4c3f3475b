/*
 * Builds the SQL text of the record lookup. The SELECT that reads its rows is either passed
 * through when given whole, or assembled from the schema's table, two optional columns and a
 * bracketed condition. The INSERT adds a record with one numbered parameter per column. Table and
 * map column names are looked up in the schema before they are written, so an unknown one raises
 * EDatabaseError, as does a condition that is not a single condition. SplitAt and LookupTable are
 * helpers the statement builders use.
 */
#include "vuxFileLookupSql.h"

#include "Exceptions.h"
#include "SqlTokens.h"

namespace vux {
namespace {

// A whole statement begins with SELECT or WITH; anything else is a condition, whatever words
// (or quoted values) it holds further on.
bool IsWholeStatement(const AnsiString& sql) {
    // Only the first significant token decides, so "_ID IN (SELECT ...)" stays a condition. Empty
    // or comment-only sql has no such token and counts as a condition.
    for (const TSqlToken& token : TokenizeSql(sql))
        if (token.IsSignificant()) return token.IsWord("SELECT") || token.IsWord("WITH");
    return false;
}

// No ";", no comment and every bracket closed in order, so that "WHERE (" + condition + ")"
// stays one condition.
void CheckCondition(const AnsiString& condition) {
    // depth counts open brackets and -1 marks a refusal. A ";" or a comment sets it, and so does a
    // ")" with no "(" open, as in "a) OR (b". The loop stops at the first fault.
    int depth = 0;
    for (const TSqlToken& token : TokenizeSql(condition)) {
        if (token.IsSymbol(";") || token.kind == tkComment) depth = -1;
        else if (token.IsSymbol("(")) ++depth;
        else if (token.IsSymbol(")")) --depth;
        if (depth < 0) break;
    }
    // Also refuses a bracket left open, as in "(a = 1", where depth ends at 1.
    if (depth != 0) throw EDatabaseError("The lookup condition is not a single condition");
}

const TSchemaColumn& TableColumn(const TSchemaTable& table, const AnsiString& name) {
    const TSchemaColumn* column = table.FindColumn(Trim(name));
    if (!column) throw EDatabaseError("Column " + Trim(name) + " not found in table " + table.name);
    return *column;
}

} // namespace

std::vector<AnsiString> SplitAt(const AnsiString& text, char separator) {
    // Starts with one empty part, so "" gives {""}, "a,b" gives {"a","b"} and "a," gives {"a",""}.
    std::vector<AnsiString> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

const TSchemaTable& LookupTable(const TEngineSchema& schema, const AnsiString& tableName) {
    const TSchemaTable* table = schema.FindTable(Trim(tableName));
    if (!table) throw EDatabaseError("Lookup table " + tableName + " not found");
    return *table;
}

TStringList LookupSelectStatement(const TEngineSchema& schema, const AnsiString& tableName, const AnsiString& map,
                                  const AnsiString& sql) {
    TStringList lines;
    // Checked before the table is looked up, so a whole statement needs no table of that name.
    if (IsWholeStatement(sql)) {
        lines.Add(sql);
        return lines;
    }
    const TSchemaTable& table = LookupTable(schema, tableName);
    // With a comma present, SplitAt yields at least two parts, so items[1] exists. Parts after the
    // second are not used.
    if (!map.empty() && map.find(',') != AnsiString::npos && map.find('?') == AnsiString::npos) {
        const std::vector<AnsiString> items = SplitAt(map, ',');
        lines.Add("SELECT " + SqlIdentifier(TableColumn(table, items[0]).name) + "," +
                  SqlIdentifier(TableColumn(table, items[1]).name));
    } else {
        lines.Add("SELECT * ");
    }
    lines.Add("FROM " + SqlIdentifier(table.name));
    if (!sql.empty()) {
        CheckCondition(sql);
        lines.Add("WHERE (" + sql + ")");
    }
    return lines;
}

bool ColumnTakesEntry(const TSchemaColumn& column) {
    return column.generated.empty() && column.computed.empty() && column.identity.empty() &&
           (column.defaultExpr.empty() || column.type == "BOOLEAN");
}

TStringList LookupInsertStatement(const TSchemaTable& table, const std::vector<const TSchemaColumn*>& columns) {
    AnsiString names, markers;
    // For columns A and B this gives both names in SqlIdentifier form joined by "," and the
    // markers ":V1,:V2". The numbers start at 1 and follow the vector's order.
    for (std::size_t index = 0; index < columns.size(); ++index) {
        const AnsiString separator = index == 0 ? "" : ",";
        names += separator + SqlIdentifier(columns[index]->name);
        markers += separator + ":V" + std::to_string(index + 1);
    }
    TStringList lines;
    lines.Add("INSERT INTO " + SqlIdentifier(table.name));
    if (columns.empty()) {
        lines.Add("DEFAULT VALUES");
        return lines;
    }
    lines.Add("(" + names + ")");
    lines.Add("VALUES");
    lines.Add("(" + markers + ")");
    return lines;
}

} // namespace vux
