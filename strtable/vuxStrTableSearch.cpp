// TvuxStrTable: filtering, sorting, repositioning, bookmark search and Locate.

#include <algorithm>
#include <cstdlib>

#include "vuxStrTable.h"

namespace vux {

TvuxStrFilterOptions TvuxStrTable::FilterTextOptions() const {
    return {FilterOptions().Contains(foCaseInsensitive), FilterOptions().Contains(foNoPartialCompare)};
}

void TvuxStrTable::SetFilter(const AnsiString& text) {
    if (text == Filter()) return;
    TDataSet::SetFilter(text);
    if (!Active()) return;
    if (Filtered() && !text.empty()) ApplyFilter();
    else ResetRowMap();
}

void TvuxStrTable::SetFiltered(bool filtered) {
    TDataSet::SetFiltered(filtered);
    if (!Active()) return;
    if (filtered) ApplyFilter();
    else ResetRowMap();
}

void TvuxStrTable::SetFilterOptions(TFilterOptions options) {
    TDataSet::SetFilterOptions(options);
    if (Active() && Filtered()) ApplyFilter();
}

void TvuxStrTable::SetSort(const AnsiString& sort) {
    if (sort == sort_) return;
    sort_ = Trim(sort);
    if (Active()) ArrangeRows();
}

void TvuxStrTable::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    if (Active()) ArrangeRows();
}

// After a change of the sort settings: sorted when Sorted has a sort text, otherwise back in
// data-row order, filtered when Filtered.
void TvuxStrTable::ArrangeRows() {
    if (sorted_ && !sort_.empty()) ApplySort();
    else if (Filtered()) ApplyFilter();
    else ResetRowMap();
}

void TvuxStrTable::ReapplyFilterAndSort() {
    if (!Active() || rowMap_.Count() == 0) return;
    if (Filtered()) ApplyFilter();
    else ResetRowMap();
    if (sorted_) ApplySort();
}

// The row map becomes the data rows that pass the filter, in data-row order. A parse error
// leaves it empty; an error while testing rows leaves the rows that passed before it.
void TvuxStrTable::ApplyFilter() {
    if (!Active() || Filter().empty()) return;
    const int dataRow = std::max(DataRowAt(position_), 0);
    rowMap_.SetCount(0);
    try {
        filter_.Parse(Filter(), *this, FilterTextOptions());
        const int rows = DataRowCount();
        // Room for every row at once, rather than growing step by step as rows pass.
        if (rows > rowMap_.Capacity()) rowMap_.SetCapacity(std::min(rows, rowMap_.MaxCapacity()));
        for (int row = 0; row < rows; ++row)
            if (filter_.Passes(row)) rowMap_.Add(row);
    } catch (...) {
        position_ = rowMap_.Count() > 0 ? 0 : -1;
        ReadRecordsAgain();
        throw;
    }
    position_ = rowMap_.Count() > 0 ? 0 : -1;
    ReadRecordsAgain();
    RepositionOn(dataRow);
}

// Sorting reorders the row map only; the cells never move. A sort that cannot run turns Sorted off.
void TvuxStrTable::ApplySort() {
    if (!Active() || rowMap_.Count() < 2 || position_ == -1 || sort_.empty()) {
        sorted_ = false;
        return;
    }
    const int dataRow = DataRowAt(position_);
    SortRowMap();
    ReadRecordsAgain();
    RepositionOn(dataRow);
}

void TvuxStrTable::SortRowMap() {
    sortLevels_ = TvuxStrSort::ParseSortLevels(sort_, *this);
    std::vector<int> rows(rowMap_.Count());
    for (int position = 0; position < rowMap_.Count(); ++position) rows[position] = rowMap_.Items(position);
    const bool caseInsensitive = FilterOptions().Contains(foCaseInsensitive);
    TvuxStrSort::SortRows(rows, sortLevels_, *this, caseInsensitive, sortMemory_);
    for (int position = 0; position < rowMap_.Count(); ++position) rowMap_.SetItems(position, rows[position]);
    const TvuxStrSortLevel& first = sortLevels_.front();
    const TvuxStrColumn& cells = stores_[first.column].Data();
    sortedColumn_ = {&cells, cells.Changes(), rowMap_.Changes(), first.column, first.ascending, caseInsensitive};
}

// The position that shows dataRow after a filter or sort, or -1: sorted tables search the whole
// row map (taking the numerically closest data row when it is gone), filtered ones search down
// from the data row's own index, others take the data row as the position.
int TvuxStrTable::PositionOfDataRow(int dataRow) const {
    const int count = rowMap_.Count();
    if (sorted_) {
        const int shown = PositionOf(dataRow);
        if (shown >= 0) return shown;
        int closest = -1;
        for (int position = 0; position < count; ++position) {
            const int row = rowMap_.Items(position);
            if (row == dataRow) return position;
            if (closest < 0 || std::abs(row - dataRow) < std::abs(rowMap_.Items(closest) - dataRow)) closest = position;
        }
        return closest;
    }
    if (Filtered()) {
        for (int position = std::min(dataRow, count - 1); position >= 0; --position)
            if (rowMap_.Items(position) <= dataRow) return position;
        return 0;
    }
    return dataRow;
}

