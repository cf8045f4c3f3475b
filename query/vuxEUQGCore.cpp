/*
 * Owns the generator's four string tables (criteria, select, sort and group), each with a data
 * source for the grids, and holds the rules that keep their rows consistent when a field, test,
 * value or title is chosen. Every post and delete goes through NoteChange, which adds an undo
 * snapshot only while batch_ is zero; commands, type changes, undo and redo and file loads run
 * under a TChangeBatch. Production, saving and undo all post pending edits first, so the rows they
 * read include the cell being edited. Column information and primary keys are read through Runner,
 * which uses the shared query_.
 */
#include "vuxEUQGCore.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "FilePath.h"
#include "SafeSave.h"
#include "UserPrompt.h"
#include "vuxEUQGFile.h"
#include "vuxEUQGProduce.h"
#include "vuxEUQGTests.h"

namespace vux {

// CRLF is replaced before the lone CR and LF, so each pair becomes a single section sign:
// "a\r\nb\nc" becomes "a§b§c".
AnsiString LinesToSections(const AnsiString& text) {
    const AnsiString section(1, kSectionSign);
    return StringReplace(StringReplace(StringReplace(text, "\r\n", section), "\r", section), "\n", section);
}

// Each table gets its columns, one blank row, hooks on post and delete and its own data source.
// After a post, the undo snapshot is taken before onSpecChange_ is raised.
TvuxEUQGCore::TvuxEUQGCore(TComponent* owner) : TComponent(owner), query_(std::make_unique<TEngineQuery>()) {
    for (int kind = 0; kind < kEUQGTableCount; ++kind) {
        tables_[kind] = std::make_unique<TvuxStrTable>();
        TvuxStrTable& table = *tables_[kind];
        CreateGeneratorColumns(table, static_cast<TvuxEUQGTable>(kind));
        ResetToBlankRow(table);
        table.SetAfterPost([this](TDataSet* dataSet) {
            NoteChange();
            if (onSpecChange_) onSpecChange_(dataSet);
        });
        table.SetAfterDelete([this](TDataSet*) { NoteChange(); });
        sources_[kind] = std::make_unique<TDataSource>();
        sources_[kind]->SetDataSet(&table);
    }
    // A select row posted without a title is titled by its field.
    tables_[tkSelect]->SetBeforePost([this](TDataSet*) {
        if (Text(tkSelect, "_AS").empty()) SetText(tkSelect, "_AS", Text(tkSelect, "_Field"));
    });
    // This runs after all tables are built, so the first undo state is the four blank tables.
    ResetHistory();
}

// This undoes the FreeNotification that SetDefinitions registers.
TvuxEUQGCore::~TvuxEUQGCore() {
    if (defs_) RemoveFreeNotification(defs_);
}

// This clears defs_ when the definitions component goes away, so no later call uses a freed
// pointer.
void TvuxEUQGCore::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == defs_) defs_ = nullptr;
}

TvuxEUQGTables TvuxEUQGCore::TablePointers() const {
    return {tables_[0].get(), tables_[1].get(), tables_[2].get(), tables_[3].get()};
}

// leavingSql is read before type_ changes. The three SQL tables are emptied only when moving from
// SQL mode to another type.
void TvuxEUQGCore::SeteuqgType(TvuxEUQGType type) {
    if (type == type_) return;
    const bool leavingSql = type_ == euqgSQL;
    const TChangeBatch batch(*this);
    type_ = type;
    if (leavingSql)
        for (TvuxEUQGTable kind : {tkSelect, tkSort, tkGroup}) tables_[kind]->EmptyTable();
}

// Cancel drops a pending edit before the reset. The history restarts, so undo cannot bring back
// rows made under the old definitions. A null argument still resets the tables but wires no
// session or database.
void TvuxEUQGCore::SetDefinitions(TvuxEUQGDefs* defs) {
    if (defs == defs_) return;
    if (defs_) RemoveFreeNotification(defs_);
    defs_ = defs;
    for (auto& table : tables_) {
        table->Cancel();
        ResetToBlankRow(*table);
    }
    ResetHistory();
    if (!defs_) return;
    FreeNotification(defs_);
    query_->SetSessionName(defs_->SessionName());
    query_->SetDatabaseName(defs_->DatabaseName());
}

