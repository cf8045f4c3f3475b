/*
 * Implements the PostgreSQL dialect that TSqlTranslator consults wherever the engine's SQL must be
 * written differently for the server. Word searches are the largest part. Each word becomes a
 * regular expression bounded by non-word bytes, and a column with a text index is first filtered
 * through the same full-text document the index is built on. PgDialect hands out one shared
 * dialect object.
 */
#include "PgTranslator.h"

#include <algorithm>
#include <cstdlib>

#include "Exceptions.h"
#include "PgInformationSchema.h"
#include "PgTextSearch.h"

namespace vux {

namespace {

// The regular expression of one whole word; a case-insensitive one folds A-Z only.
AnsiString WordPattern(const AnsiString& word, bool caseInsensitive) {
    // For example, the word "ab" searched case-insensitively gives "(^|[^W])[Aa][Bb]([^W]|$)",
    // where W is PgWordBytes. So "ab" inside "cab" or "abc" does not match.
    AnsiString pattern = "(^|[^" + PgWordBytes() + "])";
    for (char c : word) {
        const char upper = UpCaseChar(c), lower = LowCaseChar(c);
        if (caseInsensitive && upper != lower) pattern += AnsiString("[") + upper + lower + "]";
        else pattern += c;
    }
    return pattern + "([^" + PgWordBytes() + "]|$)";
}

AnsiString Joined(const std::vector<AnsiString>& parts, const char* separator) {
    AnsiString text;
    // The separator goes before every part except the first.
    for (const AnsiString& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

class TPgDialect : public TSqlDialect {
public:
    AnsiString TypedLiteral(const AnsiString& kind, const AnsiString& isoText) const override {
        return kind + " " + SqlString(isoText);
    }
    AnsiString CastType(const AnsiString& type) const override { return type == "GUID" ? "VARCHAR(38)" : type; }
    AnsiString CollationName(bool caseInsensitive) const override {
        if (caseInsensitive)
            throw EDatabaseError("The server has no collation ANSI_CI: compare with the collation part ANSI_CI after the operand");
        return "\"C\"";
    }
    AnsiString CollatedOperand(const AnsiString& operand, bool caseInsensitive, const TSchemaColumn* column) const override {
        // Numbers, dates and the like compare alike under either collation.
        if (column && (!column->IsText() || column->CaseInsensitive() == caseInsensitive)) return operand;
        // The operand is trimmed on the right and the cast is appended with a trailing space, so
        // "name " under ANSI_CI becomes "(name)::citext ".
        return "(" + TrimRight(operand) + (caseInsensitive ? ")::citext " : ")::text COLLATE \"C\" ");
    }
    AnsiString CaseSensitiveLike(const AnsiString& like) const override { return like; }
    AnsiString NoLikeEscape() const override { return " ESCAPE ''"; }

    AnsiString WordSearch(const TWordSearchSite& site) const override {
        const bool any = Positive(site.search) == wsContainsAny;
        const AnsiString text = site.words->Value();
        const std::vector<AnsiString> words = SearchWords(text, false);
        // With no words the result is constant. A non-negated ContainsAny matches nothing, a
        // non-negated ContainsAll matches everything, and negation flips either one.
        if (words.empty()) return (any == IsNegated(site.search)) ? "(1 = 1)" : "(1 = 0)";
        std::vector<AnsiString> scans;
        for (const AnsiString& word : words)
            scans.push_back("(" + site.column + ")::text ~ " + SqlString(WordPattern(word, site.caseInsensitive)));
        AnsiString condition = "(" + Joined(scans, any ? " OR " : " AND ") + ")";
        if (site.index) {
            const AnsiString indexed = PgWordDocument(site.column) + " @@ to_tsquery('simple', " +
                                       SqlString(Joined(words, any ? " | " : " & ")) + ")";
            // The index folds case: it answers alone for a case-insensitive search of ASCII words.
            const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            // Otherwise the index only narrows the rows and the regular expressions decide. The
            // index folds case, which a case-sensitive search must not do, while a
            // case-insensitive scan folds A-Z only.
            condition = site.caseInsensitive && ascii ? "(" + indexed + ")" : "(" + indexed + " AND " + condition + ")";
        }
        if (!IsNegated(site.search)) return condition;
        // A null column makes the condition null, so a null is counted as not containing the
        // words.
        return "(" + site.column + " IS NULL OR NOT " + condition + ")";
    }

    AnsiString IfCall(const std::vector<AnsiString>& arguments) const override {
        if (arguments.size() == 3)
            return "CASE WHEN " + arguments[0] + " THEN " + arguments[1] + " ELSE " + arguments[2] + " END";
        if (arguments.size() == 2) return "CASE WHEN " + arguments[0] + " THEN " + arguments[1] + " END";
        throw EDatabaseError("IF takes a condition and one or two values");
    }
    // A column of the information tables.
    bool ReservedName(const AnsiString& word) const override { return SameText(word, "Collation"); }
    AnsiString Identifier(const TSqlToken& token, bool outputTitle, const AnsiString& schemaName) const override {
        if (outputTitle) return token.kind == tkQuoted ? token.text : SqlIdentifier(token.text);
        // A name the schema knows keeps the schema's spelling; otherwise the token's value is
        // lower-cased, so Customers is written as customers.
        return SqlIdentifier(schemaName.empty() ? LowerCase(token.Value()) : schemaName);
    }
    AnsiString InformationTable(const AnsiString& name) const override { return PgInformationTable(name); }
    AnsiString Parameter(size_t number) const override { return "$" + std::to_string(number); }
    AnsiString NullsOrder(bool descending) const override { return descending ? " NULLS LAST" : " NULLS FIRST"; }
    AnsiString BooleanNumber(const AnsiString& number) const override {
        AnsiString digits;
        for (char c : number)
            if (c != ' ') digits += c;
        // Spaces are dropped before reading, so "- 1" reads as -1 and gives TRUE. Text that reads
        // as zero, or that strtod cannot read at all, gives FALSE.
        return std::strtod(digits.c_str(), nullptr) == 0 ? "FALSE" : "TRUE";
    }
};

} // namespace

const TSqlDialect& PgDialect() {
    // Built once, on the first call, and shared by every caller.
    static const TPgDialect dialect;
    return dialect;
}

} // namespace vux
