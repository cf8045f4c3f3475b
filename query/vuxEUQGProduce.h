#pragma once
// Production of filter texts and SELECT statements from a generator's rows.
//
// Rows written by hand into specification files are outside input, so every row text that goes
// into a statement unquoted is checked: the bracket, NOT and link columns must hold one of their
// offered values and make one condition (vuxEUQGStructure.h), a collation written into the
// statement must be a plain name ending in "_CI", a value written unquoted must be a well-formed
// number, and titles are quoted unless they can be read as nothing but a name. A row whose value does not have the shape its test takes (no
// value, one bound for "between", several values for a test that compares with one) and a sort
// or grouping row whose title is no select title would make a statement the engine rejects. Such
// rows raise EQueryError naming the row ("Criteria row 2: ..."), in filter and SQL mode alike;
// well-formed rows produce exactly the texts below.

#include <functional>
#include <string_view>
#include <vector>

#include "DateTime.h"
#include "Exceptions.h"
#include "PickUtils.h"
#include "StringList.h"
#include "vuxEUQGDefs.h"
#include "vuxEUQGRows.h"

namespace vux {

class EQueryError : public Exception { using Exception::Exception; };

// Raises EQueryError "Criteria row <rowNumber>: <what>".
[[noreturn]] void RaiseCriteriaRowError(int rowNumber, const AnsiString& what);

// The five parts of a statement, each ending with a line break when not empty (but the bare
// "SELECT * ").
struct TvuxSQLParts {
    AnsiString select, from, where, groupBy, orderBy;
    AnsiString Whole() const { return select + from + where + groupBy + orderBy; }
    // Part 0 the whole statement, 1 SELECT, 2 FROM, 3 WHERE, 4 GROUP BY, 5 ORDER BY; others empty.
    AnsiString Part(int part) const;
};

// The field a row's _Field text names: the caption itself, or, for a field of the target, the
// caption without its " (target)" suffix (outside filter mode a text that already carries the
// suffix is not looked up again). -1 when none, or when defs is null.
int FindRowField(const TvuxEUQGDefs* defs, TvuxEUQGType type, std::string_view caption);

// A row's value: its items as they are written (quoted, typed or the pattern's string) and the
// text that stands after the operator.
struct TvuxRowValue {
    std::vector<AnsiString> items;
    AnsiString text;
};

class TvuxEUQGProducer {
public:
    // defs may be null (a generator without definitions). Dates in criteria are read with settings;
    // a relative date ("+3d", "-30d", PickUtils.h) in a date or timestamp criterion counts from
    // the moment the text is produced (Now()), so a kept criterion gives the date of each run.
    TvuxEUQGProducer(const TvuxEUQGDefs* defs, TvuxEUQGType type, const TFormatSettings& settings = FormatSettings());

    int FindField(std::string_view caption) const { return FindRowField(defs_, type_, caption); }

    // The filter text of the criteria rows. When it cannot be made, returns the empty text and
    // fills reasons (in the order they were found); the caller shows them.
    AnsiString FilterText(const std::vector<TvuxCriteriaRow>& criteria, std::vector<AnsiString>& reasons) const;
    // The message that lists the reasons for a refused filter.
    static AnsiString FilterRefusal(const std::vector<AnsiString>& reasons);

    // The statement of an SQL or static generator. primaryKey is asked for the target's key
    // columns by a static generator. Raises EQueryError "Unable to find field: <caption>" for an
    // unknown field, and the conversion error of an unreadable date or time.
    TvuxSQLParts SQLText(const TvuxEUQGRows& rows, const std::function<TStringList()>& primaryKey) const;

private:
    AnsiString CriteriaText(const TvuxCriteriaRow& row, int rowNumber, bool writeLink, bool qualified,
                            TStringList& aliases) const;
    AnsiString QualifiedColumn(std::string_view caption, bool forSelect, TStringList& aliases) const;
    AnsiString CollationPart(const TvuxCriteriaRow& row, int rowNumber) const;
    // literalPatterns: a pattern test matches "%" and "_" of the value as themselves.
    TvuxRowValue RowValue(const TvuxCriteriaRow& row, int rowNumber, AnsiString& op, bool literalPatterns) const;
    static AnsiString TemplateText(const AnsiString& whereCode, const AnsiString& column, const AnsiString& op,
                                   const TvuxRowValue& value, const AnsiString& caseFlag);
    AnsiString FormatItem(const AnsiString& item, int format) const;
    TDateTime DateTimeItem(const AnsiString& item, TvuxDateTimeKind kind) const;

    const TvuxEUQGDefs* defs_;
    TvuxEUQGType type_;
    TFormatSettings settings_;
};

} // namespace vux