int TvuxEUQGCore::FindField(std::string_view caption) const { return FindRowField(defs_, type_, caption); }

// --- Rows -------------------------------------------------------------------------------------

void TvuxEUQGCore::EditCurrent(TvuxEUQGTable kind) {
    // This calls Edit only outside an edit state, so a row being inserted stays an insert.
    if (!IsEditState(tables_[kind]->State())) tables_[kind]->Edit();
}

void TvuxEUQGCore::SetText(TvuxEUQGTable kind, const char* column, const AnsiString& text) {
    tables_[kind]->FieldByName(column)->SetAsString(text);
}

AnsiString TvuxEUQGCore::Text(TvuxEUQGTable kind, const char* column) {
    return tables_[kind]->FieldByName(column)->AsString();
}

// The closure captures this and reuses query_, closing it before and after the run. Each row holds
// the fields as strings in field order. It must not be called after the core is gone.
TvuxRunInquiry TvuxEUQGCore::Runner() {
    return [this](const TStringList& statement) {
        std::vector<std::vector<AnsiString>> rows;
        query_->Close();
        query_->SetSQL(statement);
        query_->Open();
        for (query_->First(); !query_->Eof(); query_->Next()) {
            std::vector<AnsiString> row;
            for (int field = 0; field < query_->FieldCount(); ++field) row.push_back(query_->Fields()[field]->AsString());
            rows.push_back(std::move(row));
        }
        query_->Close();
        return rows;
    };
}

// Writes the column information of the caption's field into the current criteria row.
void TvuxEUQGCore::InquireCurrentRow(const AnsiString& caption) {
    EditCurrent(tkCriteria);
    // These are the values used without definitions: VarChar, no collation, no full-text index,
    // and case-insensitive.
    TvuxColumnInfo info{"VarChar", "", false, true};
    if (defs_) info = InquireColumn(*defs_, FindField(caption), Runner());
    TvuxStrTable& criteria = *tables_[tkCriteria];
    SetText(tkCriteria, "_DataType", info.DataType);
    SetText(tkCriteria, "_Collation", info.Collation);
    criteria.FieldByName("_FTI")->SetAsBoolean(info.FTI);
    criteria.FieldByName("_Case")->SetAsBoolean(info.Case);
}

// A caption chosen under a table line of a two-level pick list regains its " (table)" suffix.
AnsiString TvuxEUQGCore::WithTableName(const AnsiString& caption, const AnsiString& table) const {
    // With addRemoveTableName_ on, the caption "Name" and the table "CUSTOMER" give "Name
    // (customer)". An empty table name leaves the caption as it is.
    return addRemoveTableName_ && !table.empty() ? caption + " (" + LowerCase(table) + ")" : caption;
}

void TvuxEUQGCore::ChooseField(const AnsiString& caption, const AnsiString& table) {
    EditCurrent(tkCriteria);
    const AnsiString chosen = WithTableName(caption, table);
    SetText(tkCriteria, "_Field", chosen);
    // The test, value and column information depend on the field, so they are cleared before the
    // new field is inquired.
    for (const char* column : {"_Test", "_UICriteria", "_Case", "_RealCriteria", "_DataType", "_Collation", "_FTI"})
        tables_[tkCriteria]->FieldByName(column)->Clear();
    InquireCurrentRow(chosen);
}

void TvuxEUQGCore::ChooseTest(const AnsiString& caption) {
    EditCurrent(tkCriteria);
    SetText(tkCriteria, "_Test", caption);
    tables_[tkCriteria]->FieldByName("_UICriteria")->Clear();
    tables_[tkCriteria]->FieldByName("_RealCriteria")->Clear();
}

void TvuxEUQGCore::ReceiveLookupValue(const AnsiString& keys, const AnsiString& display) {
    EditCurrent(tkCriteria);
    SetText(tkCriteria, "_RealCriteria", keys);
    SetText(tkCriteria, "_UICriteria", LinesToSections(display));
}

