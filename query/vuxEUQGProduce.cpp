#include "vuxEUQGProduce.h"

#include "PickUtils.h"
#include "vuxEUQGStructure.h"
#include "vuxEUQGTests.h"

namespace vux {

namespace {

const AnsiString kCRLF = "\r\n";

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool IsPlainName(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// An SQL numeric literal: optional sign, digits with an optional fraction, optional exponent.
bool IsNumber(std::string_view text) {
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// text without the spaces around it (other bytes, control characters included, stay).
AnsiString TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return AnsiString(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The items, each written by write, separated by commas.
template <typename Write>
AnsiString JoinItems(const std::vector<AnsiString>& items, Write write) {
    AnsiString joined;
    for (size_t i = 0; i < items.size(); ++i) joined += (i ? "," : "") + write(items[i]);
    return joined;
}

// Names from the definitions: in double quotes when they contain a space.
AnsiString QuoteName(const AnsiString& name) { return Has(name, " ") ? "\"" + name + "\"" : name; }

// Words of the statement language that cannot stand as a bare name.
bool IsReservedWord(std::string_view word) {
    static const TStringList words(
        "ABORT\nACTION\nADD\nAFTER\nALL\nALTER\nALWAYS\nANALYZE\nAND\nANY\nAS\nASC\nATTACH\nAUTOINCREMENT\n"
        "BEFORE\nBEGIN\nBETWEEN\nBY\nCASCADE\nCASE\nCAST\nCHECK\nCOLLATE\nCOLUMN\nCOMMIT\nCONFLICT\n"
        "CONSTRAINT\nCONTAIN\nCONTAINS\nCREATE\nCROSS\nCURRENT\nCURRENT_DATE\nCURRENT_TIME\nCURRENT_TIMESTAMP\n"
        "DATABASE\nDATE\nDEFAULT\nDEFERRABLE\nDEFERRED\nDELETE\nDESC\nDETACH\nDISTINCT\nDO\nDOES\nDROP\n"
        "EACH\nELSE\nEND\nESCAPE\nEXCEPT\nEXCLUDE\nEXCLUSIVE\nEXISTS\nEXPLAIN\nFAIL\nFALSE\nFILTER\nFIRST\n"
        "FOLLOWING\nFOR\nFOREIGN\nFROM\nFULL\nGENERATED\nGLOB\nGROUP\nGROUPS\nHAVING\nIF\nIGNORE\nIMMEDIATE\n"
        "IN\nINDEX\nINDEXED\nINITIALLY\nINNER\nINSERT\nINSTEAD\nINTERSECT\nINTO\nIS\nISNULL\nJOIN\nKEY\n"
        "LAST\nLEFT\nLIKE\nLIMIT\nMATCH\nMATERIALIZED\nNATURAL\nNO\nNOT\nNOTHING\nNOTNULL\nNULL\nNULLS\nOF\n"
        "OFFSET\nON\nOR\nORDER\nOTHERS\nOUTER\nOVER\nPARTITION\nPLAN\nPRAGMA\nPRECEDING\nPRIMARY\nQUERY\n"
        "RAISE\nRANGE\nRECURSIVE\nREFERENCES\nREGEXP\nREINDEX\nRELEASE\nRENAME\nREPLACE\nRESTRICT\nRETURNING\n"
        "RIGHT\nROLLBACK\nROW\nROWS\nSAVEPOINT\nSELECT\nSET\nTABLE\nTEMP\nTEMPORARY\nTEXT\nTHEN\nTIES\nTIME\n"
        "TIMESTAMP\nTO\nTRANSACTION\nTRIGGER\nTRUE\nUNBOUNDED\nUNION\nUNIQUE\nUPDATE\nUSING\nVACUUM\nVALUES\n"
        "VIEW\nVIRTUAL\nWHEN\nWHERE\nWINDOW\nWITH\nWITHOUT");
    return words.IndexOf(word) >= 0;
}

// Titles from the rows stand bare only when they can be read as nothing but a name: a plain
// name that starts with a letter or "_" and is no word of the language. Anything else is a
// quoted identifier with its quotes doubled, so that nothing inside it can end it.
AnsiString QuoteTitle(const AnsiString& title) {
    const bool bare = IsPlainName(title) && !(title[0] >= '0' && title[0] <= '9') && !IsReservedWord(title);
    return bare ? title : "\"" + StringReplace(title, "\"", "\"\"") + "\"";
}

// Text for a LIKE pattern with "\" as its escape character: "%", "_" and "\" stand for
// themselves.
AnsiString EscapeLikeText(const AnsiString& text) {
    AnsiString escaped;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// A value quoted in a refusal: at most its first 40 characters, so that a long value does not make
// a long message.
AnsiString QuoteValue(const AnsiString& value) {
    constexpr size_t kShown = 40;
    return "\"" + (value.size() <= kShown ? value : value.substr(0, kShown) + "...") + "\"";
}

enum ItemFormat { fmtTyped, fmtString, fmtDate, fmtTime, fmtTimestamp };

// Replaces each placeholder of a template by its value in one pass, so that values are never
// read as placeholders, then "§" in the template by a space.
AnsiString FillTemplate(std::string_view templ, std::initializer_list<std::pair<char, const AnsiString*>> values) {
    AnsiString result;
    for (size_t i = 0; i < templ.size(); ++i) {
        if (templ[i] == '$' && i + 1 < templ.size()) {
            const AnsiString* value = nullptr;
            for (const auto& [name, text] : values)
                if (templ[i + 1] == name) value = text;
            if (value) {
                result += *value;
                ++i;
                continue;
            }
        }
        result += templ[i] == kSectionSign ? ' ' : templ[i];
    }
    return result;
}

} // namespace

void RaiseCriteriaRowError(int rowNumber, const AnsiString& what) {
    throw EQueryError("Criteria row " + std::to_string(rowNumber) + ": " + what);
}

AnsiString TvuxSQLParts::Part(int part) const {
    switch (part) {
    case 0: return Whole();
    case 1: return select;
    case 2: return from;
    case 3: return where;
    case 4: return groupBy;
    case 5: return orderBy;
    default: return "";
    }
}

TvuxEUQGProducer::TvuxEUQGProducer(const TvuxEUQGDefs* defs, TvuxEUQGType type, const TFormatSettings& settings)
    : defs_(defs), type_(type), settings_(settings) {}

int FindRowField(const TvuxEUQGDefs* defs, TvuxEUQGType type, std::string_view caption) {
    if (!defs) return -1;
    const TFieldData& fields = defs->FieldList();
    const int found = fields.IndexOfCaption(caption);
    if (found >= 0) return found;
    const AnsiString suffix = " (" + LowerCase(defs->Target()) + ")";
    if (type != euqgFilter && Has(caption, suffix)) return -1;
    return fields.IndexOfCaption(AnsiString(caption) + suffix);
}

AnsiString TvuxEUQGProducer::CollationPart(const TvuxCriteriaRow& row, int rowNumber) const {
    const AnsiString type = LowerCase(row.DataType);
    if (!type.empty() && !IsTextDataType(type)) return "";
    if (row.Collation.empty()) return "";
    const bool columnInsensitive = Has(LowerCase(row.Collation), "_ci");
    if (columnInsensitive == row.Case) return "";
    if (row.Case) return "_CI ";
    // A case-sensitive comparison of a case-insensitive column names the collation without "_CI".
    if (!IsPlainName(row.Collation)) RaiseCriteriaRowError(rowNumber, "the collation must be a plain name");
    if (row.Collation.size() < 3 || !SameText(row.Collation.substr(row.Collation.size() - 3), "_CI"))
        RaiseCriteriaRowError(rowNumber, "the collation " + QuoteValue(row.Collation) + " does not end in \"_CI\"");
    return row.Collation.substr(0, row.Collation.size() - 3) + " ";
}

AnsiString TvuxEUQGProducer::FormatItem(const AnsiString& item, int format) const {
    switch (format) {
    case fmtString: return QuotedStr(item);
    case fmtDate: return "DATE " + QuotedStr(FormatDateTime("yyyy-mm-dd", DateTimeItem(item, vuxkDate), settings_));
    case fmtTime: return "TIME " + QuotedStr(FormatDateTime("hh:nn", StrToTime(Trim(item), settings_), settings_));
    case fmtTimestamp:
        return "TIMESTAMP " + QuotedStr(FormatDateTime("yyyy-mm-dd hh:nn", DateTimeItem(item, vuxkDateTime), settings_));
    default: return item;
    }
}

// A relative expression ("+3d", "-30d") counts from the moment the text is produced; any other
// text is read with the locale's settings (EConvertError naming it when it cannot be).
TDateTime TvuxEUQGProducer::DateTimeItem(const AnsiString& item, TvuxDateTimeKind kind) const {
    const AnsiString text = Trim(item);
    TDateTime value = Now();
    AnsiString message;
    if (IsRelativeDateText(text) && DateTimeFromText(kind, text, value, message, settings_)) return value;
    return kind == vuxkDate ? StrToDate(text, settings_) : StrToDateTime(text, settings_);
}

TvuxRowValue TvuxEUQGProducer::RowValue(const TvuxCriteriaRow& row, int rowNumber, AnsiString& op,
                                        bool literalPatterns) const {
    if (TestTemplate::TakesNoValue(op)) return {};
    const bool pattern = TestTemplate::IsPattern(op);
    const bool wordSearch = TestTemplate::IsWordSearch(op);
    const bool between = TestTemplate::IsBetween(op);
    const AnsiString& source = row.RealCriteria.empty() ? row.UICriteria : row.RealCriteria;

    const AnsiString section(1, kSectionSign);
    AnsiString split;
    if (between) split = StringReplace(source, " .and. ", "\n");
    else if (TestTemplate::IsList(op)) split = StringReplace(source, " .or. ", "\n");
    else if (wordSearch) split = Trim(StringReplace(source, section, " "));
    else split = StringReplace(source, section, "\n");
    const TStringList items(split);

    // The value must have the shape the test takes, or the statement would not run.
    const AnsiString test = QuoteValue(row.Test);
    if (items.Count() == 0) RaiseCriteriaRowError(rowNumber, test + " needs a value");
    if (between && items.Count() != 2) RaiseCriteriaRowError(rowNumber, test + " needs two values joined by \" .and. \"");
    const bool takesSeveral = Trim(op) == "=" || Trim(op) == "<>" || TestTemplate::IsList(op);
    if (items.Count() > 1 && !between && !takesSeveral)
        RaiseCriteriaRowError(rowNumber, test + (pattern ? " takes a single line of text" : " compares with one value, not several"));

    const AnsiString type = LowerCase(row.DataType);
    int format = fmtTyped;
    if (!pattern && IsTextDataType(type)) format = fmtString;
    else if (type == "date") format = fmtDate;
    else if (type == "time") format = fmtTime;
    else if (type == "timestamp") format = fmtTimestamp;

    if (items.Count() > 1) {
        if (Trim(op) == "=") op = "IN ";
        else if (Trim(op) == "<>") op = "NOT IN ";
    }

    TvuxRowValue value;
    for (int i = 0; i < items.Count(); ++i) {
        // Unquoted values must be numbers (spaces around them aside), written as the locale
        // writes them and given to SQL with its "."; a pattern ends up inside a string.
        AnsiString item = items[i];
        if (format == fmtTyped && !pattern) {
            if (settings_.DecimalSeparator != '.') item = StringReplace(item, AnsiString(1, settings_.DecimalSeparator), ".");
            if (!IsNumber(TrimSpaces(item)))
                RaiseCriteriaRowError(rowNumber, "the criterion " + QuoteValue(items[i]) + " is not a number");
        }
        value.items.push_back(FormatItem(item, format));
    }

    if (pattern) {
        const size_t mark = op.find(kNotSign);
        AnsiString text = mark == AnsiString::npos ? op : op.substr(mark + 1);
        const size_t question = text.find('?');
        // What the user typed is matched as itself: a "%" or "_" in it is escaped, and the
        // pattern then names its escape character.
        const bool escaped = literalPatterns && value.items[0].find_first_of("%_\\") != AnsiString::npos;
        if (question != AnsiString::npos)
            text.replace(question, 1, escaped ? EscapeLikeText(value.items[0]) : value.items[0]);
        if (mark != AnsiString::npos) op = op.substr(0, mark);
        value.items = {QuotedStr(text) + (escaped ? " ESCAPE '\\'" : "")};
        value.text = value.items[0];
    } else if (value.items.size() == 1) {
        value.text = value.items[0];
    } else if (between) {
        value.text = value.items[0] + " AND " + value.items[1];
    } else {
        value.text = "(" + JoinItems(value.items, [](const AnsiString& item) { return item; }) + ")";
    }
    return value;
}

// A template "left $T right" whose right part holds "$V" compares the left part with the right
// part made of the value. A list compares with the right part made of each item in turn, bounds
// with the right part made of each bound, and a test without a value drops the right part:
// "REPLACE(' ','',$F) $T REPLACE(' ','',$V)" becomes "REPLACE(' ','',Sites._Switchboard) IN
// (REPLACE(' ','','a'),REPLACE(' ','','b'))" or "REPLACE(' ','',Sites._Switchboard) IS NULL".
AnsiString TvuxEUQGProducer::TemplateText(const AnsiString& whereCode, const AnsiString& column, const AnsiString& op,
                                          const TvuxRowValue& value, const AnsiString& caseFlag) {
    const auto fill = [&](std::string_view part, const AnsiString& each) {
        return FillTemplate(part, {{'F', &column}, {'T', &op}, {'V', &each}, {'C', &caseFlag}});
    };
    const size_t opMark = whereCode.find("$T");
    const bool split = opMark != AnsiString::npos && whereCode.find("$V", opMark) != AnsiString::npos;
    const bool list = TestTemplate::IsList(Trim(op));
    if (!split || (!value.items.empty() && !list && !TestTemplate::IsBetween(op))) return fill(whereCode, value.text);

    const std::string_view head = std::string_view(whereCode).substr(0, opMark + 2);
    const std::string_view tail = std::string_view(whereCode).substr(opMark + 2);
    const AnsiString left = TrimRight(fill(head, ""));
    const auto right = [&](const AnsiString& item) { return TrimLeft(fill(tail, item)); };
    if (value.items.empty()) return left;
    if (list) return left + " (" + JoinItems(value.items, right) + ")";
    return left + " " + right(value.items[0]) + " AND " + right(value.items[1]);
}

AnsiString TvuxEUQGProducer::CriteriaText(const TvuxCriteriaRow& row, int rowNumber, bool writeLink, bool qualified,
                                          TStringList& aliases) const {
    AnsiString column, collation, op, whereCode, castAs;
    TvuxRowValue value;
    if (!row.Field.empty()) {
        const int field = FindField(row.Field);
        if (field < 0) throw EQueryError("Unable to find field: " + row.Field);
        const TFieldData& fields = defs_->FieldList();
        column = qualified ? QualifiedColumn(row.Field, false, aliases) : QuoteName(TacColumn(fields.TAC()[field]));
        whereCode = EntryOf(fields.WhereCode(), field);
        castAs = EntryOf(fields.CastAS(), field);
        collation = CollationPart(row, rowNumber);
        const int test = TvuxTestCatalogue::Instance().IndexOf(row.Test);
        if (test < 0) RaiseCriteriaRowError(rowNumber, "unknown test " + QuoteValue(row.Test));
        op = TvuxTestCatalogue::Instance().Operator(test);
        // A template's own text decides where the pattern stands, so no escape clause is added to it.
        value = RowValue(row, rowNumber, op, whereCode.empty());
    }
    const AnsiString caseFlag = !collation.empty() && !Has(collation, "_CI") ? "N" : "Y";
    // A template replaces the comparison only: the row's brackets, NOT and link still apply.
    AnsiString text = row.lb + row.Not;
    if (!whereCode.empty())
        text += " " + TemplateText(whereCode, column, op, value, caseFlag);
    else if (Has(UpperCase(op), "CONTAIN") && !row.FTI)
        text += " TextSearch(" + column + "," + value.text + "," + QuotedStr(caseFlag) + "," + QuotedStr(op) + ")";
    else if (!castAs.empty())
        text += " CAST(" + column + " AS " + castAs + ") " + collation + " " + op + " " + value.text;
    else
        text += " " + column + " " + collation + " " + op + " " + value.text;
    return text + row.rb + " " + (writeLink ? row.Link : "");
}

AnsiString TvuxEUQGProducer::FilterRefusal(const std::vector<AnsiString>& reasons) {
    AnsiString message = "Unable to produce a simple filter for the following reasons:\r\r";
    for (const AnsiString& reason : reasons) message += reason + kCRLF;
    return message;
}

AnsiString TvuxEUQGProducer::FilterText(const std::vector<TvuxCriteriaRow>& criteria,
                                        std::vector<AnsiString>& reasons) const {
    reasons.clear();
    const AnsiString target = defs_ ? defs_->Target() : "";
    if (type_ != euqgFilter) reasons.push_back("Filter production is not allowed");
    if (target.empty()) reasons.push_back("No target table specified for filter");
    if (criteria.empty()) reasons.push_back("No filter information specified");
    for (const TvuxCriteriaRow& row : criteria) {
        if (row.Field.empty()) continue;
        const int field = FindField(row.Field);
        if (field < 0) {
            reasons.push_back("Unknown field encountered: " + row.Field);
            continue;
        }
        const AnsiString& tac = defs_->FieldList().TAC()[field];
        if (TacTable(tac) != target) reasons.push_back("Non target table field encountered: " + row.Field);
        if (Has(tac, "$")) reasons.push_back("Virtual field: " + row.Field);
    }
    if (!reasons.empty()) return "";

    const std::vector<bool> writeLink = CheckCriteriaStructure(criteria);
    TStringList unusedAliases;
    AnsiString text;
    for (size_t i = 0; i < criteria.size(); ++i)
        text += CriteriaText(criteria[i], static_cast<int>(i) + 1, writeLink[i], false, unusedAliases) + kCRLF;
    return StringReplace(text, kCRLF, " ");
}

AnsiString TvuxEUQGProducer::QualifiedColumn(std::string_view caption, bool forSelect, TStringList& aliases) const {
    const int field = FindField(caption);
    if (field < 0) throw EQueryError("Unable to find field: " + AnsiString(caption));
    const TFieldData& fields = defs_->FieldList();
    const AnsiString& tac = fields.TAC()[field];
    const AnsiString table = TacTable(tac);
    AnsiString qualifier;
    if (table != defs_->Target())
        qualifier = EntryOf(defs_->TableList().JoinAlias(), defs_->TableList().IndexOfCaption(table));
    aliases.Add(qualifier);
    const AnsiString column = QuoteName(TacColumn(tac));
    AnsiString result = qualifier.empty() ? column : QuoteName(qualifier) + "." + column;
    const AnsiString selectCode = EntryOf(fields.SelectCode(), field);
    if (forSelect && !selectCode.empty()) result = FillTemplate(selectCode, {{'F', &result}});
    return result;
}

namespace {
// "HEAD" and every line followed by a line break, after the last character of the last line
// (its comma) is removed; empty when there are no lines.
AnsiString ListPart(const AnsiString& head, std::vector<AnsiString> lines) {
    if (lines.empty()) return "";
    if (Has(lines.back(), ",")) lines.back().pop_back();
    AnsiString part = head + kCRLF;
    for (const AnsiString& line : lines) part += line + kCRLF;
    return part;
}
} // namespace

TvuxSQLParts TvuxEUQGProducer::SQLText(const TvuxEUQGRows& rows, const std::function<TStringList()>& primaryKey) const {
    TStringList aliases;
    aliases.SetSorted(true);
    aliases.SetDuplicates(dupIgnore);
    TvuxSQLParts parts;

    std::vector<AnsiString> lines;
    if (type_ == euqgStatic) {
        lines.push_back("DISTINCT");
        const TStringList keys = primaryKey ? primaryKey() : TStringList();
        for (int i = 0; i < keys.Count(); ++i) lines.push_back(keys[i] + ",");
    } else {
        for (const TvuxSelectRow& row : rows.select)
            if (!row.Field.empty())
                lines.push_back(QualifiedColumn(row.Field, true, aliases) + " AS " + QuoteTitle(row.AS) + ",");
    }
    parts.select = lines.empty() ? "SELECT * " : ListPart("SELECT", lines);

    lines.clear();
    const std::vector<bool> writeLink = CheckCriteriaStructure(rows.criteria);
    for (size_t i = 0; i < rows.criteria.size(); ++i) {
        const AnsiString text = CriteriaText(rows.criteria[i], static_cast<int>(i) + 1, writeLink[i], true, aliases);
        if (!Trim(text).empty()) lines.push_back(text);
    }
    if (!lines.empty()) {
        parts.where = "WHERE" + kCRLF;
        for (const AnsiString& line : lines) parts.where += line + kCRLF;
    }

    if (type_ == euqgSQL) {
        // Sort and grouping rows name output columns: their titles must be titles of the select rows.
        TStringList titles;
        for (const TvuxSelectRow& row : rows.select)
            if (!row.Field.empty()) titles.Add(row.AS.empty() ? row.Field : row.AS);
        const auto title = [&](const char* kind, size_t index, const AnsiString& text) {
            if (titles.IndexOf(text) < 0)
                throw EQueryError(AnsiString(kind) + " row " + std::to_string(index + 1) + ": " + QuoteValue(text) +
                                  " is not a title of the select rows");
            return QuoteTitle(text);
        };
        lines.clear();
        for (size_t i = 0; i < rows.group.size(); ++i)
            if (!rows.group[i].Field.empty()) lines.push_back(title("Grouping", i, rows.group[i].Field) + ",");
        parts.groupBy = ListPart("GROUP BY", lines);
        lines.clear();
        for (size_t i = 0; i < rows.sort.size(); ++i)
            if (!rows.sort[i].Field.empty())
                lines.push_back(title("Sort", i, rows.sort[i].Field) + (rows.sort[i].Dir ? " ASC," : " DESC,"));
        parts.orderBy = ListPart("ORDER BY", lines);
    }

    const AnsiString target = defs_ ? defs_->Target() : "";
    if (!target.empty()) {
        parts.from = "FROM " + QuoteName(target) + kCRLF;
        const TTableData& tables = defs_->TableList();
        for (int i = 0; i < tables.Count(); ++i) {
            const AnsiString alias = EntryOf(tables.JoinAlias(), i);
            if (alias.empty() || aliases.IndexOf(alias) < 0) continue;
            const AnsiString complex = EntryOf(tables.ComplexJoin(), i);
            if (!complex.empty()) {
                parts.from += StringReplace(complex, AnsiString(1, kSectionSign), kCRLF) + kCRLF;
                continue;
            }
            parts.from += "JOIN " + QuoteName(tables.Table()[i]) + " AS " + QuoteName(alias) + " ON " + QuoteName(alias) +
                          "." + QuoteName(EntryOf(tables.SlaveField(), i)) + " = " + QuoteName(target) + "." +
                          QuoteName(EntryOf(tables.MasterField(), i)) + kCRLF;
        }
    }
    return parts;
}

} // namespace vux
