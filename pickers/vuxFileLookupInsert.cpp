// TvuxFileLookupForm: adding a record to the table looked up.
#include <algorithm>

#include "Convert.h"
#include "DateTime.h"
#include "EngineDatabase.h"
#include "SqlTokens.h"
#include "UserPrompt.h"
#include "vuxEditsSource.h"
#include "vuxFileLookupForm.h"
#include "vuxFileLookupForm_p.h"
#include "vuxFileLookupSql.h"
#include "vuxTickBase.h"

namespace vux {

using namespace lookup;

namespace {

// Each entry column takes one row of this height in the entry panel; the margin pads the panel's
// edges and its button row.
constexpr int kEntryRowHeight = 22;
constexpr int kEntryMargin = 4;

// The schema entry of the looked-up table, reached through the session and database named in the
// settings; FindEntryColumns, DoInsertClick and ReadBackNewRow each fetch it anew instead of
// keeping it.
const TSchemaTable& LookedUpTable(const TLookupEditParams& settings) {
    return LookupTable(TEngineDatabase::Get(settings.SessionName(), settings.DatabaseName()).Connection().Schema(),
                       settings.TableName());
}

// Sets the parameter from an editor's text by the column's type; a text that does not convert
// leaves it null.
void SetEntryParam(TEngineParam& param, TvuxStrType type, const AnsiString& text) {
    // The three holders give the Try conversions somewhere to write; only the one that matches the
    // type is read.
    std::int64_t whole = 0;
    double number = 0;
    TDateTime moment = 0;
    // Cleared first, so that a text that does not convert leaves the parameter null instead of
    // holding an earlier value: an integer column given "12a" binds null.
    param.Clear();
    switch (type) {
    case sgInteger:
        // Numbers, dates and times are trimmed before converting, so " 42 " binds 42; text columns
        // (the default case) bind the text as typed, spaces included.
        if (TryStrToInt64(Trim(text), whole)) param.SetAsInteger(whole);
        break;
    case sgFloat:
    case sgCurrency:
        if (TryStrToFloat(Trim(text), number)) param.SetAsFloat(number);
        break;
    case sgDateTime:
        if (TryStrToDateTime(Trim(text), moment)) param.SetAsDateTime(moment);
        break;
    case sgDate:
        if (TryStrToDate(Trim(text), moment)) param.SetAsDate(moment);
        break;
    case sgTime:
        if (TryStrToTime(Trim(text), moment)) param.SetAsTime(moment);
        break;
    default: param.SetAsString(text); break;
    }
}

} // namespace

// The button stays hidden while the panel is open, and RemoveEntryControls shows it again; the
// entry columns are worked out only on the first call.
void TvuxFileLookupForm::AddNewRecordClick(TObject*) {
    AddNewRecord->Hide();
    if (!insertInquiryMade_) FindEntryColumns();
    BuildEntryPanel();
}

void TvuxFileLookupForm::FindEntryColumns() {
    const TSchemaTable& table = LookedUpTable(settings_);
    entryColumns_.clear();
    // Stores before firstDataColumn_ (the tick column with MultiSelect) are skipped; a store whose
    // caption names no column of the table, or one ColumnTakesEntry refuses, gets no editor.
    for (int column = firstDataColumn_; column < fifTable->DataStores().Count(); ++column) {
        const TSchemaColumn* schemaColumn = table.FindColumn(fifTable->DataStores()[column].Caption());
        if (schemaColumn && ColumnTakesEntry(*schemaColumn)) entryColumns_.push_back(column);
    }
    // Set even when no column qualifies, so the schema is not searched again on the next click.
    insertInquiryMade_ = true;
}

void TvuxFileLookupForm::BuildEntryPanel() {
    // The labels are made first so that the widest caption is known before any editor is placed;
    // the editors start 10 pixels to its right.
    std::vector<TTextPanel*> labels;
    int widest = 0;
    for (std::size_t index = 0; index < entryColumns_.size(); ++index) {
        auto* label = new TTextPanel(Inserting);
        label->SetParent(Inserting);
        // The label drops the caption's first character.
        label->SetCaption(fifTable->DataStores()[entryColumns_[index]].Caption().substr(1));
        widest = std::max(widest, label->CaptionWidth());
        labels.push_back(label);
    }
    // entryEditors_ runs parallel to entryColumns_: editor i belongs to entry column i, which
    // DoInsertClick relies on when it binds V1, V2...
    entryEditors_.clear();
    const int editorLeft = kEntryMargin + widest + 10;
    for (std::size_t index = 0; index < entryColumns_.size(); ++index) {
        const int column = entryColumns_[index];
        // Example: the third entry (index 2) sits at 4 + 2 * 22 = 48 pixels from the panel's top.
        const int top = kEntryMargin + static_cast<int>(index) * kEntryRowHeight;
        labels[index]->SetBounds(kEntryMargin, top, widest, 19);
        TControl* editor = nullptr;
        // Boolean columns get a tick box and every other type a text edit; DoInsertClick tells the
        // two apart by dynamic_cast.
        if (fifTable->StoreType(column) == sgBoolean) editor = new TvuxTickBox(Inserting);
        else editor = new TvuxEdit(Inserting);
        editor->SetParent(Inserting);
        // An editor is as wide as its column in the list, but at least 40 pixels.
        editor->SetBounds(editorLeft, top, std::max(Selections->ColWidths(column), 40), 19);
        editor->SetTabStop(true);
        entryEditors_.push_back(editor);
    }
    // Example: three entry columns give 3 * 22 + 26 + 2 * 4 = 100 pixels, that is the rows, one
    // button row and the two margins.
    const int height = static_cast<int>(entryColumns_.size()) * kEntryRowHeight + kButtonSize + 2 * kEntryMargin;
    Inserting->SetHeight(height);
    // CancelInsert is placed near the form's right edge on the panel's last row, and DoInsert 2
    // pixels to its left.
    CancelInsert->SetBounds(Width() - kButtonSize - 2 * kEntryMargin, height - kButtonSize - kEntryMargin, kButtonSize,
                            kButtonSize);
    DoInsert->SetBounds(CancelInsert->Left() - kButtonSize - 2, CancelInsert->Top(), kButtonSize, kButtonSize);
    // The form grows by the panel, so that the list keeps its rows.
    SetHeight(Height() + height);
    Inserting->Show();
    // Focus goes to the first editor; with no entry columns the panel shows only the two buttons.
    if (!entryEditors_.empty()) entryEditors_.front()->SetFocus();
}

void TvuxFileLookupForm::DoInsertClick(TObject*) {
    // One text per data store, forming the new row of the string table; stores without an editor
    // stay empty unless ReadBackNewRow fills them.
    std::vector<AnsiString> cells(static_cast<std::size_t>(fifTable->DataStores().Count()));
    std::vector<TEngineParam> entered;
    try {
        const TSchemaTable& table = LookedUpTable(settings_);
        std::vector<const TSchemaColumn*> columns;
        // The schema columns in entry order, from which LookupInsertStatement builds the INSERT.
        for (int column : entryColumns_) columns.push_back(table.FindColumn(fifTable->DataStores()[column].Caption()));
        fifQuery->SetSQL(LookupInsertStatement(table, columns));
        fifQuery->Prepare();
        for (std::size_t index = 0; index < entryColumns_.size(); ++index) {
            const int column = entryColumns_[index];
            // Parameters are named by entry order: the first entry column binds V1, the second V2.
            TEngineParam& param = fifQuery->ParamByName("V" + std::to_string(index + 1));
            if (auto* tick = dynamic_cast<TvuxTickBox*>(entryEditors_[index])) {
                param.SetAsBoolean(tick->Checked());
                // The list gets "True" or "False", the texts that TextToBoolean reads when the
                // cell is drawn.
                cells[column] = tick->Checked() ? "True" : "False";
            } else {
                const AnsiString text = static_cast<TvuxEdit*>(entryEditors_[index])->Text();
                SetEntryParam(param, fifTable->StoreType(column), text);
                // A value that did not convert is listed as empty, matching the null that was
                // bound.
                cells[column] = param.IsNull() ? AnsiString() : text;
            }
            // Copies of the bound parameters, kept because ReadBackNewRow gives fifQuery a new
            // statement before NewRowCondition reads the key values.
            entered.push_back(param);
        }
        // Executed inside the try, so an engine error ends here with the entry panel still open
        // and nothing added to the list.
        fifQuery->ExecSQL();
    } catch (const Exception& error) {
        // The entry stays as it was, so that the user can mend it.
        MessageDlg(error.Message(), mtError, {mbOK});
        return;
    }
    // The row is in the table now: it is listed whatever reading it back gives.
    ReadBackNewRow(cells, entered);
    // Makes room in the string table: its row limit is raised to at least five rows above the rows
    // it holds.
    fifTable->SetMaxRows(std::max(fifTable->MaxRows(), fifTable->DataRowCount() + 5));
    // Append and Post create an empty row; its cells are then written at the position the table
    // reports for it.
    fifTable->Append();
    fifTable->Post();
    const int position = fifTable->RecNo();
    for (int store = 0; store < fifTable->DataStores().Count(); ++store)
        fifTable->SetRedirectedCell(store, position, cells[static_cast<std::size_t>(store)]);
    ShowRecordCount();
    // One grid row per listed record plus the title row, and never fewer than two rows.
    Selections->SetRowCount(std::max(fifTable->RecordCount() + 1, 2));
    GoToPosition(position);
    Selections->Invalidate();
    // Closes the panel, shrinks the form back and shows AddNewRecord again.
    RemoveEntryControls();
}

// The new row as the database holds it (numbered keys and defaults included), for the list's
// columns that belong to the table; the others keep what was entered. The row is found by its
// primary key when every key column was entered, else by its row number. A row that cannot be
// read back (a table without row numbers whose key the database made) keeps what was entered.
void TvuxFileLookupForm::ReadBackNewRow(std::vector<AnsiString>& cells, const std::vector<TEngineParam>& entered) {
    try {
        const TSchemaTable& table = LookedUpTable(settings_);
        std::vector<int> listColumns;
        AnsiString names;
        // Only the list's stores that are columns of the table are read back; names holds them as
        // quoted identifiers and listColumns their store indexes in the same order, so result
        // field i goes to store listColumns[i].
        for (int column = firstDataColumn_; column < fifTable->DataStores().Count(); ++column) {
            const TSchemaColumn* schemaColumn = table.FindColumn(fifTable->DataStores()[column].Caption());
            if (!schemaColumn) continue;
            names += (names.empty() ? "" : ",") + SqlIdentifier(schemaColumn->name);
            listColumns.push_back(column);
        }
        // Nothing to read when no listed column belongs to the table.
        if (listColumns.empty()) return;
        std::vector<const TEngineParam*> keyValues;
        const AnsiString condition = NewRowCondition(table, entered, keyValues);
        // Example: a primary key id entered as 7 gives the condition id = :K1, with K1 bound below
        // to the entered 7.
        fifQuery->SetSQLText("SELECT " + names + " FROM " + SqlIdentifier(table.name) + " WHERE " + condition);
        // K1, K2... follow keyValues, which is in the key's column order.
        for (std::size_t index = 0; index < keyValues.size(); ++index)
            fifQuery->ParamByName("K" + std::to_string(index + 1))
                .SetValue(keyValues[index]->Value(), keyValues[index]->DataType());
        fifQuery->Open();
        std::vector<TField*> fields;
        for (int index = 0; index < fifQuery->FieldCount(); ++index) fields.push_back(fifQuery->Fields()[index]);
        // Each record read overwrites the cells; if there is more than one, the last record's
        // texts remain.
        fifQuery->ReadRecordTexts(fields, [&](const std::vector<std::string_view>& texts) {
            for (std::size_t index = 0; index < listColumns.size() && index < texts.size(); ++index)
                cells[static_cast<std::size_t>(listColumns[index])] = AnsiString(texts[index]);
        });
        fifQuery->Close();
    } catch (const Exception&) {
        // Inserted all the same: the list shows what was entered.
        fifQuery->Close();
    }
}

AnsiString TvuxFileLookupForm::NewRowCondition(const TSchemaTable& table, const std::vector<TEngineParam>& entered,
                                               std::vector<const TEngineParam*>& keyValues) const {
    // Cleared first, so that an empty list on return means the row number is used.
    keyValues.clear();
    // The primary key is recognised by its index type text "Primary Key"; a table without one goes
    // straight to the row number.
    const auto key = std::find_if(table.indexes.begin(), table.indexes.end(),
                                  [](const TSchemaIndex& index) { return index.type == "Primary Key"; });
    AnsiString condition;
    if (key != table.indexes.end()) {
        for (const AnsiString& keyColumn : key->columns) {
            const TEngineParam* value = nullptr;
            // Looks for the entered parameter whose entry column's caption matches the key column,
            // ignoring case; a null entry does not count.
            for (std::size_t index = 0; index < entryColumns_.size() && index < entered.size(); ++index)
                if (SameText(fifTable->DataStores()[entryColumns_[index]].Caption(), keyColumn) && !entered[index].IsNull())
                    value = &entered[index];
            // One key column without an entered value drops the whole key: the partial list is
            // cleared and the row number is used instead.
            if (!value) {
                keyValues.clear();
                break;
            }
            keyValues.push_back(value);
            // Example: a key (a, b) with both entered gives a = :K1 AND b = :K2, with the names
            // quoted.
            condition += (condition.empty() ? "" : " AND ") + SqlIdentifier(keyColumn) + " = :K" +
                         std::to_string(keyValues.size());
        }
    }
    // Falls back to the row whose row number the engine reports as the last one inserted on the
    // connection.
    return keyValues.empty() ? AnsiString("rowid = last_insert_rowid()") : condition;
}

void TvuxFileLookupForm::CancelInsertClick(TObject*) { RemoveEntryControls(); }

// Every child of the panel except the two buttons is deleted, labels and editors alike; the
// children are collected before deleting, so the walk over Inserting's controls does not run while
// they are removed.
void TvuxFileLookupForm::RemoveEntryControls() {
    std::vector<TControl*> doomed;
    for (int index = 0; index < Inserting->ControlCount(); ++index) {
        TControl* control = Inserting->Controls(index);
        if (control != DoInsert && control != CancelInsert) doomed.push_back(control);
    }
    for (TControl* control : doomed) delete control;
    entryEditors_.clear();
    // The height is taken back only when the panel was shown, so a cancel with no open panel does
    // not shrink the form.
    if (Inserting->Visible()) SetHeight(Height() - Inserting->Height());
    Inserting->Hide();
    AddNewRecord->Show();
}

} // namespace vux
