/*
 * Translates the engine's SQL into a dialect's SQL by tokenizing once, running a fixed series of
 * passes over one shared token vector, and joining the token texts. Bracket partners, enclosing
 * brackets and collation marks are vectors indexed like the tokens. Passes that insert tokens
 * therefore run before these vectors are built, or rebuild them, and later passes only replace
 * ranges through Replace, which keeps every index. Scope entries record which tables a column may
 * belong to and which subquery bracket bounds them. Statement translates a whole statement and
 * Filter one expression over a given table.
 */
#include "SqlTranslator.h"

#include <algorithm>
#include <optional>

#include "DateTime.h"
#include "EngineValues.h"
#include "Exceptions.h"
#include "SqlDialect.h"
#include "SqlTokens.h"
#include "TextSearch.h"

namespace vux {

namespace {

// Marks "no token" for positions and bracket links.
constexpr size_t npos = static_cast<size_t>(-1);

bool IsName(const TSqlToken& token) { return token.kind == tkWord || token.kind == tkQuoted; }

bool IsAnyWord(const TSqlToken& token, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return token.IsWord(word); });
}

// Words that end a table reference instead of naming its alias.
bool IsClauseWord(const TSqlToken& token) {
    // CollectScope stops at these words, so in "FROM t WHERE" the WHERE is not taken as t's alias.
    return IsAnyWord(token, {"WHERE", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "NATURAL", "ON",
                             "USING", "GROUP", "ORDER", "HAVING", "LIMIT", "UNION", "EXCEPT", "INTERSECT", "SET",
                             "VALUES", "SELECT", "DEFAULT", "WINDOW", "INDEXED", "NOT", "AS"});
}

// Words after which a collation name is an operand, not a collation part.
bool IsExpressionKeyword(const TSqlToken& token) {
    // A bare collation word after one of these words is read as an operand, such as a column named
    // ANSI, because no operand stands before it.
    return IsAnyWord(token, {"WHERE", "AND", "OR", "NOT", "ON", "SELECT", "DISTINCT", "ALL", "WHEN", "THEN", "ELSE",
                             "HAVING", "BY", "CASE", "SET", "COLLATE"});
}

// Multi-word operators are recognised by their first word, as in NOT IN, IS NULL and DOES NOT
// CONTAIN.
bool IsComparisonStart(const TSqlToken& token) {
    if (token.kind == tkSymbol)
        return token.text == "=" || token.text == "==" || token.text == "<>" || token.text == "!=" ||
               token.text == "<" || token.text == "<=" || token.text == ">" || token.text == ">=";
    return IsAnyWord(token, {"LIKE", "NOT", "IN", "BETWEEN", "IS", "CONTAINS", "DOES"});
}

bool IsOperandEnd(const TSqlToken& token) {
    // A token that can close an operand: a name that is not an expression keyword, a literal, a
    // parameter or ")".
    if (token.kind == tkWord) return !IsExpressionKeyword(token);
    return token.kind == tkQuoted || token.kind == tkString || token.kind == tkNumber || token.kind == tkParam ||
           token.IsSymbol(")");
}

// --- Typed literals -----------------------------------------------------------------------------

// The stored text of DATE, TIME or TIMESTAMP literal text; EDatabaseError when it is no such value.
AnsiString TypedLiteralValue(const AnsiString& keyword, const AnsiString& text) {
    // The text's shape is checked before parsing. DATE needs a "-" and no ":", TIME needs a ":"
    // and no "-", and TIMESTAMP needs a "-", so DATE '12:00' is refused without being parsed. The
    // parsed value is then written back as ISO text for the matching field type.
    const AnsiString kind = UpperCase(keyword);
    const bool hasDate = text.find('-') != AnsiString::npos, hasTime = text.find(':') != AnsiString::npos;
    const bool shaped = kind == "DATE" ? hasDate && !hasTime : kind == "TIME" ? hasTime && !hasDate : hasDate;
    const std::optional<TDateTime> value = shaped ? ParseIsoDateTime(text) : std::nullopt;
    if (!value) throw EDatabaseError("Invalid " + kind + " literal '" + text + "'");
    return IsoDateTimeText(*value, kind == "DATE" ? ftDate : kind == "TIME" ? ftTime : ftDateTime);
}

// --- The translation of one text ---------------------------------------------------------------

struct TScopeEntry {
    AnsiString table;
    AnsiString alias;
    size_t group;           // the "(" of the subquery that names the table, npos at the top level
    bool collected = false; // read from the statement (not given by the caller)
};

// What OperandBefore finds before an operator. start is the operand's first token: the qualifier
// of a qualified column, the function name of a call, or the "(" of a bracket. columnEnd is the
// token of the column name.
struct TOperand {
    size_t start = npos;
    bool isColumn = false;
    AnsiString qualifier;     // as named, without quotes
    AnsiString qualifierText; // as written
    AnsiString column;
    size_t columnEnd = npos;
    int collationCase = -1; // collation part written: 1 case-insensitive, 0 case-sensitive
};

struct TResolvedColumn {
    const TSchemaTable* table = nullptr;
    const TSchemaColumn* column = nullptr;
    AnsiString rowReference; // how the statement refers to the column's table
};

class TTranslation {
public:
    // ListsOfOne inserts tokens, so it runs before the per-token vectors are sized and the
    // brackets are matched.
    TTranslation(const TEngineSchema& schema, const TSqlDialect& dialect, std::string_view text)
        : schema_(schema), dialect_(dialect), tokens_(TokenizeSql(text)) {
        ListsOfOne();
        collationCase_.assign(tokens_.size(), -1);
        MatchBrackets();
    }

    // The kinds compared by CheckLiteral; kUnknown matches every other kind.
    enum TKind { kUnknown, kText, kNumber, kTemporal, kBoolean };

    // A table given by the caller is visible everywhere because it has no bracket. It is not
    // marked collected, so Run's rebuild of the collected scope keeps it.
    void AddScope(std::string_view table) { scope_.push_back({AnsiString(table), {}, npos}); }
    bool Contains(std::string_view symbol) const {
        return std::any_of(tokens_.begin(), tokens_.end(), [&](const TSqlToken& token) { return token.IsSymbol(symbol); });
    }

