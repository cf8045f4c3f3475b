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
    rowMap_.Clear();
    try {
        filter_.Parse(Filter(), *this, FilterTextOptions());
        const int rows = DataRowCount();
        // Room for every row at once, rather than growing step by step as rows pass.
        rowMap_.SetCapacity(std::min(rows, rowMap_.MaxCapacity()));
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
    TvuxStrSort::SortRows(rows, sortLevels_, *this, FilterOptions().Contains(foCaseInsensitive));
    for (int position = 0; position < rowMap_.Count(); ++position) rowMap_.SetItems(position, rows[position]);
}

// The position that shows dataRow after a filter or sort, or -1: sorted tables search the whole
// row map (taking the numerically closest data row when it is gone), filtered ones search down
// from the data row's own index, others take the data row as the position.
int TvuxStrTable::PositionOfDataRow(int dataRow) const {
    const int count = rowMap_.Count();
    if (sorted_) {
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

void TvuxStrTable::InternalGotoBookmark(const TBookmark& bookmark) {
    const std::int64_t number = BookmarkToInt64(bookmark);
    const auto found = std::find(bookmarks_.begin(), bookmarks_.end(), number);
    if (number <= 0 || found == bookmarks_.end()) return;
    const int dataRow = static_cast<int>(found - bookmarks_.begin());
    const int count = rowMap_.Count();
    int position = -1;
    if (sorted_) {
        for (int candidate = 0; candidate < count && position < 0; ++candidate)
            if (rowMap_.Items(candidate) == dataRow) position = candidate;
    } else if (Filtered()) {
        for (int candidate = std::min(dataRow, count - 1); candidate >= 0 && position < 0; --candidate)
            if (rowMap_.Items(candidate) == dataRow) position = candidate;
    } else {
        position = dataRow;
    }
    if (position >= 0 && position < count) position_ = position;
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

} // namespace vux
