/*
 * Sets up and reads the generator's four string tables and moves them to and from specification
 * text. ColumnsOf fixes each table's columns, and ReadGeneratorRows reads them back by the same
 * positions into plain row structures. Saving goes table by table into sections joined under their
 * tags. StoredSpecification also encodes that text, decodes and loads it into copies with the same
 * columns, and returns it only when FirstUnreadableCell finds no cell that came back different.
 */
#include "vuxEUQGTables.h"

#include <algorithm>
#include <optional>
#include <span>

#include "vuxEUQGFile.h"

namespace vux {

namespace {
struct ColumnSpec {
    const char* name;
    TvuxStrType type;
    int size;
};

// The criteria list must stay in the order of TvuxCriteriaColumn, and select and sort keep the
// field first, because rows are read by column position. Any kind other than the first three gets
// the group columns.
const std::vector<ColumnSpec>& ColumnsOf(TvuxEUQGTable kind) {
    static const std::vector<ColumnSpec> criteria = {
        {"_lb", sgString, 1},       {"_Not", sgString, 3},         {"_Field", sgString, 100},
        {"_Test", sgString, 30},    {"_UICriteria", sgMemo, 0},    {"_rb", sgString, 1},
        {"_Link", sgString, 3},     {"_Case", sgBoolean, 0},       {"_RealCriteria", sgMemo, 0},
        {"_DataType", sgString, 30}, {"_Collation", sgString, 40}, {"_FTI", sgBoolean, 0}};
    static const std::vector<ColumnSpec> select = {{"_Field", sgString, 40}, {"_AS", sgString, 40}};
    static const std::vector<ColumnSpec> sort = {{"_Field", sgString, 40}, {"_Dir", sgBoolean, 0}};
    static const std::vector<ColumnSpec> group = {{"_Field", sgString, 40}};
    switch (kind) {
    case tkCriteria: return criteria;
    case tkSelect: return select;
    case tkSort: return sort;
    default: return group;
    }
}

AnsiString Cell(const TvuxStrTable& table, int column, int position) { return table.GetRedirectedCell(column, position); }
bool Flag(const TvuxStrTable& table, int column, int position) { return StrictBoolean(Cell(table, column, position)); }
} // namespace

void CreateGeneratorColumns(TvuxStrTable& table, TvuxEUQGTable kind) {
    for (const ColumnSpec& column : ColumnsOf(kind)) table.AddDataStore(column.name, column.type, column.size);
    // Runs over every field definition the table has once the stores are added.
    for (int index = 0; index < table.FieldDefs().Count(); ++index) table.FieldDefs()[index].CreateField();
}

void ResetToBlankRow(TvuxStrTable& table) {
    table.EmptyTable();
    table.DataStores()[0].Data().Add("");
    table.Reindex();
}

bool IsBlankRecord(const TvuxStrTable& table, int position) {
    for (int store = 0; store < table.DataStores().Count(); ++store)
        if (table.StoreType(store) != sgBoolean && !table.GetRedirectedCell(store, position).empty()) return false;
    return true;
}

TvuxEUQGRows ReadGeneratorRows(const TvuxEUQGTables& tables) {
    TvuxEUQGRows rows;
    const TvuxStrTable& criteria = *tables[tkCriteria];
    // Every record is read, blank ones included.
    for (int p = 0; p < criteria.RecordCount(); ++p) {
        TvuxCriteriaRow row;
        row.lb = Cell(criteria, ccLb, p);
        row.Not = Cell(criteria, ccNot, p);
        row.Field = Cell(criteria, ccField, p);
        row.Test = Cell(criteria, ccTest, p);
        row.UICriteria = Cell(criteria, ccUICriteria, p);
        row.rb = Cell(criteria, ccRb, p);
        row.Link = Cell(criteria, ccLink, p);
        row.Case = Flag(criteria, ccCase, p);
        row.RealCriteria = Cell(criteria, ccRealCriteria, p);
        row.DataType = Cell(criteria, ccDataType, p);
        row.Collation = Cell(criteria, ccCollation, p);
        row.FTI = Flag(criteria, ccFTI, p);
        rows.criteria.push_back(std::move(row));
    }
    for (int p = 0; p < tables[tkSelect]->RecordCount(); ++p)
        rows.select.push_back({Cell(*tables[tkSelect], 0, p), Cell(*tables[tkSelect], 1, p)});
    for (int p = 0; p < tables[tkSort]->RecordCount(); ++p)
        rows.sort.push_back({Cell(*tables[tkSort], 0, p), Flag(*tables[tkSort], 1, p)});
    for (int p = 0; p < tables[tkGroup]->RecordCount(); ++p) rows.group.push_back({Cell(*tables[tkGroup], 0, p)});
    return rows;
}

namespace {
using TSectionLines = std::array<TStringList, kEUQGTableCount>;

// Without sqlSections only the first table, criteria, takes part.
int SectionCount(bool sqlSections) { return sqlSections ? kEUQGTableCount : 1; }

TSectionLines SaveSections(const TvuxEUQGTables& tables, bool sqlSections) {
    TSectionLines sections;
    // Sections past the count stay empty lists.
    for (int kind = 0; kind < SectionCount(sqlSections); ++kind) tables[kind]->SaveToStrings(sections[kind]);
    return sections;
}

TStringList JoinSections(const TSectionLines& sections, bool sqlSections) {
    TStringList plain;
    for (int kind = 0; kind < SectionCount(sqlSections); ++kind) SpecFile::AddSection(plain, kEUQGSections[kind], sections[kind]);
    return plain;
}

// A cell's table kind, store index and 0-based data row.
struct TCellPlace {
    int kind, store, dataRow;
};

// The first cell, in file order, that a specification would not read back as it stands.
// A value that reads as a column header, or as a section tag when the sections moved, misplaces
// what follows it (a "{_Field}" among the titles sends the next lines to another column, a
// "<SELECT>" among the criteria makes the SELECT section start there), so such a value is
// looked for first and named. Otherwise everything before the cell at fault reads back
// unchanged, and comparing store by store and row by row finds it.
std::optional<TCellPlace> FirstUnreadableCell(const TvuxEUQGTables& tables, const TvuxEUQGTables& readBack,
                                              const TSectionLines& written, std::string_view decoded, bool sqlSections) {
    // The sections moved when any section cut from the decoded text differs from what its table
    // wrote. That happens when a cell's content changed where a section starts or ends.
    const int sections = SectionCount(sqlSections);
    bool sectionsMoved = false;
    for (int kind = 0; kind < sections; ++kind)
        sectionsMoved = sectionsMoved || SpecFile::Section(decoded, kEUQGSections[kind]) != written[kind].Text();
    // Pass 0 looks only for misplacing values and pass 1 for the first cell that differs, so a
    // misplacing value is named even when cells before it differ.
    for (int pass = 0; pass < 2; ++pass)
        for (int kind = 0; kind < sections; ++kind) {
            const TvuxStrTable& table = *tables[kind];
            // The larger row count, so rows that only the read-back copy gained are also visited.
            const int rows = std::max(table.DataRowCount(), readBack[kind]->DataRowCount());
            for (int store = 0; store < table.DataStores().Count(); ++store)
                for (int dataRow = 0; dataRow < rows; ++dataRow) {
                    const std::string_view cell = table.CellView(store, dataRow);
                    const bool misplaces =
                        table.IsHeaderLine(cell) ||
                        (sectionsMoved && SpecFile::IsSectionTag(cell, std::span(kEUQGSections, sections)));
                    const bool fault = pass == 0 ? misplaces : cell != readBack[kind]->CellView(store, dataRow);
                    if (fault) return TCellPlace{kind, store, dataRow};
                }
        }
    return std::nullopt;
}

// Indexed by table kind, for the error message.
const char* const kGridNames[kEUQGTableCount] = {"criteria", "select", "sort", "grouping"};
} // namespace

TStringList BuildSpecification(const TvuxEUQGTables& tables, bool sqlSections) {
    return JoinSections(SaveSections(tables, sqlSections), sqlSections);
}

TStringList StoredSpecification(const TvuxEUQGTables& tables, bool sqlSections) {
    const TSectionLines written = SaveSections(tables, sqlSections);
    TStringList stored = SpecFile::Encode(JoinSections(written, sqlSections));

    // Read the stored form back as loading does, into tables with the same columns. They take
    // every line, so that a value whose line breaks add rows is found below by the comparison
    // rather than refused by the row limit.
    const AnsiString decoded = SpecFile::Decode(stored.Text());
    // Carriage returns and line feeds are counted separately, so this is at least the number of
    // line breaks. A text with 10 such characters lets each copy take 11 rows, or its own MaxRows
    // if that is more.
    const auto lineCount = static_cast<int>(std::count_if(decoded.begin(), decoded.end(), [](char c) { return c == '\r' || c == '\n'; }));
    // The copies live only in this call, and readBack points at them. All four are built even
    // without sqlSections.
    std::array<TvuxStrTable, kEUQGTableCount> copies;
    TvuxEUQGTables readBack;
    for (int kind = 0; kind < kEUQGTableCount; ++kind) {
        const TvuxStrDataStores& stores = tables[kind]->DataStores();
        for (int store = 0; store < stores.Count(); ++store)
            copies[kind].AddDataStore(stores[store].Caption(), stores[store].SGType(), stores[store].Size());
        copies[kind].SetMaxRows(std::max(tables[kind]->MaxRows(), lineCount + 1));
        readBack[kind] = &copies[kind];
    }
    LoadSpecification(readBack, decoded, sqlSections);
    // The row in the message is 1-based.
    if (const auto place = FirstUnreadableCell(tables, readBack, written, decoded, sqlSections))
        throw Exception("The file was not saved: the value in row " + std::to_string(place->dataRow + 1) +
                        ", column " + tables[place->kind]->DataStores()[place->store].Caption() + " of the " +
                        kGridNames[place->kind] +
                        " grid would not load back as it is (it holds a line break, or reads as a column header "
                        "such as \"{_Test}\" or a section tag such as \"</WHERE>\")");
    return stored;
}

bool LoadSpecification(const TvuxEUQGTables& tables, std::string_view plain, bool sqlSections) {
    if (!SpecFile::HasSection(plain, kEUQGSections[tkCriteria])) return false;
    std::array<std::string_view, kEUQGTableCount> sections;
    // Every section's row limit is checked before any table is emptied, so a refusal leaves all
    // tables as they were.
    for (int kind = 0; kind < SectionCount(sqlSections); ++kind) {
        sections[kind] = SpecFile::Section(plain, kEUQGSections[kind]);
        tables[kind]->CheckRowLimit(sections[kind]);
    }
    // All four tables are cancelled and emptied. Without sqlSections that includes the tables
    // whose sections are not loaded, so they end with no rows.
    for (TvuxStrTable* table : tables) {
        table->Cancel();
        table->EmptyTable();
    }
    for (int kind = 0; kind < SectionCount(sqlSections); ++kind)
        if (!sections[kind].empty()) tables[kind]->LoadFromText(sections[kind]);
    return true;
}

} // namespace vux