    // The order of the passes is needed. OutputTitles turns titles into positions before the scope
    // is read. TypedLiterals marks temporal strings before CheckComparedTypes reads them.
    // Collations marks bare collation words before the passes that find operands step over them,
    // and CollationParts merges each marked operand into one token only after those passes. When
    // qualifiers were inserted, brackets are matched again and the collected entries, whose groups
    // are token positions, are collected anew.
    TSqlTranslation Run() {
        OutputTitles();
        CollectScope();
        if (QualifyAmbiguousColumns()) {
            MatchBrackets();
            scope_.erase(std::remove_if(scope_.begin(), scope_.end(), [](const TScopeEntry& e) { return e.collected; }),
                         scope_.end());
            CollectScope();
        }
        Identifiers();
        TSqlTranslation result;
        result.parameters = Parameters();
        TypedLiterals();
        CastTypes();
        Collations();
        CheckComparedTypes();
        TextSearchCalls();
        WordSearches();
        Likes();
        Functions();
        LikeEscapes();
        CollationParts();
        NullsOrder();
        result.readsInformation = InformationTables();
        // Blanked tokens hold empty text, so they add nothing to the result.
        for (const TSqlToken& token : tokens_) result.text += token.text;
        return result;
    }

private:
    // Next and Prev skip spaces and comments and give npos past either end.
    size_t Next(size_t i) const {
        for (++i; i < tokens_.size(); ++i)
            if (tokens_[i].IsSignificant()) return i;
        return npos;
    }
    size_t Prev(size_t i) const {
        while (i-- > 0)
            if (tokens_[i].IsSignificant()) return i;
        return npos;
    }
    bool NextIs(size_t i, std::string_view symbol) const {
        const size_t next = Next(i);
        return next != npos && tokens_[next].IsSymbol(symbol);
    }
    // Includes the spaces and comments in between, as written.
    AnsiString TextOf(size_t first, size_t last) const {
        AnsiString text;
        for (size_t i = first; i <= last; ++i) text += tokens_[i].text;
        return text;
    }
    // The tokens first..last become one token holding text, which later passes read as an
    // expression.
    void Replace(size_t first, size_t last, AnsiString text) {
        // Blanking instead of erasing keeps every index, and the vectors built on the indexes,
        // valid. The new token is a symbol, so the IsWord tests of later passes never match it.
        // For example, Replace(3, 7, x) leaves token 3 as x and tokens 4 to 7 empty.
        for (size_t i = first + 1; i <= last; ++i) tokens_[i] = {tkSpace, {}};
        tokens_[first] = {tkSymbol, std::move(text)};
    }

    // IN or NOT IN followed by a single literal ("IN 'Acme'", "IN -5", "IN DATE '2008-01-01'")
    // means a list of one: the literal is put in brackets.
    void ListsOfOne() {
        // Walks backwards, so the two inserts, both placed after the IN, never move a token still
        // to be visited. "x IN -5" becomes "x IN (-5)". A sign needs a number after it and DATE,
        // TIME or TIMESTAMP needs a string, otherwise the IN is left alone. An IN already followed
        // by "(" is also left alone.
        for (size_t i = tokens_.size(); i-- > 0;) {
            if (!tokens_[i].IsWord("IN")) continue;
            const size_t first = Next(i);
            if (first == npos) continue;
            size_t last = first;
            const TSqlToken& token = tokens_[first];
            if (token.IsSymbol("-") || token.IsSymbol("+") || IsAnyWord(token, {"DATE", "TIME", "TIMESTAMP"})) {
                last = Next(first);
                const TSqlTokenKind wanted = token.kind == tkSymbol ? tkNumber : tkString;
                if (last == npos || tokens_[last].kind != wanted) continue;
            } else if (token.kind != tkString && token.kind != tkNumber && token.kind != tkParam) {
                continue;
            }
            tokens_.insert(tokens_.begin() + static_cast<std::ptrdiff_t>(last) + 1, {tkSymbol, ")"});
            tokens_.insert(tokens_.begin() + static_cast<std::ptrdiff_t>(first), {tkSymbol, "("});
        }
    }

    // The output titles ("AS title") of the query whose GROUP BY or ORDER BY starts at clause,
    // with their positions in the select list; none for a compound query.
    std::vector<std::pair<AnsiString, int>> TitlesBefore(size_t clause) const {
        // Walks back at the clause's bracket level to its SELECT; a UNION, EXCEPT or INTERSECT met
        // first means a compound query. It then counts the commas at that level up to FROM. For
        // "SELECT a AS x, f(b, c) AS y FROM t ORDER BY y" the comma inside f(...) is at another
        // level, so the result is (x, 1) and (y, 2).
        const size_t level = enclosing_[clause];
        size_t select = npos;
        for (size_t i = clause; i-- > 0;) {
            if (enclosing_[i] != level) continue;
            if (IsAnyWord(tokens_[i], {"UNION", "EXCEPT", "INTERSECT"})) return {};
            if (tokens_[i].IsWord("SELECT")) {
                select = i;
                break;
            }
        }
        std::vector<std::pair<AnsiString, int>> titles;
        if (select == npos) return titles;
        int position = 1;
        for (size_t i = Next(select); i != npos && i < clause; i = Next(i)) {
            if (enclosing_[i] != level) continue;
            if (tokens_[i].IsWord("FROM")) break;
            if (tokens_[i].IsSymbol(",")) ++position;
            const size_t title = Next(i);
            if (tokens_[i].IsWord("AS") && title != npos && IsName(tokens_[title]))
                titles.emplace_back(tokens_[title].Value(), position);
        }
        return titles;
    }

