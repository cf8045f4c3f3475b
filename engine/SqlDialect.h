#pragma once
// What one database writes in its own way. The statement translator (SqlTranslator.h) reads the
// engine's SQL, finds the columns and their collations, and asks a dialect for the text of each
// construct the database spells differently. Every text a dialect returns is an expression that
// stands where the construct stood.

#include <vector>

#include "AnsiString.h"
#include "EngineSchema.h"
#include "SqlTokens.h"
#include "TextSearch.h"

namespace vux {

// A word search over a column: "column CONTAINS 'words'" and its kin, or a TextSearch call with
// literal arguments.
struct TWordSearchSite {
    AnsiString column;                     // as the statement writes it, qualifier included
    AnsiString rowReference;               // the column's table or alias as an identifier; empty when unknown
    const TSchemaIndex* index = nullptr;   // the column's text index; null without one (or for a call)
    const TSqlToken* words = nullptr;      // the string literal of words
    bool caseInsensitive = false;
    TWordSearch search = wsContains;
    bool call = false;                     // written as a TextSearch call
};

class TSqlDialect {
public:
    virtual ~TSqlDialect() = default;

    // DATE, TIME or TIMESTAMP (kind, in upper case) with the value's ISO text.
    virtual AnsiString TypedLiteral(const AnsiString& kind, const AnsiString& isoText) const = 0;
    // The type named in CAST(x AS type) for DATE, TIME, TIMESTAMP and GUID.
    virtual AnsiString CastType(const AnsiString& type) const = 0;
    // The collation name written after COLLATE for ANSI_CI (true) or ANSI (false).
    virtual AnsiString CollationName(bool caseInsensitive) const = 0;
    // An operand followed by a collation part: operand is its text with the spaces after it,
    // column the column it names (null for an expression).
    virtual AnsiString CollatedOperand(const AnsiString& operand, bool caseInsensitive,
                                       const TSchemaColumn* column) const = 0;
    // The operator for LIKE (as written: like) when the operand compares case-sensitively.
    virtual AnsiString CaseSensitiveLike(const AnsiString& like) const = 0;
    // Text added after a LIKE pattern that has no ESCAPE, so that no character escapes; empty
    // when the database's LIKE has no escape character by default.
    virtual AnsiString NoLikeEscape() const = 0;
    virtual AnsiString WordSearch(const TWordSearchSite& site) const = 0;
    // IF(condition, then, else) with its arguments as written.
    virtual AnsiString IfCall(const std::vector<AnsiString>& arguments) const = 0;
    // Whether word, written bare, is a name in the engine's SQL but a reserved word of the
    // database; Identifier then writes it.
    virtual bool ReservedName(const AnsiString& word) const = 0;
    // A quoted identifier as written (quotes included), a reserved name, or an output title
    // ("AS title") written as a bare word. schemaName: the name as the schema spells it when a table or column has
    // the identifier's name (without regard to case), else empty.
    virtual AnsiString Identifier(const TSqlToken& token, bool outputTitle, const AnsiString& schemaName) const = 0;
    // Text after a sort term that does not say where nulls go, so that they come first in
    // ascending order and last in descending order; empty when the database sorts so itself.
    virtual AnsiString NullsOrder(bool descending) const = 0;
    // The table that holds the information table of that name (Information.name), or empty to
    // leave the name as written.
    virtual AnsiString InformationTable(const AnsiString& name) const = 0;
    // The parameter of that number (from 1), or empty to leave parameters as written.
    virtual AnsiString Parameter(size_t number) const = 0;
    // A number literal compared with a BOOLEAN column.
    virtual AnsiString BooleanNumber(const AnsiString& number) const = 0;
};

// SQLite, with the engine's functions (TextSearch, the case-sensitive LIKE) and text indexes.
const TSqlDialect& SqliteDialect();

} // namespace vux