void TvuxStrTable::RepositionOn(int dataRow) { SetRecNo(std::max(PositionOfDataRow(dataRow), 0)); }

// Live filtering and sorting of the record just posted (inside Post: the dataset re-reads the
// records afterwards).
void TvuxStrTable::RefilterPostedRecord() {
    const int dataRow = DataRowAt(position_);
    if (liveFiltering_ && Filtered() && !Filter().empty()) {
        if (ContainsText(Filter(), "current_") || !filter_.Parsed())
            filter_.Parse(Filter(), *this, FilterTextOptions());
        if (dataRow >= 0 && !filter_.Passes(dataRow)) {
            rowMap_.Delete(position_);
            position_ = std::min(position_, rowMap_.Count() - 1);
        }
    }
    if (liveSorting_ && sorted_ && rowMap_.Count() > 1 && !sort_.empty()) {
        SortRowMap();
        const int followed = PositionOfDataRow(dataRow);
        if (followed >= 0) position_ = followed;
    }
}

int TvuxStrTable::PositionOf(int dataRow) const {
    if (positionsChanges_ != rowMap_.Changes()) {
        positionOfRow_.assign(static_cast<size_t>(std::max(DataRowCount(), 0)), -1);
        for (int position = rowMap_.Count() - 1; position >= 0; --position) {
            const int row = rowMap_.Items(position);
            if (row >= static_cast<int>(positionOfRow_.size())) positionOfRow_.resize(static_cast<size_t>(row) + 1, -1);
            if (row >= 0) positionOfRow_[row] = position;
        }
        positionsChanges_ = rowMap_.Changes();
    }
    return dataRow >= 0 && dataRow < static_cast<int>(positionOfRow_.size()) ? positionOfRow_[dataRow] : -1;
}

int TvuxStrTable::DataRowOfBookmark(std::int64_t number) const {
    if (bookmarkRowsStale_) {
        rowOfBookmark_.assign(static_cast<size_t>(nextBookmark_), -1);
        for (int dataRow = 0; dataRow < static_cast<int>(bookmarks_.size()); ++dataRow)
            if (bookmarks_[dataRow] > 0) rowOfBookmark_[bookmarks_[dataRow]] = dataRow;
        bookmarkRowsStale_ = false;
    }
    return number > 0 && number < static_cast<std::int64_t>(rowOfBookmark_.size()) ? rowOfBookmark_[number] : -1;
}

// A filtered row map lists its data rows in ascending order, and one that is neither filtered
// nor sorted holds every data row at its own index; a sorted one may hold them anywhere.
void TvuxStrTable::InternalGotoBookmark(const TBookmark& bookmark) {
    const int dataRow = DataRowOfBookmark(BookmarkToInt64(bookmark));
    if (dataRow < 0) return;
    const int position = sorted_ || Filtered() ? PositionOf(dataRow) : dataRow;
    if (position >= 0 && position < rowMap_.Count()) position_ = position;
}

namespace {
// A search value as the table compares it.
TvuxStrValue SearchValue(const TVariant& value) {
    switch (value.VarType()) {
    case varBoolean: return TvuxStrValue::OfBoolean(value.AsBoolean());
    case varInteger: return TvuxStrValue::OfInteger(value.AsInteger());
    case varDouble: return TvuxStrValue::OfFloat(value.AsFloat());
    case varCurrency: return TvuxStrValue::OfCurrency(value.AsCurrency());
    case varDate: return TvuxStrValue::OfDateTime(value.AsDateTime());
    case varNull: return TvuxStrValue::OfText("");
    default: return TvuxStrValue::OfText(value.AsString());
    }
}

bool IsTextStore(TvuxStrType type) { return type == sgString || type == sgMemo; }
} // namespace