    // A GROUP BY or ORDER BY item that is an output title names that output column, also when
    // a table of the query has a column of the same name: it becomes the column's position.
    void OutputTitles() {
        // Only an item that is one name on its own, followed by ",", a clause end, ASC, DESC,
        // COLLATE or NULLS, is replaced by its position. With the titles above, "ORDER BY y DESC"
        // becomes "ORDER BY 2 DESC", while "ORDER BY y + 1" stays as written. A bracket skips to
        // its partner, and the rest of that item is then not a title.
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (!IsAnyWord(tokens_[i], {"GROUP", "ORDER"}) || Next(i) == npos || !tokens_[Next(i)].IsWord("BY")) continue;
            const std::vector<std::pair<AnsiString, int>> titles = TitlesBefore(i);
            bool itemStart = true;
            for (size_t j = Next(Next(i)); j != npos; j = Next(j)) {
                if (enclosing_[j] != enclosing_[i] || IsClauseEnd(tokens_[j])) break;
                if (tokens_[j].IsSymbol("(")) { // a call or a bracketed expression: not a title
                    j = match_[j];
                    itemStart = false;
                    continue;
                }
                const size_t next = Next(j);
                const bool alone = next == npos || enclosing_[next] != enclosing_[i] || tokens_[next].IsSymbol(",") ||
                                   IsClauseEnd(tokens_[next]) || IsAnyWord(tokens_[next], {"ASC", "DESC", "COLLATE", "NULLS"});
                if (itemStart && alone && IsName(tokens_[j]))
                    for (const auto& [title, position] : titles)
                        if (SameText(title, tokens_[j].Value())) tokens_[j] = {tkNumber, std::to_string(position)};
                itemStart = tokens_[j].IsSymbol(",");
            }
        }
    }

    // Words that end a GROUP BY, ORDER BY or select list at its own level.
    static bool IsClauseEnd(const TSqlToken& token) {
        return token.IsSymbol(";") ||
               IsAnyWord(token, {"HAVING", "ORDER", "LIMIT", "WINDOW", "UNION", "EXCEPT", "INTERSECT"});
    }

    void MatchBrackets() {
        // temporal_ is reset together with the other vectors, so TypedLiterals must run after the
        // last call of this method.
        temporal_.assign(tokens_.size(), false);
        match_.assign(tokens_.size(), npos);
        enclosing_.assign(tokens_.size(), npos);
        std::vector<size_t> open;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            // A token's enclosing bracket is the innermost open one. A ")" gets the same enclosing
            // bracket as its partner, because it is set again after the pop.
            enclosing_[i] = open.empty() ? npos : open.back();
            if (tokens_[i].IsSymbol("(")) {
                open.push_back(i);
            } else if (tokens_[i].IsSymbol(")")) {
                if (open.empty()) throw EDatabaseError("Unbalanced brackets in statement: ')' without '('");
                match_[i] = open.back();
                match_[open.back()] = i;
                open.pop_back();
                enclosing_[i] = open.empty() ? npos : open.back();
            }
        }
        if (!open.empty()) throw EDatabaseError("Unbalanced brackets in statement: '(' without ')'");
    }

    // Tables named after FROM (a comma-separated list), JOIN, UPDATE and INTO, with aliases.
    void CollectScope() {
        // Each entry's group is the bracket around the keyword, so a subquery's tables are visible
        // only inside it. Only FROM takes a comma list; JOIN, UPDATE and INTO take one name.
        // "main.t" is kept as t, while other schema-qualified names are skipped but their alias is
        // still passed over. A derived table, as in "FROM (SELECT ...)", ends the list because "("
        // is not a name.
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (!IsAnyWord(tokens_[i], {"FROM", "JOIN", "UPDATE", "INTO"})) continue;
            const bool list = tokens_[i].IsWord("FROM");
            for (size_t name = Next(i); name != npos && IsName(tokens_[name]);) {
                AnsiString table = tokens_[name].Value();
                size_t next = Next(name);
                if (next != npos && tokens_[next].IsSymbol(".")) { // schema.table: not a table of this database
                    const size_t part = Next(next);
                    if (part == npos || !IsName(tokens_[part])) break;
                    if (!SameText(table, "main")) table.clear();
                    else table = tokens_[part].Value();
                    next = Next(part);
                }
                AnsiString alias;
                if (next != npos && tokens_[next].IsWord("AS")) next = Next(next);
                if (next != npos && IsName(tokens_[next]) && !IsClauseWord(tokens_[next])) {
                    alias = tokens_[next].Value();
                    next = Next(next);
                }
                if (!table.empty()) scope_.push_back({table, alias, enclosing_[i], true});
                if (!list || next == npos || !tokens_[next].IsSymbol(",")) break;
                name = Next(next);
            }
        }
    }

    bool Visible(const TScopeEntry& entry, size_t position) const {
        // Top-level entries are visible everywhere; other entries only strictly between their
        // group's brackets.
        return entry.group == npos || (entry.group < position && position < match_[entry.group]);
    }

    // The tables in scope at position that have the column, those of the innermost query only.
    std::vector<const TScopeEntry*> TablesWithColumn(size_t position, std::string_view column) const {
        // Both groups of two visible entries enclose the position, so the entry with the larger
        // group index sits in a bracket nested inside the other; the top level counts as 0. An
        // entry at a deeper level clears the list, so only the tables of the innermost level are
        // returned, in scope order.
        std::vector<const TScopeEntry*> found;
        for (const TScopeEntry& entry : scope_) {
            const TSchemaTable* table = schema_.FindTable(entry.table);
            if (!Visible(entry, position) || !table || !table->FindColumn(column)) continue;
            const size_t level = entry.group == npos ? 0 : entry.group + 1;
            const size_t foundLevel = found.empty() ? 0 : (found.front()->group == npos ? 0 : found.front()->group + 1);
            if (!found.empty() && level > foundLevel) found.clear();
            if (found.empty() || level == foundLevel) found.push_back(&entry);
        }
        return found;
    }

    // A bare column that more than one table of its query has (the target and a joined table
    // both have _Notes) means the first of them, the one named first after FROM.
    // The column list of "INSERT INTO table (...)" names the target's columns, which SQLite
    // takes bare only, so it is never qualified.
    bool QualifyAmbiguousColumns() {
        // Skips words that name tables, aliases or qualifiers, and words before ".", "(" or a
        // string, such as a typed literal's keyword. Each remaining word that two tables of the
        // innermost level both have gets the first table's alias, or else its name, as a quoted
        // qualifier, so _Notes becomes "a"._Notes. Identifiers later writes that quoted token like
        // any other.
        std::vector<std::pair<size_t, AnsiString>> qualifiers;
        size_t insertListEnd = npos;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            // Words inside INSERT's column list are passed over until its ")".
            if (insertListEnd != npos && i < insertListEnd) continue;
            if (tokens_[i].IsWord("INTO")) {
                const size_t table = Next(i), open = table == npos ? npos : Next(table);
                if (open != npos && tokens_[open].IsSymbol("(")) insertListEnd = match_[open];
                continue;
            }
            if (tokens_[i].kind != tkWord) continue;
            const size_t prev = Prev(i), next = Next(i);
            if (prev != npos && (tokens_[prev].IsSymbol(".") || tokens_[prev].IsWord("AS") || IsAnyWord(tokens_[prev], {"FROM", "JOIN", "INTO", "UPDATE", "TABLE"})))
                continue;
            if (next != npos && (tokens_[next].IsSymbol(".") || tokens_[next].IsSymbol("(") || tokens_[next].kind == tkString))
                continue;
            const std::vector<const TScopeEntry*> tables = TablesWithColumn(i, tokens_[i].text);
            if (tables.size() < 2) continue;
            const TScopeEntry& first = *tables.front();
            qualifiers.emplace_back(i, SqlIdentifier(first.alias.empty() ? first.table : first.alias));
        }
        // Inserts from the last position back, so earlier positions stay valid.
        for (auto it = qualifiers.rbegin(); it != qualifiers.rend(); ++it) {
            const auto at = tokens_.begin() + static_cast<std::ptrdiff_t>(it->first);
            tokens_.insert(at, {{tkQuoted, it->second}, {tkSymbol, "."}});
        }
        // collationCase_ must match the new token count. When true is returned, the caller matches
        // the brackets again.
        collationCase_.assign(tokens_.size(), -1);
        return !qualifiers.empty();
    }

    static TKind ColumnKind(const TSchemaColumn& column) {
        // GUID compares as text. Unlisted types give kUnknown, which accepts any literal.
        if (column.IsText() || column.type == "GUID") return kText;
        if (column.type == "DATE" || column.type == "TIME" || column.type == "TIMESTAMP") return kTemporal;
        if (column.type == "BOOLEAN") return kBoolean;
        if (column.type == "INTEGER" || column.type == "FLOAT" || column.type == "INT" || column.type == "SMALLINT" ||
            column.type == "BIGINT" || column.type == "REAL" || column.type == "DOUBLE" || column.type == "DECIMAL" ||
            column.type == "NUMERIC")
            return kNumber;
        return kUnknown;
    }

    // The kind of a literal at token i (a sign before a number is skipped); kUnknown for
    // anything else.
    TKind LiteralKind(size_t i) const {
        // A string is temporal only when TypedLiterals has marked it, so a plain ISO string counts
        // as text here.
        const TSqlToken& token = tokens_[i];
        if (token.IsSymbol("-") || token.IsSymbol("+")) {
            const size_t next = Next(i);
            return next != npos && tokens_[next].kind == tkNumber ? kNumber : kUnknown;
        }
        if (token.kind == tkNumber) return kNumber;
        if (token.kind == tkString) return temporal_[i] ? kTemporal : kText;
        if (token.IsWord("TRUE") || token.IsWord("FALSE")) return kBoolean;
        return kUnknown;
    }

    // The column that stands at token i as the right-hand operand, if it is one.
    std::optional<TResolvedColumn> ColumnAfter(size_t i) const {
        // TRUE, FALSE, NULL and NOT are words but not columns, and a name followed by "(" is a
        // function call.
        if (i == npos || !IsName(tokens_[i]) || IsAnyWord(tokens_[i], {"TRUE", "FALSE", "NULL", "NOT"})) return std::nullopt;
        TOperand operand;
        operand.start = i;
        operand.isColumn = true;
        operand.column = tokens_[i].Value();
        size_t next = Next(i);
        if (next != npos && tokens_[next].IsSymbol(".")) {
            const size_t column = Next(next);
            if (column == npos || !IsName(tokens_[column])) return std::nullopt;
            operand.qualifier = tokens_[i].Value();
            operand.column = tokens_[column].Value();
            next = Next(column);
        }
        if (next != npos && tokens_[next].IsSymbol("(")) return std::nullopt; // a function
        return Resolve(operand);
    }

    // Raises the type mismatch; a number compared with a BOOLEAN column becomes the dialect's
    // boolean.
    void CheckLiteral(const TSchemaColumn& column, size_t literal) {
        // kUnknown on either side fits, and numbers and booleans may stand for each other. A
        // temporal column takes plain text only when the text parses as ISO, so _Created =
        // '2008-01-01' passes and _Created = 'last week' throws. A number compared with a BOOLEAN
        // column, sign included, is then replaced by the dialect's boolean.
        const TKind columnKind = ColumnKind(column), literalKind = LiteralKind(literal);
        bool fits = columnKind == kUnknown || literalKind == kUnknown || columnKind == literalKind;
        if (columnKind == kNumber && literalKind == kBoolean) fits = true;
        if (columnKind == kBoolean && literalKind == kNumber) fits = true;
        // Dates, times and timestamps are stored as ISO text, which may also be written as is.
        if (columnKind == kTemporal && literalKind == kText) fits = ParseIsoDateTime(tokens_[literal].Value()).has_value();
        if (!fits)
            throw EDatabaseError("Type mismatch: " + column.name + " (" + column.type + ") cannot be compared with " +
                                 Trim(TextOf(literal, LiteralEnd(literal))));
        if (columnKind == kBoolean && literalKind == kNumber)
            Replace(literal, LiteralEnd(literal), dialect_.BooleanNumber(TextOf(literal, LiteralEnd(literal))));
    }

    // Comparisons of a column with a literal of another kind are refused, as the engine
    // compares only values of one kind: "_ID = 'x'", "_Name > 5", "_Created = 'last week'".
    void CheckComparedTypes() {
        // For a symbol operator, a left-hand column is checked against the token after the
        // operator, or else a right-hand column against the literal before it. BETWEEN checks both
        // bounds. IN checks each first-level item of its bracket, which ListsOfOne also created
        // for a single literal. NOT IN and NOT BETWEEN find their operand before the NOT. Word
        // operators such as LIKE and IS are not checked.
        for (size_t i = 0; i < tokens_.size(); ++i) {
            const TSqlToken& op = tokens_[i];
            const bool comparison = op.kind == tkSymbol && IsComparisonStart(op);
            if (!comparison && !op.IsWord("BETWEEN") && !op.IsWord("IN")) continue;
            const TOperand left = OperandBefore(op.IsWord("IN") || op.IsWord("BETWEEN") ? OperatorStart(i) : i);
            const std::optional<TResolvedColumn> leftColumn = left.isColumn ? Resolve(left) : std::nullopt;
            const size_t next = Next(i);
            if (comparison) {
                const std::optional<TResolvedColumn> rightColumn = ColumnAfter(next);
                if (leftColumn && next != npos) CheckLiteral(*leftColumn->column, next);
                else if (rightColumn && left.start != npos) CheckLiteral(*rightColumn->column, LiteralStart(left, i));
            } else if (leftColumn && next != npos && op.IsWord("BETWEEN")) {
                const size_t andWord = Next(LiteralEnd(next));
                CheckLiteral(*leftColumn->column, next);
                if (andWord != npos && tokens_[andWord].IsWord("AND") && Next(andWord) != npos)
                    CheckLiteral(*leftColumn->column, Next(andWord));
            } else if (leftColumn && next != npos && tokens_[next].IsSymbol("(")) {
                for (size_t j = Next(next); j != npos && j < match_[next]; j = Next(j))
                    if (enclosing_[j] == next && (j == Next(next) || tokens_[Prev(j)].IsSymbol(",")))
                        CheckLiteral(*leftColumn->column, j);
            }
        }
    }

    // The first token of "NOT IN" / "NOT BETWEEN" for the IN or BETWEEN at i.
    size_t OperatorStart(size_t i) const {
        const size_t prev = Prev(i);
        return prev != npos && tokens_[prev].IsWord("NOT") ? prev : i;
    }
    // The literal before the operator at i (skipping a collation part).
    size_t LiteralStart(const TOperand& operand, size_t i) const {
        size_t last = Prev(i);
        if (last != npos && collationCase_[last] >= 0) last = Prev(last);
        return last == npos ? operand.start : last;
    }
    // The last token of a literal that may have a sign.
    size_t LiteralEnd(size_t i) const {
        // For "-5" the literal ends at 5; a lone sign at the very end ends at itself.
        return (tokens_[i].IsSymbol("-") || tokens_[i].IsSymbol("+")) && Next(i) != npos ? Next(i) : i;
    }

    void TypedLiterals() {
        // The keyword and the spaces up to the string are blanked, and the string takes the
        // dialect's literal text, so DATE '2008-01-01' becomes one token; an invalid value throws.
        // The token stays a tkString marked temporal, so LiteralKind later reports kTemporal.
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (!IsAnyWord(tokens_[i], {"DATE", "TIME", "TIMESTAMP"})) continue;
            const size_t literal = Next(i);
            if (literal == npos || tokens_[literal].kind != tkString) continue;
            tokens_[literal].text =
                dialect_.TypedLiteral(UpperCase(tokens_[i].text), TypedLiteralValue(tokens_[i].text, tokens_[literal].Value()));
            for (size_t j = i; j < literal; ++j) tokens_[j] = {tkSpace, {}};
            temporal_[literal] = true;
        }
    }

    void CastTypes() {
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (!tokens_[i].IsWord("CAST") || !NextIs(i, "(")) continue;
            const size_t open = Next(i);
            size_t as = npos;
            // The last AS at the bracket's own level wins; an AS inside a nested bracket is
            // ignored.
            for (size_t j = open + 1; j < match_[open]; ++j)
                if (enclosing_[j] == open && tokens_[j].IsWord("AS")) as = j;
            const size_t type = as == npos ? npos : Next(as);
            if (type != npos && IsAnyWord(tokens_[type], {"DATE", "TIME", "TIMESTAMP", "GUID"}))
                tokens_[type].text = dialect_.CastType(UpperCase(tokens_[type].text));
        }
    }

    static int CollationCase(const TSqlToken& token) {
        // Quoted names count as well as bare words; any other name gives -1.
        if (!IsName(token)) return -1;
        const AnsiString name = token.Value();
        if (SameText(name, "_CI") || SameText(name, "ANSI_CI")) return 1;
        if (SameText(name, "ANSI")) return 0;
        return -1;
    }

    void Collations() {
        // After COLLATE, ANSI and ANSI_CI become the dialect's collation name, while _CI is left
        // as written. A bare collation word between an operand and a comparison, as in "_Name
        // ANSI_CI = 'x'", is only marked here. CollationParts writes it once the operand passes
        // are done.
        for (size_t i = 0; i < tokens_.size(); ++i) {
            const int caseInsensitive = CollationCase(tokens_[i]);
            if (caseInsensitive < 0) continue;
            const size_t prev = Prev(i), next = Next(i);
            if (prev != npos && tokens_[prev].IsWord("COLLATE")) {
                if (!SameText(tokens_[i].Value(), "_CI")) tokens_[i] = {tkWord, dialect_.CollationName(caseInsensitive)};
            } else if (tokens_[i].kind == tkWord && prev != npos && IsOperandEnd(tokens_[prev]) && next != npos &&
                       IsComparisonStart(tokens_[next])) {
                collationCase_[i] = caseInsensitive; // written by CollationParts
            }
        }
    }

    TOperand OperandBefore(size_t operatorStart) const {
        // For "t.a ANSI_CI LIKE" the mark is recorded and stepped over, giving column a with
        // qualifier t and a start at t. For ")" the operand starts at its "(", or at the function
        // name before it. A literal gives only a start and does not count as a column.
        TOperand operand;
        size_t last = Prev(operatorStart);
        if (last != npos && collationCase_[last] >= 0) {
            operand.collationCase = collationCase_[last];
            last = Prev(last);
        }
        if (last == npos) return operand;
        operand.start = last;
        const TSqlToken& token = tokens_[last];
        if (IsName(token)) {
            operand.isColumn = true;
            operand.column = token.Value();
            operand.columnEnd = last;
            const size_t dot = Prev(last);
            const size_t qualifier = dot == npos ? npos : Prev(dot);
            if (qualifier != npos && tokens_[dot].IsSymbol(".") && IsName(tokens_[qualifier])) {
                operand.qualifier = tokens_[qualifier].Value();
                operand.qualifierText = tokens_[qualifier].text;
                operand.start = qualifier;
            }
        } else if (token.IsSymbol(")")) {
            operand.start = match_[last];
            const size_t function = Prev(operand.start);
            if (function != npos && tokens_[function].kind == tkWord && !IsExpressionKeyword(tokens_[function]))
                operand.start = function;
        }
        return operand;
    }

    // Finds the column in the tables in scope at the operand, the innermost first.
    std::optional<TResolvedColumn> Resolve(const TOperand& operand) const {
        // Considers the visible entries whose alias, or whose name when there is no alias, matches
        // the qualifier. A nested entry with a later bracket beats top-level and outer entries,
        // and among equals the first in scope order stays. The row reference is the qualifier as
        // written, or else the chosen entry quoted.
        const TScopeEntry* best = nullptr;
        const TSchemaTable* bestTable = nullptr;
        for (const TScopeEntry& entry : scope_) {
            if (!Visible(entry, operand.start)) continue;
            if (!operand.qualifier.empty() &&
                !SameText(operand.qualifier, entry.alias.empty() ? entry.table : entry.alias))
                continue;
            const TSchemaTable* table = schema_.FindTable(entry.table);
            if (!table || !table->FindColumn(operand.column)) continue;
            if (!best || (entry.group != npos && (best->group == npos || entry.group > best->group))) {
                best = &entry;
                bestTable = table;
            }
        }
        if (!best) return std::nullopt;
        TResolvedColumn resolved{bestTable, bestTable->FindColumn(operand.column), {}};
        resolved.rowReference = !operand.qualifierText.empty() ? operand.qualifierText
                                : SqlIdentifier(best->alias.empty() ? best->table : best->alias);
        return resolved;
    }

    bool CaseInsensitive(const TOperand& operand, const std::optional<TResolvedColumn>& resolved) const {
        // A collation part written at the operand overrides the column's own setting. An operand
        // that is no known column and has no collation part compares case-sensitively.
        if (operand.collationCase >= 0) return operand.collationCase == 1;
        return resolved && resolved->column->CaseInsensitive();
    }

    void WordSearches() {
        // Reads CONTAINS or DOES NOT CONTAIN, an optional ANY, and the string after them.
        // Everything from the operand's first token to the string becomes the dialect's text. A
        // missing string or a missing column throws.
        for (size_t i = 0; i < tokens_.size(); ++i) {
            size_t operatorEnd = i;
            AnsiString name;
            if (tokens_[i].IsWord("CONTAINS")) {
                name = "CONTAINS";
            } else if (tokens_[i].IsWord("DOES")) {
                const size_t notWord = Next(i), contain = notWord == npos ? npos : Next(notWord);
                if (contain == npos || !tokens_[notWord].IsWord("NOT") || !tokens_[contain].IsWord("CONTAIN")) continue;
                name = "DOES NOT CONTAIN";
                operatorEnd = contain;
            } else {
                continue;
            }
            const size_t any = Next(operatorEnd);
            if (any != npos && tokens_[any].IsWord("ANY")) {
                name += " ANY";
                operatorEnd = any;
            }
            const size_t literal = Next(operatorEnd);
            if (literal == npos || tokens_[literal].kind != tkString)
                throw EDatabaseError(name + " must be followed by a string of words");
            const TOperand operand = OperandBefore(i);
            if (!operand.isColumn) throw EDatabaseError(name + " must follow a column");
            Replace(operand.start, literal, WordSearchText(operand, name, tokens_[literal]));
        }
    }

    AnsiString WordSearchText(const TOperand& operand, const AnsiString& name, const TSqlToken& literal) const {
        // site.column keeps the qualifier as written. The row reference and the text index are
        // known only when the column resolves.
        const std::optional<TResolvedColumn> resolved = Resolve(operand);
        TWordSearchSite site;
        site.column = TextOf(operand.start, operand.columnEnd);
        if (resolved) {
            site.rowReference = resolved->rowReference;
            site.index = resolved->table->FindTextIndex(resolved->column->name);
        }
        site.words = &literal;
        site.caseInsensitive = CaseInsensitive(operand, resolved);
        site.search = WordSearchFromName(name);
        return dialect_.WordSearch(site);
    }

    void Likes() {
        // NOT LIKE takes its operand before the NOT. Only a case-sensitive comparison rewrites the
        // LIKE word, and this also covers non-column operands that have no collation part.
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (!tokens_[i].IsWord("LIKE")) continue;
            const size_t prev = Prev(i);
            const TOperand operand = OperandBefore(prev != npos && tokens_[prev].IsWord("NOT") ? prev : i);
            const std::optional<TResolvedColumn> resolved = operand.isColumn ? Resolve(operand) : std::nullopt;
            if (!CaseInsensitive(operand, resolved)) tokens_[i].text = dialect_.CaseSensitiveLike(tokens_[i].text);
        }
    }

    // TextSearch(column, 'words', 'Y' or 'N', 'operator'), as written for a column without a
    // text index, searches behind LIKE scans (ScannedTextSearch). Calls of any other shape stay.
    void TextSearchCalls() {
        // Argument starts are the first token and each token after a comma at the call's own
        // level, and exactly four are needed. The first must be a name or qualified name followed
        // directly by ",". Each of the others must be a single string followed by "," or the
        // closing bracket. A flag whose first character is Y or y means case-insensitive, and the
        // fourth string names the search.
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (!tokens_[i].IsWord("TextSearch") || !NextIs(i, "(")) continue;
            const size_t open = Next(i), close = match_[open];
            std::vector<size_t> arguments; // the first token of each
            for (size_t j = Next(open); j != npos && j < close; j = Next(j))
                if (j == Next(open) || (enclosing_[j] == open && tokens_[Prev(j)].IsSymbol(","))) arguments.push_back(j);
            if (arguments.size() != 4 || !IsName(tokens_[arguments[0]])) continue;
            size_t columnEnd = arguments[0];
            if (NextIs(columnEnd, ".") && Next(Next(columnEnd)) != npos && IsName(tokens_[Next(Next(columnEnd))]))
                columnEnd = Next(Next(columnEnd));
            // The column alone, then three string literals alone.
            bool plain = tokens_[Next(columnEnd)].IsSymbol(",");
            for (size_t a = 1; a < 4; ++a)
                plain = plain && tokens_[arguments[a]].kind == tkString && Next(arguments[a]) == (a < 3 ? Prev(arguments[a + 1]) : close);
            if (!plain) continue;
            const AnsiString flag = tokens_[arguments[2]].Value();
            TWordSearchSite site;
            site.column = TextOf(arguments[0], columnEnd);
            site.words = &tokens_[arguments[1]];
            site.caseInsensitive = !flag.empty() && UpCaseChar(flag.front()) == 'Y';
            site.search = WordSearchFromName(tokens_[arguments[3]].Value());
            site.call = true;
            Replace(i, close, dialect_.WordSearch(site));
        }
    }

    // The arguments of the call whose "(" is at open, each as written.
    std::vector<AnsiString> Arguments(size_t open) const {
        // Splits at commas of the call's own level and keeps the spaces as written, so "f()" gives
        // one empty argument.
        const size_t close = match_[open];
        std::vector<AnsiString> arguments;
        size_t start = open + 1;
        for (size_t j = open + 1; j <= close; ++j) {
            if (j == close || (enclosing_[j] == open && tokens_[j].IsSymbol(","))) {
                arguments.push_back(TextOf(start, j - 1));
                start = j + 1;
            }
        }
        return arguments;
    }

    // IF(...) as the dialect writes it, and REPLACE(search, replacement, text) as
    // replace(text, search, replacement).
    void Functions() {
        // REPLACE('a','b',_Name) becomes replace(_Name,'a','b'). Only a REPLACE with three
        // arguments changes; IF is handed to the dialect with whatever number of arguments it has.
        std::vector<size_t> calls;
        for (size_t i = 0; i < tokens_.size(); ++i)
            if (tokens_[i].kind == tkWord && NextIs(i, "(") && IsAnyWord(tokens_[i], {"IF", "REPLACE"})) calls.push_back(i);
        // Inner calls first: an outer call then moves the inner call's finished text.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            const size_t open = Next(*it), close = match_[open];
            const std::vector<AnsiString> arguments = Arguments(open);
            if (tokens_[*it].IsWord("IF")) Replace(*it, close, dialect_.IfCall(arguments));
            else if (arguments.size() == 3) Replace(*it, close, "replace(" + arguments[2] + "," + arguments[0] + "," + arguments[1] + ")");
        }
    }

    // The last token of the LIKE pattern that starts at i: operands joined by "||".
    size_t PatternEnd(size_t i) const {
        // Each operand is a bracket, a call, a qualified name, a signed number or a single token,
        // and a following "||" continues with the next operand. For "LIKE t.p || '%'" the end is
        // the '%' token.
        size_t last = i;
        for (size_t at = i; at != npos;) {
            last = tokens_[at].IsSymbol("(") ? match_[at] : at;
            if (IsName(tokens_[at]) && NextIs(at, "(")) last = match_[Next(at)];
            else if (IsName(tokens_[at]) && NextIs(at, ".") && Next(Next(at)) != npos) last = Next(Next(at));
            else if ((tokens_[at].IsSymbol("-") || tokens_[at].IsSymbol("+")) && Next(at) != npos) last = Next(at);
            if (!NextIs(last, "||")) break;
            at = Next(Next(last));
        }
        return last;
    }

    // A LIKE without ESCAPE gets the dialect's text that turns escaping off.
    void LikeEscapes() {
        // The dialect's text is appended to the pattern's last token, which becomes a symbol. A
        // pattern followed by ESCAPE is left alone, and nothing is done when the dialect gives no
        // text.
        const AnsiString noEscape = dialect_.NoLikeEscape();
        if (noEscape.empty()) return;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (!tokens_[i].IsWord("LIKE") || Next(i) == npos) continue;
            const size_t last = PatternEnd(Next(i));
            const size_t after = Next(last);
            if (after != npos && tokens_[after].IsWord("ESCAPE")) continue;
            tokens_[last] = {tkSymbol, tokens_[last].text + noEscape};
        }
    }

    // Operands followed by a collation part, as the dialect writes them.
    void CollationParts() {
        for (size_t i = 0; i < tokens_.size(); ++i) {
            // OperandBefore, called from the token after the mark, steps back over the mark to the
            // operand. The operand's text through the spaces before the mark, together with the
            // mark itself, becomes one token holding the dialect's text.
            if (collationCase_[i] < 0 || tokens_[i].kind != tkWord || Next(i) == npos) continue;
            const TOperand operand = OperandBefore(Next(i));
            if (operand.start == npos) continue;
            const std::optional<TResolvedColumn> resolved = operand.isColumn ? Resolve(operand) : std::nullopt;
            Replace(operand.start, i,
                    dialect_.CollatedOperand(TextOf(operand.start, i - 1), collationCase_[i] == 1,
                                             resolved ? resolved->column : nullptr));
        }
    }

    // The parameters' names in the order of their numbers; each written as the dialect numbers it.
    std::vector<AnsiString> Parameters() {
        // Named parameters are numbered by first appearance, and repeats share a number. Every "?"
        // gets a new number with an empty name, and ?NNN is named by its digits. ":a, ?, :a, ?"
        // gives the names a, empty and empty, and the numbers 1, 2, 1 and 3. An empty dialect text
        // leaves the token as written.
        std::vector<AnsiString> names;
        for (TSqlToken& token : tokens_) {
            if (token.kind != tkParam) continue;
            const AnsiString name = token.text == "?" ? AnsiString() : token.text.substr(1);
            auto found = std::find(names.begin(), names.end(), name);
            if (name.empty() || found == names.end()) found = names.insert(names.end(), name);
            const AnsiString numbered = dialect_.Parameter(static_cast<size_t>(found - names.begin()) + 1);
            if (!numbered.empty()) token.text = numbered;
        }
        return names;
    }

    // Whether the statement names an Information table; each is written as the dialect names it.
    bool InformationTables() {
        // Any name Information followed by "." sets the result, even when no table name follows.
        // The three tokens are replaced only when the dialect names a table.
        bool reads = false;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (!IsName(tokens_[i]) || !SameText(tokens_[i].Value(), "Information") || !NextIs(i, ".")) continue;
            reads = true;
            const size_t table = Next(Next(i));
            if (table == npos || !IsName(tokens_[table])) continue;
            const AnsiString name = dialect_.InformationTable(tokens_[table].Value());
            if (!name.empty()) Replace(i, table, name);
        }
        return reads;
    }

    // Sort terms that do not say where nulls go get the dialect's text for it.
    void NullsOrder() {
        // The dialect's ascending text decides whether anything is done. Each term at the clause's
        // level ends at ",", a clause end or a frame word, and brackets are skipped whole. The
        // term's last token gets the text unless the term said NULLS, and a last token of DESC
        // chooses the descending text: "ORDER BY a, b DESC" appends after a and after DESC.
        if (dialect_.NullsOrder(false).empty()) return;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (!tokens_[i].IsWord("ORDER") || Next(i) == npos || !tokens_[Next(i)].IsWord("BY")) continue;
            size_t last = npos;
            bool nulls = false;
            for (size_t j = Next(Next(i)); j != npos; j = Next(j)) {
                if (enclosing_[j] != enclosing_[i]) break; // the bracket around the clause closes
                const bool end = IsClauseEnd(tokens_[j]) || IsAnyWord(tokens_[j], {"OFFSET", "ROWS", "RANGE", "GROUPS"});
                if (end || tokens_[j].IsSymbol(",")) {
                    if (last != npos && !nulls)
                        tokens_[last] = {tkSymbol, tokens_[last].text + dialect_.NullsOrder(tokens_[last].IsWord("DESC"))};
                    last = npos;
                    nulls = false;
                    if (end) break;
                    continue;
                }
                nulls = nulls || tokens_[j].IsWord("NULLS");
                last = tokens_[j].IsSymbol("(") ? match_[j] : j;
                j = last;
            }
            // Handles the last term when the ORDER BY runs to the end of the tokens.
            if (last != npos && !nulls)
                tokens_[last] = {tkSymbol, tokens_[last].text + dialect_.NullsOrder(tokens_[last].IsWord("DESC"))};
        }
    }

    // Quoted identifiers and the output titles of every select list, as the dialect writes them.
    void Identifiers() {
        // First marks the name after AS in every select list, at the SELECT's level, until FROM,
        // WHERE or a clause end. Then every quoted token, every marked title and every word the
        // dialect reserves is rewritten, together with the schema's spelling of the name.
        std::vector<bool> title(tokens_.size(), false);
        for (size_t select = 0; select < tokens_.size(); ++select) {
            if (!tokens_[select].IsWord("SELECT")) continue;
            for (size_t i = Next(select); i != npos && !(enclosing_[i] == enclosing_[select] && tokens_[i].IsWord("FROM"));
                 i = Next(i)) {
                if (enclosing_[i] != enclosing_[select]) continue;
                if (IsClauseEnd(tokens_[i]) || tokens_[i].IsWord("WHERE")) break;
                const size_t name = Next(i);
                if (tokens_[i].IsWord("AS") && name != npos && IsName(tokens_[name])) title[name] = true;
            }
        }
        for (size_t i = 0; i < tokens_.size(); ++i)
            if (tokens_[i].kind == tkQuoted || title[i] || (tokens_[i].kind == tkWord && dialect_.ReservedName(tokens_[i].text)))
                tokens_[i].text = dialect_.Identifier(tokens_[i], title[i], SchemaName(tokens_[i].Value()));
    }

    // The name of the table, or else of a column, that name names, as the schema spells it.
    AnsiString SchemaName(const AnsiString& name) const {
        // Tables are tried first. For a column, the first table in schema order that has it gives
        // the spelling.
        if (const TSchemaTable* table = schema_.FindTable(name)) return table->name;
        for (const TSchemaTable& table : schema_.Tables())
            if (const TSchemaColumn* column = table.FindColumn(name)) return column->name;
        return {};
    }

    const TEngineSchema& schema_;
    const TSqlDialect& dialect_;
    std::vector<TSqlToken> tokens_;
    std::vector<size_t> match_;     // the partner of every bracket
    std::vector<size_t> enclosing_; // the innermost "(" around every token
    // 1 or 0 at a bare collation word marked by Collations and -1 elsewhere; it is resized
    // whenever tokens are inserted.
    std::vector<int> collationCase_;
    std::vector<bool> temporal_; // string literals that were typed (DATE '...', ...)
    // Holds the caller-given entries from AddScope and the collected ones from CollectScope.
    std::vector<TScopeEntry> scope_;
};

} // namespace

TSqlTranslation TSqlTranslator::Statement(std::string_view sql) const { return TTranslation(schema_, dialect_, sql).Run(); }

AnsiString TSqlTranslator::Filter(std::string_view filter, std::string_view table) const {
    TTranslation translation(schema_, dialect_, filter);
    // The check looks at symbol tokens only, so a ";" inside a string or a quoted name is allowed.
    if (translation.Contains(";")) throw EDatabaseError("A filter must be a single expression: ';' is not allowed");
    // The filter's table becomes a top-level entry, so its bare columns resolve anywhere in the
    // filter.
    translation.AddScope(table);
    return translation.Run().text;
}

} // namespace vux