void TvuxEUQGCore::ChooseSelectField(const AnsiString& caption, const AnsiString& table) {
    EditCurrent(tkSelect);
    const AnsiString chosen = WithTableName(caption, table);
    SetText(tkSelect, "_Field", chosen);
    // The title is the caption up to its first '(' with spaces trimmed, so "Name (customer)"
    // becomes "Name". Without a '(', find returns npos and the whole caption is kept.
    SetText(tkSelect, "_AS", Trim(chosen.substr(0, chosen.find('('))));
}

void TvuxEUQGCore::ChooseTitle(TvuxEUQGTable kind, const AnsiString& title, const AnsiString& table) {
    EditCurrent(kind);
    SetText(kind, "_Field", WithTableName(title, table));
}

// Only _Case on a text column under a word-search test is read-only. As a side effect, such a
// row's _Case is set to true if it was not.
bool TvuxEUQGCore::CriteriaColumnReadOnly(const AnsiString& column) {
    if (column != "_Case" || !IsTextDataType(Text(tkCriteria, "_DataType"))) return false;
    const TvuxTestCatalogue& catalogue = TvuxTestCatalogue::Instance();
    const int test = catalogue.IndexOf(Text(tkCriteria, "_Test"));
    if (test < 0 || !TestTemplate::IsWordSearch(catalogue.Operator(test))) return false;
    // A word search always compares without regard to case.
    if (!tables_[tkCriteria]->FieldByName("_Case")->AsBoolean()) {
        EditCurrent(tkCriteria);
        tables_[tkCriteria]->FieldByName("_Case")->SetAsBoolean(true);
    }
    return true;
}

// On refusal the user sees a notice and the caller gets false.
bool TvuxEUQGCore::CanEditTestOrCriteria() {
    if (!defs_ || Text(tkCriteria, "_Field").empty()) {
        ShowNotifier("A field must be defined before the test or criteria are specified.", 0, 4);
        return false;
    }
    if (FindField(Text(tkCriteria, "_Field")) < 0) {
        ShowNotifier("Unable to find the field specified in this row.", 0, 4);
        return false;
    }
    return true;
}

// --- Commands ---------------------------------------------------------------------------------

void TvuxEUQGCore::PostPendingEdits() {
    for (auto& table : tables_) table->CheckBrowseMode();
}

void TvuxEUQGCore::RunCommand(int command) {
    // Undo and redo go straight to Step, which opens its own batch and does not use current_.
    if (command == cmdUndo || command == cmdRedo) {
        Step(command == cmdUndo);
        return;
    }
    // The batch covers every post and delete the command makes.
    const TChangeBatch batch(*this);
    TvuxStrTable& table = *tables_[current_];
    switch (command) {
    case cmdAddRow: AddRow(); break;
    case cmdDeleteRow:
        // A delete on an empty table is skipped.
        if (table.RecordCount() > 0) table.Delete();
        break;
    case cmdClearGrid: table.EmptyTable(); break;
    case cmdRemoveBlankRows: RemoveBlankRows(); break;
    case cmdClearAll:
        for (auto& each : tables_) {
            each->Cancel();
            ResetToBlankRow(*each);
        }
        break;
    case cmdRefresh: RefreshColumnInfo(); break;
    default: break;
    }
}

// A blank row after the current one; a new criteria row is case-insensitive and a new sort row
// ascending from the start.
void TvuxEUQGCore::AddRow() {
    TvuxStrTable& table = *tables_[current_];
    table.InsertBlankRow(true);
    // A new criteria row gets _Case and a new sort row gets _Dir. Select and group rows stay fully
    // blank.
    const char* flag = current_ == tkCriteria ? "_Case" : current_ == tkSort ? "_Dir" : nullptr;
    if (!flag) return;
    table.Edit(); // on an empty table this starts a new row
    table.FieldByName(flag)->SetAsBoolean(true);
    table.Post();
}

