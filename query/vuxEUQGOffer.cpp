/*
 * Builds the pick lists the generator's cells offer from the field definitions: fields filtered by
 * a permission letter and grouped by table, a field's tests, and select titles. Each function
 * reads defs and returns a fresh list.
 */
#include "vuxEUQGOffer.h"

#include "vuxEUQGProduce.h"

namespace vux {

namespace {
bool HasLetter(const TStringList& permissions, int field, char letter) {
    return EntryOf(permissions, field).find(letter) != AnsiString::npos;
}

// caption without its first " (table)" in any case.
AnsiString WithoutTableName(const AnsiString& caption, const AnsiString& table) {
    const AnsiString suffix = " (" + LowerCase(table) + ")";
    const size_t at = LowerCase(caption).find(LowerCase(suffix));
    // E.g. "Name (ORDERS)" with table "Orders" gives "Name".
    return at == AnsiString::npos ? caption : caption.substr(0, at) + caption.substr(at + suffix.size());
}
} // namespace

TStringList OfferedFields(const TvuxEUQGDefs& defs, TvuxEUQGType type, bool removeTableName, char letter) {
    const TFieldData& fields = defs.FieldList();
    const bool targetOnly = type == euqgFilter && letter == 'W';
    TStringList entries;
    for (int field = 0; field < fields.Count(); ++field) {
        if (!HasLetter(fields.Permissions(), field, letter)) continue;
        const AnsiString& tac = fields.TAC()[field];
        const AnsiString table = TacTable(tac);
        if (targetOnly && !(SameText(table, defs.Target()) && tac.find("$Virtual") == AnsiString::npos)) {
            // Before any target field is taken, non-target fields are skipped; once one is taken,
            // the first non-target field ends the scan.
            if (!entries.Empty()) break;
            continue;
        }
        const AnsiString caption = EntryOf(fields.Caption(), field);
        entries.Add(table + "\\" + (removeTableName && !table.empty() ? WithoutTableName(caption, table) : caption));
    }
    // Sorting on "table\caption" puts each table's fields together, which the grouping loop below
    // relies on.
    entries.Sort();

    TStringList offered;
    int tables = 0;
    AnsiString previous;
    for (int i = 0; i < entries.Count(); ++i) {
        const size_t slash = entries[i].find('\\');
        const AnsiString table = entries[i].substr(0, slash);
        if (i == 0 || table != previous) {
            offered.Add(table);
            ++tables;
            previous = table;
        }
        offered.Add(kNotSign + entries[i].substr(slash + 1));
    }
    // E.g. "Orders", "¬Date", "¬Total" becomes "Date", "Total": the table line goes and substr(1)
    // strips the first character, the sign.
    if (tables == 1) {
        offered.Delete(0);
        for (int i = 0; i < offered.Count(); ++i) offered.Put(i, offered[i].substr(1));
    }
    return offered;
}

TStringList OfferedTests(const TvuxEUQGDefs& defs, int field) {
    // Each ";" in the Tests entry starts a new line of the list.
    return TStringList(StringReplace(EntryOf(defs.FieldList().Tests(), field), ";", "\n"));
}

TStringList OfferedTitles(const TvuxEUQGDefs& defs, TvuxEUQGType type, const std::vector<TvuxSelectRow>& select,
                          char letter) {
    TStringList titles;
    for (const TvuxSelectRow& row : select) {
        const int field = FindRowField(&defs, type, row.Field);
        // A row whose field cannot be found, an index below 0, is skipped.
        if (field >= 0 && HasLetter(defs.FieldList().Permissions(), field, letter) && !row.AS.empty())
            titles.Add(row.AS);
    }
    return titles;
}

} // namespace vux
