#include "KeyedSelect.h"

#include <algorithm>
#include <vector>

#include "Exceptions.h"
#include "KeyMarks.h"
#include "SqlTokens.h"

namespace vux {

namespace {

// Words that, outside brackets, make a statement more than one table's rows filtered.
const char* const kClauseWords[] = {"GROUP", "HAVING", "LIMIT", "WINDOW", "UNION", "INTERSECT", "EXCEPT",
                                    "JOIN", "INDEXED", "NULLS"};
// Functions that fold rows together.
const char* const kAggregates[] = {"count", "sum", "avg", "min", "max", "total", "group_concat", "string_agg",
                                   "json_group_array", "json_group_object", "jsonb_group_array", "jsonb_group_object",
                                   "vux_mark_keys"};

bool IsOneOf(const TSqlToken& token, const auto& words) {
    return std::any_of(std::begin(words), std::end(words), [&](const char* word) { return token.IsWord(word); });
}

// The names the select list (tokens 1 .. from - 1) gives its columns: after AS, or after an
// expression without it.
std::vector<AnsiString> ColumnAliases(const std::vector<TSqlToken>& tokens, size_t from) {
    std::vector<AnsiString> aliases;
    size_t itemStart = 1;
    int depth = 0;
    for (size_t i = 1; i <= from; ++i) {
        if (i < from && tokens[i].IsSymbol("(")) ++depth;
        if (i < from && tokens[i].IsSymbol(")")) --depth;
        if (i < from && !(depth == 0 && tokens[i].IsSymbol(","))) continue;
        const size_t last = i - 1;
        const bool name = tokens[last].kind == tkWord || tokens[last].kind == tkQuoted;
        if (name && last > itemStart && !tokens[last - 1].IsSymbol(".")) aliases.push_back(tokens[last].Value());
        itemStart = i + 1;
    }
    return aliases;
}

// The token naming the rows of "FROM table", "FROM table alias" or "FROM table AS alias" (tokens
// from .. end - 1): the alias, or the table; 0 for any other FROM clause.
size_t RowsName(const std::vector<TSqlToken>& tokens, size_t from, size_t end) {
    const auto isName = [&](size_t i) { return tokens[i].kind == tkWord || tokens[i].kind == tkQuoted; };
    if (end == from + 2 && isName(from + 1)) return from + 1;
    if (end == from + 3 && isName(from + 1) && isName(from + 2) && !tokens[from + 2].IsWord("AS")) return from + 2;
    if (end == from + 4 && isName(from + 1) && tokens[from + 2].IsWord("AS") && isName(from + 3)) return from + 3;
    return 0;
}

// Whether every sort term (tokens from .. end - 1, after ORDER BY) is an expression of the
// table's columns, not a column of the select list by its number or its name.
bool SortsByColumns(const std::vector<TSqlToken>& tokens, size_t from, size_t end, const std::vector<AnsiString>& aliases) {
    size_t termStart = from;
    int depth = 0;
    for (size_t i = from; i <= end; ++i) {
        if (i < end && tokens[i].IsSymbol("(")) ++depth;
        if (i < end && tokens[i].IsSymbol(")")) --depth;
        if (i < end && !(depth == 0 && tokens[i].IsSymbol(","))) continue;
        size_t termEnd = i;
        if (termEnd > termStart && (tokens[termEnd - 1].IsWord("ASC") || tokens[termEnd - 1].IsWord("DESC"))) --termEnd;
        if (termEnd == termStart) return false;
        const TSqlToken& first = tokens[termStart];
        const auto isAlias = [&](const AnsiString& name) { return SameText(name, first.Value()); };
        if (termEnd == termStart + 1 && (first.kind == tkNumber || std::any_of(aliases.begin(), aliases.end(), isAlias))) return false;
        termStart = i + 1;
    }
    return true;
}

// The tokens from .. to - 1, one space between each two.
AnsiString Join(const std::vector<TSqlToken>& tokens, size_t from, size_t to) {
    AnsiString text;
    for (size_t i = from; i < to; ++i) text += (i > from ? " " : "") + tokens[i].text;
    return text;
}

} // namespace

std::optional<TKeyedSelect> KeyedSelect(std::string_view sql) {
    std::vector<TSqlToken> all;
    try {
        all = TokenizeSql(sql);
    } catch (const EDatabaseError&) {
        return std::nullopt;
    }
    // Comments and spaces go: the texts are rebuilt from the significant tokens, one space
    // between each two.
    std::vector<TSqlToken> tokens;
    for (TSqlToken& token : all)
        if (token.IsSignificant()) tokens.push_back(std::move(token));
    if (!tokens.empty() && tokens.back().IsSymbol(";")) tokens.pop_back();
    if (tokens.size() < 4 || !tokens[0].IsWord("SELECT") || tokens[1].IsWord("DISTINCT")) return std::nullopt;

    size_t from = 0, where = 0, order = 0;
    int depth = 0;
    for (size_t i = 1; i < tokens.size(); ++i) {
        const TSqlToken& token = tokens[i];
        if (token.IsWord("OVER")) return std::nullopt;
        if (!from && IsOneOf(token, kAggregates) && i + 1 < tokens.size() && tokens[i + 1].IsSymbol("(")) return std::nullopt;
        if (token.IsSymbol("(")) ++depth;
        if (token.IsSymbol(")") && --depth < 0) return std::nullopt;
        if (depth != 0) continue;
        if (token.IsWord("FROM") && !from) from = i;
        else if (token.IsWord("WHERE") && from && !where && !order) where = i;
        else if (token.IsWord("ORDER") && from && !order && i + 2 < tokens.size() && tokens[i + 1].IsWord("BY")) order = i;
        else if (token.IsWord("FROM") || token.IsWord("WHERE") || token.IsWord("ORDER") || IsOneOf(token, kClauseWords) ||
                 (from && !where && !order && token.IsSymbol(",")))
            return std::nullopt;
    }
    if (!from || depth != 0) return std::nullopt;
    const size_t end = where ? where : order ? order : tokens.size();
    const size_t alias = RowsName(tokens, from, end);
    const size_t whereEnd = order ? order : tokens.size();
    if (!alias || (where && where + 1 == whereEnd)) return std::nullopt;
    if (order && !SortsByColumns(tokens, order + 2, tokens.size(), ColumnAliases(tokens, from))) return std::nullopt;

    const AnsiString table = tokens[from + 1].text;
    const AnsiString rowid = tokens[alias].text + ".rowid";
    const AnsiString condition = where ? "(\n" + Join(tokens, where + 1, whereEnd) + "\n)" : AnsiString();
    const AnsiString filtered = where ? " WHERE " + condition : AnsiString();
    const AnsiString head = Join(tokens, 0, from) + " ";
    const AnsiString source = Join(tokens, from, end); // FROM table [AS] [alias]

    TKeyedSelect keyed;
    keyed.conditional = where != 0;
    keyed.scanName = tokens[alias].Value();
    keyed.count = "SELECT count(*) " + source + filtered;
    keyed.tableRows = "SELECT count(*) FROM " + table;
    keyed.lowestKey = "SELECT min(rowid) FROM " + table;
    keyed.highestKey = "SELECT max(rowid) FROM " + table;
    if (!order) {
        keyed.fromKey = head + source + " WHERE " + rowid + " >= :" + kKeyedFromParameter +
                        (where ? " AND " + condition : AnsiString()) + " ORDER BY " + rowid;
        keyed.reading = keyed.fromKey;
        keyed.keys = "SELECT vux_mark_keys(:" + AnsiString(kKeyMarksParameter) + ", " + rowid + ") " + source + filtered;
        return keyed;
    }
    // The rowid last orders rows the terms leave equal.
    const AnsiString terms = Join(tokens, order + 2, tokens.size()) + ", " + rowid + (tokens.back().IsWord("DESC") ? " DESC" : "");
    keyed.ordered = true;
    keyed.reading = head + source + filtered + " ORDER BY " + terms;
    keyed.fromKey = head + source + " WHERE " + rowid + " = :" + kKeyedFromParameter;
    keyed.keys = "SELECT " + rowid + " " + source + filtered + " ORDER BY " + terms;
    return keyed;
}

} // namespace vux
