#include "vuxEUQGTables.h"

#include "vuxEUQGFile.h"

namespace vux {

namespace {
struct ColumnSpec {
    const char* name;
    TvuxStrType type;
    int size;
};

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

const char* const kSections[kEUQGTableCount] = {"WHERE", "SELECT", "ORDER", "GROUP"};

AnsiString Cell(const TvuxStrTable& table, int column, int position) { return table.GetRedirectedCell(column, position); }
bool Flag(const TvuxStrTable& table, int column, int position) { return StrictBoolean(Cell(table, column, position)); }
} // namespace

void CreateGeneratorColumns(TvuxStrTable& table, TvuxEUQGTable kind) {
    for (const ColumnSpec& column : ColumnsOf(kind)) table.AddDataStore(column.name, column.type, column.size);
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

TStringList BuildSpecification(const TvuxEUQGTables& tables, bool sqlSections) {
    TStringList plain;
    const int sections = sqlSections ? kEUQGTableCount : 1;
    for (int kind = 0; kind < sections; ++kind) {
        TStringList lines;
        tables[kind]->SaveToStrings(lines);
        SpecFile::AddSection(plain, kSections[kind], lines);
    }
    return plain;
}

void LoadSpecification(const TvuxEUQGTables& tables, const TStringList& fileLines, bool sqlSections) {
    for (TvuxStrTable* table : tables) {
        table->Cancel();
        table->EmptyTable();
    }
    const TStringList plain = SpecFile::Decode(fileLines);
    const int sections = sqlSections ? kEUQGTableCount : 1;
    for (int kind = 0; kind < sections; ++kind) {
        const TStringList lines = SpecFile::Section(plain, kSections[kind]);
        if (lines.Count() > 0) tables[kind]->LoadFromStrings(&lines);
    }
}

} // namespace vux