bool TvuxStrTable::Locate(const AnsiString& keyFields, const TVariant& keyValues, TLocateOptions options) {
    CheckActive();
    CheckBrowseMode();
    if (Trim(keyFields).empty()) RaiseTableError("One or more column names must be supplied");
    if (keyValues.IsNull()) RaiseTableError("No criteria supplied for Find");

    std::vector<AnsiString> names;
    std::vector<TVariant> values;
    if (keyFields.find(';') != AnsiString::npos) {
        if (!keyValues.IsArray()) RaiseTableError("A different number of columns and criteria specified");
        for (size_t start = 0;;) {
            const size_t semicolon = keyFields.find(';', start);
            names.push_back(keyFields.substr(start, semicolon - start));
            if (semicolon == AnsiString::npos) break;
            start = semicolon + 1;
        }
        values = keyValues.Elements();
        if (names.size() != values.size()) RaiseTableError("A different number of columns and criteria specified");
        if (names.size() > 3) RaiseTableError("To many columns specified for find operation");
    } else {
        if (keyValues.IsArray() && keyValues.Elements().size() > 1) RaiseTableError("More criteria than columns specified");
        if (keyValues.IsArray() && keyValues.Elements().empty())
            RaiseTableError("A different number of columns and criteria specified");
        names.push_back(keyFields);
        // One name with an array of exactly one value searches for that value.
        values.push_back(keyValues.IsArray() ? keyValues.Elements().at(0) : keyValues);
    }

    const bool caseInsensitive = options.Contains(loCaseInsensitive);
    const bool partial = options.Contains(loPartialKey);
    struct Column {
        int store;
        TvuxStrType type;
        TvuxStrValue value;
    };
    std::vector<Column> columns;
    for (size_t i = 0; i < names.size(); ++i) {
        const int store = StoreIndexOf(names[i]);
        if (store < 0) RaiseTableError("Invalid column name \"" + names[i] + "\" supplied for Find");
        const TvuxStrType type = StoreType(store);
        TvuxStrValue value = SearchValue(values[i]);
        // Text columns compare with the value's text when folding case or matching a leading part.
        if (IsTextStore(type) && caseInsensitive) value = TvuxStrValue::OfText(LowerCase(values[i].AsString()));
        else if (IsTextStore(type) && partial) value = TvuxStrValue::OfText(values[i].AsString());
        columns.push_back({store, type, std::move(value)});
    }

    int found = -1;
    if (columns.size() == 1 && columns[0].value.kind() == TvuxStrValue::Text &&
        LocateInSortedColumn(columns[0].store, columns[0].value.AsText(), caseInsensitive, partial, found)) {
        if (found < 0) return false;
        SetRecNo(found);
        return true;
    }

    std::string lower;
    auto matches = [&](const Column& column, int dataRow) {
        const std::string_view cell = CellView(column.store, dataRow);
        if (IsTextStore(column.type)) {
            const std::string_view text = caseInsensitive ? LowerInto(cell, lower) : cell;
            if (column.value.kind() != TvuxStrValue::Text) return TvuxStrValue::Equal(TvuxStrValue::OfText(text), column.value);
            const AnsiString& wanted = column.value.AsText();
            if (partial) return !wanted.empty() && text.substr(0, wanted.size()) == wanted;
            return text == wanted;
        }
        // An empty cell is the empty text, whatever the type: it matches only an empty value.
        if (cell.empty()) return column.value.kind() == TvuxStrValue::Text && column.value.AsText().empty();
        const TvuxStrValue value = column.type == sgBoolean ? TvuxStrValue::OfBoolean(LenientBoolean(cell))
                                                            : ConvertLiteral(cell, column.type);
        return TvuxStrValue::Equal(value, column.value);
    };

    for (int position = 0; position < rowMap_.Count(); ++position) {
        const int dataRow = rowMap_.Items(position);
        if (std::all_of(columns.begin(), columns.end(), [&](const Column& column) { return matches(column, dataRow); })) {
            SetRecNo(position);
            return true;
        }
    }
    return false;
}

bool TvuxStrTable::LocateInSortedColumn(int store, const AnsiString& wanted, bool caseInsensitive, bool partial,
                                        int& found) const {
    const TSortedColumn& sorted = sortedColumn_;
    if (!sorted_ || sorted.store != store || store >= stores_.Count() || StoreType(store) != sgString ||
        sorted.caseInsensitive != caseInsensitive || sorted.rowMapChanges != rowMap_.Changes() ||
        sorted.cells != &stores_[store].Data() || sorted.cells->Changes() != sorted.cellChanges)
        return false;
    found = -1;
    if (partial && wanted.empty()) return true; // an empty leading part matches nothing
    const std::string_view target = wanted;
    std::string lower;
    auto key = [&](int position) {
        const std::string_view cell = CellView(store, rowMap_.Items(position));
        return caseInsensitive ? LowerInto(cell, lower) : cell;
    };
    auto matches = [&](std::string_view text) { return partial ? text.substr(0, target.size()) == target : text == target; };
    // The matches stand together; find the first position that is not before them. Descending,
    // the texts before them are greater than the target and do not start with it.
    int low = 0, high = rowMap_.Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const std::string_view text = key(middle);
        const bool before = sorted.ascending ? text < target : text > target && !matches(text);
        if (before) low = middle + 1;
        else high = middle;
    }
    if (low < rowMap_.Count() && matches(key(low))) found = low;
    return true;
}

} // namespace vux