void TvuxEUQGCore::RemoveBlankRows() {
    PostPendingEdits();
    for (auto& table : tables_)
        for (int position = table->RecordCount() - 1; position >= 0; --position)
            if (IsBlankRecord(*table, position)) {
                table->SetRecNo(position);
                table->Delete();
            }
}

void TvuxEUQGCore::RefreshColumnInfo() {
    PostPendingEdits();
    TvuxStrTable& criteria = *tables_[tkCriteria];
    // The current record is saved here and restored after the loop moves through every row.
    const int current = criteria.RecNo();
    for (int position = 0; position < criteria.RecordCount(); ++position) {
        // The field is read by position, and rows with an empty field are skipped without being
        // visited.
        const AnsiString field = criteria.GetRedirectedCell(ccField, position);
        if (field.empty()) continue;
        criteria.SetRecNo(position);
        InquireCurrentRow(field);
        criteria.Post();
    }
    criteria.SetRecNo(current);
}

// --- Production -------------------------------------------------------------------------------

TvuxEUQGRows TvuxEUQGCore::Rows() const { return ReadGeneratorRows(TablePointers()); }

AnsiString TvuxEUQGCore::GetFilterText() {
    PostPendingEdits();
    std::vector<AnsiString> reasons;
    // Any reasons are shown to the user, but the produced text is still returned.
    const AnsiString text = TvuxEUQGProducer(defs_, type_).FilterText(Rows().criteria, reasons);
    if (!reasons.empty()) ShowMessage(TvuxEUQGProducer::FilterRefusal(reasons));
    return text;
}

AnsiString TvuxEUQGCore::GetSQLText(int part) {
    PostPendingEdits();
    // In filter mode no statement is produced, and the caller gets an empty text.
    if (type_ == euqgFilter) {
        ShowNotifier("This query generator is set up to produce a filter", 1, 4);
        return "";
    }
    const AnsiString target = defs_ ? defs_->Target() : "";
    const TvuxSQLParts parts =
        TvuxEUQGProducer(defs_, type_).SQLText(Rows(), [&] { return InquirePrimaryKey(target, Runner()); });
    return parts.Part(part);
}

// --- Specification files ----------------------------------------------------------------------

void TvuxEUQGCore::SaveToFile(const AnsiString& path) {
    PostPendingEdits();
    SaveFileSafely(path, StoredSpecification(TablePointers(), SqlSections()).Text());
}

// --- Undo and redo ----------------------------------------------------------------------------

void TvuxEUQGCore::NoteChange() {
    // Changes made while batch_ is non-zero add no snapshot of their own.
    if (batch_ == 0) history_.Record(TakeSnapshot(TablePointers()));
}

void TvuxEUQGCore::ResetHistory() { history_.Reset(TakeSnapshot(TablePointers())); }

bool TvuxEUQGCore::Undo() { return Step(true); }
bool TvuxEUQGCore::Redo() { return Step(false); }

bool TvuxEUQGCore::Step(bool back) {
    PostPendingEdits();
    // A null state means there is nothing left to undo or redo, so the rows stay as they are.
    const TvuxEUQGSnapshot* state = back ? history_.Undo() : history_.Redo();
    if (!state) return false;
    const TChangeBatch batch(*this);
    RestoreSnapshot(TablePointers(), *state);
    return true;
}

// --- Specification files ----------------------------------------------------------------------

void TvuxEUQGCore::LoadFromFile(const AnsiString& path) {
    std::error_code error;
    // A path that does not exist returns quietly and leaves the rows as they were.
    if (!std::filesystem::exists(FileSystemPath(path), error)) return;
    LoadPlainText(SpecFile::ReadPlainText(path, kMaxFileSize), path);
}

void TvuxEUQGCore::LoadPlainText(std::string_view plain, const AnsiString& path) {
    const TChangeBatch batch(*this);
    // A text that is not a specification throws EFileError naming the path.
    if (!LoadSpecification(TablePointers(), plain, SqlSections()))
        throw EFileError("\"" + path + "\" is not a specification file");
}

} // namespace vux
