/*
 * Holds the fixed test table and the editor kinds, and the rules read from operator templates and
 * captions. The catalogue's constructor copies each entry of kTests into three parallel lists, so
 * one index selects a test's caption, operator and multi flag; Instance builds it once. The
 * template and caption rules are plain case-sensitive substring tests.
 */
#include "vuxEUQGTests.h"

namespace vux {

namespace {
struct TestEntry {
    const char* caption;
    const char* op;
    const char* multi;
};


// Order counts: the three lists share indexes, and IndexOf returns the first matching caption.
// Some operators repeat under different captions, such as ">" for both "is after" and "greater
// than".
constexpr TestEntry kTests[] = {
    {"is empty", "IS NULL", "N"},
    {"is not empty", "IS NOT NULL", "N"},
    {"is exactly", "=", "Y"},
    {"is not", "<>", "Y"},
    {"is in list", "IN", "Y"},
    {"is not in list", "NOT IN", "Y"},
    {"is between", "BETWEEN", "N"},
    {"is not between", "NOT BETWEEN", "N"},
    {"is True", "= True", "N"},
    {"is False", "= False", "N"},
    {"is not True", "<> True", "N"},
    {"is not False", "<> False", "N"},
    {"is after", ">", "N"},
    {"is on or after", ">=", "N"},
    {"is before", "<", "N"},
    {"is on or before", "<=", "N"},
    {"greater than", ">", "N"},
    {"greater than or equals", ">=", "N"},
    {"less than", "<", "N"},
    {"less than or equal to", "<=", "N"},
    {"starts with", "LIKE\xAC?%", "N"},
    {"does not start with", "NOT LIKE\xAC?%", "N"},
    {"ends with", "LIKE\xAC%?", "N"},
    {"not ending with", "NOT LIKE\xAC%?", "N"},
    {"contains the string", "LIKE\xAC%?%", "N"},
    {"does not contain the string", "NOT LIKE\xAC%?%", "N"},
    {"has all", "CONTAINS", "N"},
    {"doesn't have all", "DOES NOT CONTAIN", "N"},
    {"has some", "CONTAINS ANY", "N"},
    {"has none", "DOES NOT CONTAIN ANY", "N"},
    {"contains the phrase", "LIKE\xAC%?%", "N"},
    {"does not contain the phrase", "NOT LIKE\xAC%?%", "N"},
};

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
} // namespace

TvuxTestCatalogue::TvuxTestCatalogue() {
    for (const TestEntry& entry : kTests) {
        captions_.Add(entry.caption);
        operators_.Add(entry.op);
        multi_.Add(entry.multi);
    }
}

const TvuxTestCatalogue& TvuxTestCatalogue::Instance() {
    static const TvuxTestCatalogue catalogue;
    return catalogue;
}

namespace TestTemplate {
// Substring matches: "IS NOT NULL" and "<> False" take no value, and IsBetween also holds for "NOT
// BETWEEN".
bool TakesNoValue(std::string_view op) { return Has(op, "NULL") || Has(op, "True") || Has(op, "False"); }
bool IsPattern(std::string_view op) { return Has(op, "?"); }
bool IsWordSearch(std::string_view op) { return Has(op, "CONTAIN"); }
bool IsBetween(std::string_view op) { return Has(op, "BETWEEN"); }
// Exact matches, unlike the other rules.
bool IsList(std::string_view op) { return op == "IN" || op == "NOT IN"; }
} // namespace TestTemplate

namespace TestCaption {
bool OpensBetweenPicker(std::string_view caption) { return Has(caption, "between"); }
bool OpensListPicker(std::string_view caption) { return Has(caption, "list"); }
// Case-sensitive: "is not empty" and "is True" match.
bool TakesNoValue(std::string_view caption) {
    return Has(caption, "empty") || Has(caption, "True") || Has(caption, "False");
}
} // namespace TestCaption

const TStringList& EditorKinds() {
    // Newline-separated, in the order of TvuxEditorKind, since a kind's index here is its enum
    // value.
    static const TStringList kinds("alpha\ninteger\nnumber\ndate\ntime\ntimestamp\nboolean\nlookup\nmemo\npicklist\nspecial");
    return kinds;
}

int EditorKindIndex(std::string_view name) { return EditorKinds().IndexOf(name); }

// Alpha, lookup, memo, picklist, special and any other number fall to VarChar.
AnsiString EditorKindDataType(int kind) {
    switch (kind) {
    case ekInteger: return "INTEGER";
    case ekNumber: return "FLOAT";
    case ekDate: return "DATE";
    case ekTime: return "TIME";
    case ekTimestamp: return "TIMESTAMP";
    case ekBoolean: return "BOOLEAN";
    default: return "VarChar";
    }
}

// Empty positions inside are kept: "a§§b" gives "a", "" and "b". "a§" gives only "a", because the
// empty rest ends the loop.
TStringList EditParamPositions(std::string_view entry) {
    TStringList positions;
    while (!entry.empty()) {
        const size_t mark = entry.find(kSectionSign);
        positions.Add(AnsiString(entry.substr(0, mark)));
        if (mark == std::string_view::npos) break;
        entry.remove_prefix(mark + 1);
    }
    return positions;
}

} // namespace vux
