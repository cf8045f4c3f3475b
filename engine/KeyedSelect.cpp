#include "KeyedSelect.h"

#include <algorithm>
#include <vector>

#include "Exceptions.h"
#include "KeyMarks.h"
#include "SqlTokens.h"

namespace vux {

namespace {

// Words that, outside brackets, make a statement more than one table's rows filtered.
const char* const kClauseWords[] = {"GROUP", "HAVING", "ORDER", "LIMIT", "WINDOW", "UNION", "INTERSECT", "EXCEPT",
                                    "JOIN", "INDEXED"};
// Functions that fold rows together.
const char* const kAggregates[] = {"count", "sum", "avg", "min", "max", "total", "group_concat", "string_agg",
                                   "json_group_array", "json_group_object", "jsonb_group_array", "jsonb_group_object"};

bool IsOneOf(const TSqlToken& token, const auto& words) {
    return std::any_of(std::begin(words), std::end(words), [&](const char* word) { return token.IsWord(word); });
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

    size_t from = 0, where = 0;
    int depth = 0;
    for (size_t i = 1; i < tokens.size(); ++i) {
        const TSqlToken& token = tokens[i];
        if (token.IsWord("OVER")) return std::nullopt;
        if (!from && IsOneOf(token, kAggregates) && i + 1 < tokens.size() && tokens[i + 1].IsSymbol("(")) return std::nullopt;
        if (token.IsSymbol("(")) ++depth;
        if (token.IsSymbol(")") && --depth < 0) return std::nullopt;
        if (depth != 0) continue;
        if (token.IsWord("FROM") && !from) from = i;
        else if (token.IsWord("WHERE") && from && !where) where = i;
        else if (token.IsWord("FROM") || token.IsWord("WHERE") || IsOneOf(token, kClauseWords) || (from && !where && token.IsSymbol(",")))
            return std::nullopt;
    }
    if (!from || depth != 0) return std::nullopt;
    // FROM table, FROM table alias, FROM table AS alias.
    const size_t end = where ? where : tokens.size();
    const auto isName = [&](size_t i) { return tokens[i].kind == tkWord || tokens[i].kind == tkQuoted; };
    size_t alias = 0;
    if (end == from + 2 && isName(from + 1)) alias = from + 1;
    else if (end == from + 3 && isName(from + 1) && isName(from + 2) && !tokens[from + 2].IsWord("AS")) alias = from + 2;
    else if (end == from + 4 && isName(from + 1) && tokens[from + 2].IsWord("AS") && isName(from + 3)) alias = from + 3;
    else return std::nullopt;
    if (where && where + 1 == tokens.size()) return std::nullopt;

    const AnsiString table = tokens[from + 1].text;
    const AnsiString rowid = tokens[alias].text + ".rowid";
    const AnsiString condition = where ? "(\n" + Join(tokens, where + 1, tokens.size()) + "\n)" : AnsiString();
    const AnsiString head = Join(tokens, 0, from) + " ";
    const AnsiString source = Join(tokens, from, end); // FROM table [AS] [alias]

    TKeyedSelect keyed;
    keyed.conditional = where != 0;
    keyed.scanName = tokens[alias].Value();
    keyed.fromKey = head + source + " WHERE " + rowid + " >= :" + kKeyedFromParameter +
                    (where ? " AND " + condition : AnsiString()) + " ORDER BY " + rowid;
    keyed.markKeys = "SELECT vux_mark_keys(:" + AnsiString(kKeyMarksParameter) + ", " + rowid + ") " + source +
                     (where ? " WHERE " + condition : AnsiString());
    keyed.tableRows = "SELECT count(*) FROM " + table;
    keyed.lowestKey = "SELECT min(rowid) FROM " + table;
    keyed.highestKey = "SELECT max(rowid) FROM " + table;
    return keyed;
}

} // namespace vux
