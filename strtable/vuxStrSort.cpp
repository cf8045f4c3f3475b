#include "vuxStrSort.h"

#include <cstdint>
#include <string>

namespace vux {

std::vector<TvuxStrSortLevel> TvuxStrSort::ParseSortLevels(std::string_view sortText, const TvuxStrCellSource& cells) {
    std::vector<TvuxStrSortLevel> levels;
    std::string_view rest = sortText;
    while (true) {
        const size_t semicolon = rest.find(';');
        const AnsiString level = Trim(rest.substr(0, semicolon));
        const size_t space = level.find(' ');
        const AnsiString name = Trim(level.substr(0, space));
        TvuxStrSortLevel parsed;
        if (space != AnsiString::npos && space + 1 < level.size())
            parsed.ascending = !(level[space + 1] == 'd' || level[space + 1] == 'D');
        parsed.column = cells.StoreIndexOf(name);
        if (parsed.column < 0) cells.RaiseTableError("Invalid column reference: " + name);
        if (static_cast<int>(levels.size()) == kMaxLevels) cells.RaiseTableError("Maximum sort levels exceeded");
        parsed.type = cells.StoreType(parsed.column);
        if (parsed.type == sgMemo) cells.RaiseTableError("Sorting on memo columns is not permitted");
        levels.push_back(parsed);
        if (semicolon == std::string_view::npos) break;
        rest = rest.substr(semicolon + 1);
    }
    return levels;
}

namespace {

// The keys of one level for every row being sorted: text keys live in one buffer, the others
// as one 64-bit number (integers and currency units as integers, floats and dates as doubles).
class LevelKeys {
public:
    LevelKeys(const TvuxStrSortLevel& level, const std::vector<int>& dataRows, const TvuxStrCellSource& cells,
              bool caseInsensitive, const TFormatSettings& settings)
        : type_(level.type), sign_(level.ascending ? 1 : -1) {
        const size_t count = dataRows.size();
        if (type_ == sgString) {
            offsets_.reserve(count + 1);
            offsets_.push_back(0);
            for (int dataRow : dataRows) {
                const std::string_view cell = cells.CellView(level.column, dataRow);
                for (char c : cell) text_ += caseInsensitive ? LowCaseChar(c) : c;
                offsets_.push_back(text_.size());
            }
            return;
        }
        numbers_.resize(count);
        for (size_t i = 0; i < count; ++i) numbers_[i] = Key(cells.CellView(level.column, dataRows[i]), settings);
    }

    // Comparison of the keys of rows a and b in the level's direction.
    int Compare(size_t a, size_t b) const {
        int order;
        if (type_ == sgString) {
            const std::string_view ka(text_.data() + offsets_[a], offsets_[a + 1] - offsets_[a]);
            const std::string_view kb(text_.data() + offsets_[b], offsets_[b + 1] - offsets_[b]);
            const int c = CompareStr(ka, kb);
            order = c < 0 ? -1 : (c > 0 ? 1 : 0);
        } else if (IsFloating()) {
            order = numbers_[a].f < numbers_[b].f ? -1 : (numbers_[b].f < numbers_[a].f ? 1 : 0);
        } else {
            order = numbers_[a].i < numbers_[b].i ? -1 : (numbers_[b].i < numbers_[a].i ? 1 : 0);
        }
        return order * sign_;
    }

private:
    union Number {
        std::int64_t i;
        double f;
    };

    bool IsFloating() const { return type_ == sgFloat || type_ == sgDateTime || type_ == sgDate || type_ == sgTime; }

    Number Key(std::string_view cell, const TFormatSettings& settings) const {
        Number key;
        switch (type_) {
        case sgBoolean: key.i = LenientBoolean(cell) ? 1 : 0; break; // an empty cell reads true too
        case sgInteger:
            if (cell.empty() || !TryStrToInt64(cell, key.i)) key.i = -2147483647;
            break;
        case sgCurrency: {
            Currency amount;
            key.i = (!cell.empty() && TryStrToCurr(cell, amount, settings)) ? amount.units : -2147483647LL * 10000;
            break;
        }
        case sgFloat:
            if (cell.empty() || !TryStrToFloat(cell, key.f, settings)) key.f = -2147483647.0;
            break;
        default: { // dates and times
            TDateTime value = 0;
            bool read = false;
            if (!cell.empty()) {
                if (type_ == sgDate) read = TryStrToDate(cell, value, settings);
                else if (type_ == sgTime) read = TryStrToTime(cell, value, settings);
                else read = TryStrToDateTime(cell, value, settings);
            }
            key.f = read ? value : 0.0;
            break;
        }
        }
        return key;
    }

    TvuxStrType type_;
    int sign_;
    std::string text_;
    std::vector<size_t> offsets_;
    std::vector<Number> numbers_;
};

} // namespace

void TvuxStrSort::SortRows(std::vector<int>& dataRows, const std::vector<TvuxStrSortLevel>& levels,
                           const TvuxStrCellSource& cells, bool caseInsensitive, const TFormatSettings& settings) {
    if (dataRows.size() < 2 || levels.empty()) return;
    std::vector<LevelKeys> keys;
    keys.reserve(levels.size());
    for (const TvuxStrSortLevel& level : levels) keys.emplace_back(level, dataRows, cells, caseInsensitive, settings);
    auto compare = [&](size_t a, size_t b) {
        for (const LevelKeys& level : keys)
            if (const int order = level.Compare(a, b)) return order;
        return 0;
    };

    // order[p] is the key index of the row now at position p.
    std::vector<size_t> order(dataRows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;

    // Partition sort: middle pivot, both scans inclusive. Sub-ranges are independent, so the
    // smaller one is sorted first through the stack to bound its depth; the result does not
    // depend on the order in which ranges are taken.
    std::vector<std::pair<long, long>> pending{{0, static_cast<long>(order.size()) - 1}};
    while (!pending.empty()) {
        auto [left, right] = pending.back();
        pending.pop_back();
        while (left < right) {
            long i = left, j = right;
            const size_t pivot = order[static_cast<size_t>(left + (right - left) / 2)];
            do {
                while (compare(order[i], pivot) < 0) ++i;
                while (compare(order[j], pivot) > 0) --j;
                if (i <= j) {
                    std::swap(order[i], order[j]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            // Continue with the larger part and keep the smaller one for later.
            if (j - left < right - i) {
                if (i < right) pending.emplace_back(i, right);
                right = j;
            } else {
                if (left < j) pending.emplace_back(left, j);
                left = i;
            }
        }
    }

    std::vector<int> sorted(dataRows.size());
    for (size_t p = 0; p < order.size(); ++p) sorted[p] = dataRows[order[p]];
    dataRows.swap(sorted);
}

} // namespace vux
