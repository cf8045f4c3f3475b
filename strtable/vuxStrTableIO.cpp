// TvuxStrTable: the standard and delimited text formats, and filling the table from a query.

#include <algorithm>
#include <cmath>

#include "vuxStrFieldValues.h"
#include "vuxStrTable.h"

namespace vux {

void TvuxStrTable::CleanStores() {
    for (int store = 0; store < stores_.Count(); ++store) {
        TvuxStrColumn& cells = stores_[store].Data();
        for (int entry = cells.Count() - 1; entry >= 1 && cells.View(entry).empty(); --entry) cells.Delete(entry);
    }
}

bool TvuxStrTable::SaveToStrings(TStringList& lines) {
    if (ioFormat_ != lsStandard && ioFormat_ != lsDelimited) return false;
    try {
        if (ioFormat_ == lsStandard && cleanOnStandardSave_) CleanStores();
        lines.Clear();
        if (DataRowCount() == 0) return false;
        lines.Reserve(ioFormat_ == lsStandard ? stores_.Count() * (DataRowCount() + 1) : DataRowCount());
        if (ioFormat_ == lsStandard) SaveStandard(lines);
        else SaveDelimited(lines);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void TvuxStrTable::SaveStandard(TStringList& lines) const {
    for (int store = 0; store < stores_.Count(); ++store) {
        lines.Add(delimiters_.FieldNameStart() + stores_[store].Caption() + delimiters_.FieldNameEnd());
        const TvuxStrColumn& cells = stores_[store].Data();
        for (int entry = 0; entry < cells.Count(); ++entry) lines.Add(AnsiString(cells.View(entry)));
    }
}

void TvuxStrTable::SaveDelimited(TStringList& lines) const {
    const int rows = DataRowCount();
    AnsiString line;
    for (int dataRow = 0; dataRow < rows; ++dataRow) {
        line.clear();
        for (int store = 0; store < stores_.Count(); ++store) {
            if (store > 0) line += delimiters_.RecordMark();
            line += CellView(store, dataRow);
        }
        lines.Add(line);
    }
}

namespace {
TvuxLineSource LinesOf(const TStringList& lines) {
    return [&lines](const TvuxLineVisitor& visit) {
        for (int index = 0; index < lines.Count(); ++index) visit(lines[index]);
    };
}

TvuxLineSource LinesOf(std::string_view text) {
    return [text](const TvuxLineVisitor& visit) { ForEachLine(text, visit); };
}

std::string_view FirstLine(const TvuxLineSource& lines, int& count) {
    std::string_view first;
    count = 0;
    lines([&](std::string_view line) {
        if (count++ == 0) first = line;
    });
    return first;
}
} // namespace

// The rows a load would fill: in the standard format the most cells any store would receive, in
// the delimited format one row per line.
int TvuxStrTable::RowsToLoad(const TvuxLineSource& lines) const {
    if (ioFormat_ == lsDelimited) {
        int count = 0;
        const std::string_view first = FirstLine(lines, count);
        return first.find(delimiters_.RecordMark()) == std::string_view::npos ? 0 : count;
    }
    std::vector<int> cells(static_cast<size_t>(stores_.Count()), 0);
    int store = -1;
    lines([&](std::string_view line) {
        if (IsHeaderLine(line)) store = StoreIndexOf(HeaderCaption(line));
        else if (store >= 0) ++cells[static_cast<size_t>(store)];
    });
    return cells.empty() ? 0 : *std::max_element(cells.begin(), cells.end());
}

void TvuxStrTable::CheckRowLimit(const TvuxLineSource& lines) const {
    if (ioFormat_ != lsStandard && ioFormat_ != lsDelimited) return;
    const int rows = RowsToLoad(lines);
    if (rows > maxRows_)
        RaiseTableError("Cannot load " + std::to_string(rows) + " rows into a table of at most " +
                        std::to_string(maxRows_) + " rows (MaxRows)");
}

void TvuxStrTable::CheckRowLimit(const TStringList& lines) const { CheckRowLimit(LinesOf(lines)); }
void TvuxStrTable::CheckRowLimit(std::string_view text) const { CheckRowLimit(LinesOf(text)); }

bool TvuxStrTable::IsHeaderLine(std::string_view line) const {
    return line.size() >= 2 && line.front() == delimiters_.FieldNameStart() && line.back() == delimiters_.FieldNameEnd();
}

bool TvuxStrTable::LoadFromStrings(const TStringList* lines) {
    return lines ? Load(LinesOf(*lines)) : Load(nullptr);
}

bool TvuxStrTable::LoadFromText(std::string_view text) { return Load(LinesOf(text)); }

bool TvuxStrTable::Load(const TvuxLineSource& lines) {
    if (lines) CheckRowLimit(lines);
    BeginBulkUpdate();
    bool read = false;
    try {
        EmptyTable();
        if (lines && (ioFormat_ == lsStandard || ioFormat_ == lsDelimited)) {
            Open();
            if (ioFormat_ == lsStandard) ReadStandard(lines);
            else ReadDelimited(lines);
            read = true;
        }
    } catch (...) {
        FinishLoading();
        throw;
    }
    FinishLoading();
    return read;
}

// Lines under a "{caption}" header go to that store (CheckRowLimit has made sure they fit).
void TvuxStrTable::ReadStandard(const TvuxLineSource& lines) {
    int store = -1;
    lines([&](std::string_view line) {
        if (IsHeaderLine(line)) store = StoreIndexOf(HeaderCaption(line));
        else if (store >= 0) stores_[store].Data().Add(line);
    });
}

// A line per data row; field c of a line goes to store c. Memo fields get real line breaks for
// their CRLFAlias bytes.
void TvuxStrTable::ReadDelimited(const TvuxLineSource& lines) {
    int count = 0;
    const std::string_view first = FirstLine(lines, count);
    const auto marks = std::count(first.begin(), first.end(), delimiters_.RecordMark());
    if (marks == 0) return;
    if (marks >= stores_.Count()) RaiseTableError("The number of input fields exceeds the number of datastores");
    lines([&](std::string_view rest) {
        for (int store = 0; store < stores_.Count(); ++store) {
            const size_t mark = rest.find(delimiters_.RecordMark());
            const std::string_view field = rest.substr(0, mark);
            rest = mark == std::string_view::npos ? std::string_view() : rest.substr(mark + 1);
            if (stores_[store].SGType() == sgMemo)
                stores_[store].Data().Add(StringReplace(field, AnsiString(1, delimiters_.CRLFAlias()), "\r\n"));
            else
                stores_[store].Data().Add(field);
        }
    });
}

// After any load the table is open, its row map covers the rows read (filtered and sorted as
// the settings ask) and the cursor is on the first record.
void TvuxStrTable::FinishLoading() {
    if (Active()) {
        if (liveFiltering_ && Filtered()) ApplyFilter();
        else ResetRowMap();
        if (liveSorting_ && sorted_) ApplySort();
    }
    EndBulkUpdate();
    First();
}

namespace {
TvuxStrType StoreTypeOfField(TFieldType type) {
    switch (type) {
    case ftInteger:
    case ftAutoInc: return sgInteger;
    case ftBoolean: return sgBoolean;
    case ftFloat: return sgFloat;
    case ftCurrency: return sgCurrency;
    case ftDate: return sgDate;
    case ftTime: return sgTime;
    case ftDateTime: return sgDateTime;
    case ftMemo: return sgMemo;
    default: return sgString;
    }
}

// A store takes the field's name when it can hold it; an expression column without a name of
// its own ("(SELECT ...)") is named by its position instead, "Column2" for the second.
AnsiString StoreNameOfField(const AnsiString& fieldName, int position) {
    const bool usable = !fieldName.empty() && std::all_of(fieldName.begin(), fieldName.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    return usable ? fieldName : "Column" + std::to_string(position + 1);
}

bool Cloned(const TField& field, bool includeAll) { return includeAll || field.FieldKind() == fkData; }
} // namespace

bool TvuxStrTable::CreateStoresFromQuery(TDataSet& query, bool includeAll) {
    // Room for a store per field, as far as the limit allows: a query wider than MaxColumns
    // would otherwise leave the table with only some of its columns.
    int needed = stores_.Count();
    for (int index = 0; index < query.FieldCount(); ++index)
        if (Cloned(*query.Fields()[index], includeAll)) ++needed;
    if (needed > maxColumns_) maxColumns_ = std::min(needed, kMaxColumnsLimit);
    try {
        for (int index = 0; index < query.FieldCount(); ++index) {
            const TField& field = *query.Fields()[index];
            if (!Cloned(field, includeAll)) continue;
            TvuxStrDataStore* store = stores_.AddStore();
            if (!store) return false;
            store->SetCaption(StoreNameOfField(field.FieldName(), index));
            store->SetSGType(StoreTypeOfField(field.DataType()));
            if (store->SGType() == sgString) store->SetSize(field.DataType() == ftString ? field.Size() + 1 : field.Size());
        }
        Open();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TvuxStrTable::CloneFromQuery(TDataSet& query, bool includeAll) {
    if (!query.Active()) RaiseTableError("Source dataset is not open");
    query.InitFieldDefs();
    const bool storesFromQuery = stores_.Count() == 0;
    if (storesFromQuery && !CreateStoresFromQuery(query, includeAll)) {
        if (stores_.Count() > 0 && stores_.Count() != query.FieldDefs().Count() && includeAll)
            RaiseTableError("Mismatch in the field definitions");
        if (stores_.Count() == 0) RaiseTableError("Unable to create datastores");
        return false;
    }

    TBookmark bookmark = query.GetBookmark();
    query.DisableControls();
    // Counting a query's records may read them all, so it is done only for the progress
    // reports; otherwise the rows copied are counted instead.
    const int records = onCloningProgress_ ? query.RecordCount() : -1;
    int copied = 0;
    // Whatever happens, the query returns to its record and its controls, and the table is
    // rebuilt over the rows it now holds.
    auto restore = [&] {
        query.GotoBookmark(bookmark);
        query.FreeBookmark(bookmark);
        query.EnableControls();
        SetMaxRows(std::max(records, DataRowCount()) + 5);
        Reindex();
    };
    try {
        // Progress: about a hundred reports, never more often than every 10 rows.
        const int hundredth = static_cast<int>(std::nearbyint(records / 100.0)); // halves to even
        const int divisor = hundredth >= 1 ? hundredth : 10;
        const int interval = hundredth > 10 ? hundredth : 10;
        int sinceReport = 0;

        query.First();
        std::vector<TField*> fields;
        // Stores made from the query's fields read them in order (a store may be named by its
        // position); stores already there read the fields of their names.
        if (!query.IsEmpty() && storesFromQuery) {
            for (int index = 0; index < query.FieldCount(); ++index)
                if (Cloned(*query.Fields()[index], includeAll)) fields.push_back(query.Fields()[index]);
        } else if (!query.IsEmpty()) {
            for (int store = 0; store < stores_.Count(); ++store) fields.push_back(query.FieldByName(stores_[store].Caption()));
        }
        std::vector<TvuxStrColumn*> columns;
        for (int store = 0; store < stores_.Count(); ++store) columns.push_back(&stores_[store].Data());
        // Room for every row at once when the count is known, rather than growing step by step.
        if (records > 0)
            for (TvuxStrColumn* column : columns) column->Reserve(column->Count() + records);
        query.ReadRecordTexts(fields, [&](const std::vector<std::string_view>& texts) {
            for (size_t column = 0; column < columns.size(); ++column) columns[column]->Add(texts[column]);
            ++copied;
            if (onCloningProgress_ && ++sinceReport == interval) {
                sinceReport = 0;
                onCloningProgress_(this, copied / divisor);
            }
        });
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return true;
}

} // namespace vux
