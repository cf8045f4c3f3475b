#include "vuxStrSort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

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

// Turns the typed keys of every row into order-preserving 64-bit ordinals, one list per level:
// comparing two rows' ordinals gives the same answer as comparing their typed keys, so the
// partition sort below runs on plain integers. Text keys become their rank among the distinct
// texts of the level; numbers and dates map to unsigned integers that order as they do.
class Ordinals {
public:
    Ordinals(const std::vector<TvuxStrSortLevel>& levels, const std::vector<int>& dataRows,
             const TvuxStrCellSource& cells, bool caseInsensitive, const TFormatSettings& settings) {
        for (const TvuxStrSortLevel& level : levels) {
            std::vector<std::uint64_t> ordinals = level.type == sgString
                                                      ? TextRanks(level.column, dataRows, cells, caseInsensitive)
                                                      : NumberOrdinals(level, dataRows, cells, settings);
            if (!level.ascending)
                for (auto& ordinal : ordinals) ordinal = ~ordinal;
            levels_.push_back(std::move(ordinals));
        }
        Pack();
    }

    // < 0, 0, > 0 for the rows at key indexes a and b.
    int Compare(size_t a, size_t b) const {
        for (const auto& ordinals : levels_)
            if (ordinals[a] != ordinals[b]) return ordinals[a] < ordinals[b] ? -1 : 1;
        return 0;
    }

private:
    static std::vector<std::uint64_t> TextRanks(int column, const std::vector<int>& dataRows,
                                                const TvuxStrCellSource& cells, bool caseInsensitive) {
        // The keys in one buffer that never moves once filled, so views into it stay valid.
        size_t bytes = 0;
        for (int dataRow : dataRows) bytes += cells.CellView(column, dataRow).size();
        std::string text;
        text.reserve(bytes);
        std::vector<std::string_view> keys;
        keys.reserve(dataRows.size());
        for (int dataRow : dataRows) {
            const size_t start = text.size();
            text.append(cells.CellView(column, dataRow));
            if (caseInsensitive)
                for (size_t i = start; i < text.size(); ++i) text[i] = LowCaseChar(text[i]);
            keys.push_back(std::string_view(text).substr(start));
        }
        std::unordered_map<std::string_view, std::uint32_t> ids;
        std::vector<std::string_view> distinct;
        std::vector<std::uint64_t> ordinals(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto [found, added] = ids.try_emplace(keys[i], static_cast<std::uint32_t>(distinct.size()));
            if (added) distinct.push_back(keys[i]);
            ordinals[i] = found->second;
        }
        std::vector<std::uint32_t> byText(distinct.size());
        for (std::uint32_t id = 0; id < byText.size(); ++id) byText[id] = id;
        std::sort(byText.begin(), byText.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return CompareStr(distinct[a], distinct[b]) < 0; });
        std::vector<std::uint64_t> rank(distinct.size());
        for (std::uint32_t position = 0; position < byText.size(); ++position) rank[byText[position]] = position;
        for (auto& ordinal : ordinals) ordinal = rank[ordinal];
        return ordinals;
    }

    // Signed integers and doubles as unsigned integers of the same order.
    static std::uint64_t OfInteger(std::int64_t value) { return static_cast<std::uint64_t>(value) ^ (1ull << 63); }
    static std::uint64_t OfDouble(double value) {
        if (value == 0) value = 0; // -0 orders with 0
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return (bits & (1ull << 63)) ? ~bits : bits | (1ull << 63);
    }

    // Unreadable or empty cells take the lowest key of their type, except Boolean, which reads
    // an empty cell as true.
    static std::vector<std::uint64_t> NumberOrdinals(const TvuxStrSortLevel& level, const std::vector<int>& dataRows,
                                                     const TvuxStrCellSource& cells, const TFormatSettings& settings) {
        std::vector<std::uint64_t> ordinals(dataRows.size());
        for (size_t i = 0; i < dataRows.size(); ++i) {
            const std::string_view cell = cells.CellView(level.column, dataRows[i]);
            switch (level.type) {
            case sgBoolean: ordinals[i] = LenientBoolean(cell) ? 1 : 0; break;
            case sgInteger: {
                std::int64_t value;
                ordinals[i] = OfInteger(!cell.empty() && TryStrToInt64(cell, value) ? value : -2147483647);
                break;
            }
            case sgCurrency: {
                Currency amount;
                ordinals[i] = OfInteger(!cell.empty() && TryStrToCurr(cell, amount, settings) ? amount.units
                                                                                               : -2147483647LL * 10000);
                break;
            }
            case sgFloat: {
                double value;
                ordinals[i] = OfDouble(!cell.empty() && TryStrToFloat(cell, value, settings) ? value : -2147483647.0);
                break;
            }
            default: { // dates and times: the date-time number, 0 when unreadable
                TDateTime value = 0;
                bool read = false;
                if (!cell.empty()) {
                    if (level.type == sgDate) read = TryStrToDate(cell, value, settings);
                    else if (level.type == sgTime) read = TryStrToTime(cell, value, settings);
                    else read = TryStrToDateTime(cell, value, settings);
                }
                ordinals[i] = OfDouble(read ? value : 0.0);
                break;
            }
            }
        }
        return ordinals;
    }

    // Several levels whose ordinals span few enough values are packed into one ordinal per
    // row (each level shifted to start at 0), so a comparison is one integer comparison.
    void Pack() {
        if (levels_.size() < 2) return;
        std::vector<std::pair<std::uint64_t, int>> spans; // lowest ordinal, bits
        int totalBits = 0;
        for (const auto& ordinals : levels_) {
            const auto [low, high] = std::minmax_element(ordinals.begin(), ordinals.end());
            const std::uint64_t span = *high - *low;
            const int bits = span == 0 ? 0 : 64 - __builtin_clzll(span);
            spans.emplace_back(*low, bits);
            totalBits += bits;
        }
        if (totalBits > 64) return;
        std::vector<std::uint64_t> packed(levels_[0].size(), 0);
        for (size_t level = 0; level < levels_.size(); ++level) {
            const auto [low, bits] = spans[level];
            for (size_t i = 0; i < packed.size(); ++i)
                packed[i] = (bits == 64 ? 0 : packed[i] << bits) | (levels_[level][i] - low);
        }
        levels_.assign(1, std::move(packed));
    }

    std::vector<std::vector<std::uint64_t>> levels_;
};

} // namespace

void TvuxStrSort::SortRows(std::vector<int>& dataRows, const std::vector<TvuxStrSortLevel>& levels,
                           const TvuxStrCellSource& cells, bool caseInsensitive, const TFormatSettings& settings) {
    if (dataRows.size() < 2 || levels.empty()) return;
    const Ordinals keys(levels, dataRows, cells, caseInsensitive, settings);
    auto compare = [&](size_t a, size_t b) { return keys.Compare(a, b); };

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
