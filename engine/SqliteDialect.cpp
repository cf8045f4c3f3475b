#include <algorithm>

#include "LikeMatch.h"
#include "SqlDialect.h"
#include "TextIndex.h"

namespace vux {

namespace {

const char* SearchName(TWordSearch search) {
    switch (search) {
    case wsContains: return "CONTAINS";
    case wsContainsAny: return "CONTAINS ANY";
    case wsNotContains: return "DOES NOT CONTAIN";
    case wsNotContainsAny: return "DOES NOT CONTAIN ANY";
    }
    return "CONTAINS";
}

AnsiString TextSearchCall(std::string_view column, const TSqlToken& words, bool caseInsensitive, TWordSearch search) {
    return "TextSearch(" + AnsiString(column) + ", " + words.text + ", " + (caseInsensitive ? "'Y'" : "'N'") + ", '" +
           SearchName(search) + "')";
}

// TextSearch over column, behind a LIKE scan for each of its words: SQLite runs the scans far
// faster than any function call, and they let through every row that holds the words (LIKE
// ignores the case of A-Z, as a case-insensitive search does, and words hold no wildcard), so
// TextSearch reads only the rows that may match. A negated search is the negation of the
// positive one; a null column gives 0 or 1, never null.
AnsiString ScannedTextSearch(std::string_view column, const TSqlToken& words, bool caseInsensitive, TWordSearch search) {
    const TWordSearch positive = Positive(search);
    AnsiString condition = TextSearchCall(column, words, caseInsensitive, positive);
    AnsiString scans;
    for (const AnsiString& word : SearchWords(words.Value(), false)) {
        if (!scans.empty()) scans += positive == wsContainsAny ? " OR " : " AND ";
        scans += AnsiString(column) + " LIKE '%" + word + "%'";
    }
    if (!scans.empty()) condition = "((" + scans + ") AND " + condition + ")";
    return IsNegated(search) ? "(NOT " + condition + ")" : condition;
}

class TSqliteDialect : public TSqlDialect {
public:
    AnsiString TypedLiteral(const AnsiString&, const AnsiString& isoText) const override { return SqlString(isoText); }
    // SQLite would read DATE, TIME, TIMESTAMP and GUID as numbers.
    AnsiString CastType(const AnsiString&) const override { return "TEXT"; }
    AnsiString CollationName(bool caseInsensitive) const override { return caseInsensitive ? "NOCASE" : "BINARY"; }
    AnsiString CollatedOperand(const AnsiString& operand, bool caseInsensitive, const TSchemaColumn*) const override {
        return operand + "COLLATE " + CollationName(caseInsensitive);
    }
    AnsiString CaseSensitiveLike(const AnsiString&) const override { return kCaseSensitiveLike; }
    AnsiString NoLikeEscape() const override { return {}; }

    AnsiString WordSearch(const TWordSearchSite& site) const override {
        if (!site.index) return ScannedTextSearch(site.column, *site.words, site.caseInsensitive, site.search);
        const AnsiString indexed = TextIndexCondition(*site.index, site.rowReference, site.words->Value(), site.search);
        // The index folds every letter's case, the search A-Z only: the index answers alone
        // where the two agree, and otherwise narrows the search.
        const AnsiString words = site.words->Value();
        const bool foldsAlike = std::all_of(words.begin(), words.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (site.caseInsensitive && foldsAlike) return indexed;
        const AnsiString textSearch = TextSearchCall(site.column, *site.words, site.caseInsensitive, site.search);
        if (IsNegated(site.search)) return textSearch;
        return "(" + indexed + " AND " + textSearch + ")";
    }

    AnsiString IfCall(const std::vector<AnsiString>& arguments) const override {
        AnsiString call = "IIF(";
        for (size_t i = 0; i < arguments.size(); ++i) call += (i ? "," : "") + arguments[i];
        return call + ")";
    }
    bool ReservedName(const AnsiString&) const override { return false; }
    AnsiString Identifier(const TSqlToken& token, bool, const AnsiString&) const override { return token.text; }
    AnsiString NullsOrder(bool) const override { return {}; }
    AnsiString Parameter(size_t) const override { return {}; }
    AnsiString InformationTable(const AnsiString&) const override { return {}; }
    AnsiString BooleanNumber(const AnsiString& number) const override { return number; }
};

} // namespace

const TSqlDialect& SqliteDialect() {
    static const TSqliteDialect dialect;
    return dialect;
}

} // namespace vux
