#include "vuxStrSort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// Eight bytes of a text from offset on as a big-endian number, lower-cased (ASCII letters only)
// when asked: comparing two such numbers compares the bytes on unsigned values, and bytes past
// the end read as 0, so a text whose chunks all equal another's orders by its length.
inline std::uint64_t Chunk(const char* data, size_t size, size_t offset, bool lower) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    std::uint64_t word = 0;
    if (offset + 8 <= size) std::memcpy(&word, data + offset, 8);
    else if (offset < size) std::memcpy(&word, data + offset, size - offset);
    if (lower) {
        // A byte is upper case when its low seven bits reach 'A' but not past 'Z' and its top
        // bit is clear; none of the additions carries into the next byte.
        const std::uint64_t heptets = word & (kOnes * 0x7f);
        const std::uint64_t pastZ = heptets + kOnes * (0x7f - 'Z');
        const std::uint64_t fromA = heptets + kOnes * (0x80 - 'A');
        word |= (fromA & ~pastZ & ~word & (kOnes * 0x80)) >> 2;
    }
    return __builtin_bswap64(word); // the first byte most significant (little-endian machines)
}

// A row's text for ordering: its first two chunks beside a view of the whole.
struct TKeyedText {
    std::uint64_t head[2];
    const char* data;
    std::uint32_t size;
    std::uint32_t index;
};

// Texts that share their first sixteen bytes: the rest, chunk by chunk.
bool TailLess(const TKeyedText& a, const TKeyedText& b, bool lower) {
    for (size_t offset = 16;; offset += 8) {
        if (offset >= a.size && offset >= b.size) return a.size < b.size;
        const std::uint64_t left = Chunk(a.data, a.size, offset, lower);
        const std::uint64_t right = Chunk(b.data, b.size, offset, lower);
        if (left != right) return left < right;
    }
}

inline bool TextLess(const TKeyedText& a, const TKeyedText& b, bool lower) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    return TailLess(a, b, lower);
}

struct TKeyedRow {
    std::uint64_t key;
    int dataRow;
};

} // namespace

// Kept by the sort's owner between sorts, so that sorting again works in memory already touched
// instead of faulting in fresh pages for every buffer.
struct TvuxStrSortMemory::TBuffers {
    std::vector<TKeyedText> texts;
    std::vector<std::uint64_t> levelKeys[TvuxStrSort::kMaxLevels];
    std::vector<std::uint64_t> combined;
    std::vector<TKeyedRow> rows;
    std::vector<int> unsorted;
};

TvuxStrSortMemory::TvuxStrSortMemory() : buffers_(std::make_unique<TBuffers>()) {}
TvuxStrSortMemory::~TvuxStrSortMemory() = default;

void TvuxStrSortMemory::Release() { buffers_ = std::make_unique<TBuffers>(); }

namespace {

// Turns the typed keys of every row into one order-preserving 64-bit key per row: comparing two
// rows' keys gives the same answer as comparing their typed keys level by level, so the
// partition sort below runs on plain integers. Text keys become their rank among the distinct
// texts of the level; numbers and dates map to unsigned integers that order as they do.
class TSortKeys {
public:
    TSortKeys(const std::vector<TvuxStrSortLevel>& levels, const std::vector<int>& dataRows,
              const TvuxStrCellSource& cells, bool caseInsensitive, const TFormatSettings& settings,
              TvuxStrSortMemory::TBuffers& buffers) {
        for (size_t index = 0; index < levels.size(); ++index) {
            const TvuxStrSortLevel& level = levels[index];
            std::vector<std::uint64_t>& ordinals = buffers.levelKeys[index];
            ordinals.resize(dataRows.size());
            if (level.type == sgString) TextRanks(level.column, dataRows, cells, caseInsensitive, buffers.texts, ordinals);
            else NumberOrdinals(level, dataRows, cells, settings, ordinals);
            if (!level.ascending)
                for (auto& ordinal : ordinals) ordinal = ~ordinal;
        }
        if (levels.size() == 1) keys_ = &buffers.levelKeys[0];
        else {
            Combine(buffers.levelKeys, levels.size(), buffers.combined);
            keys_ = &buffers.combined;
        }
        const auto [low, high] = std::minmax_element(keys_->begin(), keys_->end());
        lowest_ = *low;
        // One text level whose texts all differ ranks the rows 0 to n - 1 (reversed when
        // descending): each key, less the lowest, is then the row's place.
        dense_ = levels.size() == 1 && levels[0].type == sgString && *high - *low == keys_->size() - 1;
    }

    const std::vector<std::uint64_t>& Keys() const { return *keys_; }
    // The place of the row at index i when every key differs from every other, otherwise -1.
    long Place(size_t i) const { return dense_ ? static_cast<long>((*keys_)[i] - lowest_) : -1; }

private:
    static void TextRanks(int column, const std::vector<int>& dataRows, const TvuxStrCellSource& cells,
                          bool caseInsensitive, std::vector<TKeyedText>& byText, std::vector<std::uint64_t>& ordinals) {
        // Rows in text order, then each row's rank among the distinct texts. Most comparisons
        // are settled by the first chunks kept in the entries; the rest read the cells.
        byText.resize(dataRows.size());
        for (size_t index = 0; index < dataRows.size(); ++index) {
            const std::string_view cell = cells.CellView(column, dataRows[index]);
            byText[index] = {{Chunk(cell.data(), cell.size(), 0, caseInsensitive),
                              Chunk(cell.data(), cell.size(), 8, caseInsensitive)},
                             cell.data(), static_cast<std::uint32_t>(cell.size()), static_cast<std::uint32_t>(index)};
        }
        const auto less = [caseInsensitive](const TKeyedText& a, const TKeyedText& b) {
            return TextLess(a, b, caseInsensitive);
        };
        std::sort(byText.begin(), byText.end(), less);
        std::uint64_t rank = 0;
        for (size_t position = 0; position < byText.size(); ++position) {
            if (position > 0 && less(byText[position - 1], byText[position])) ++rank;
            ordinals[byText[position].index] = rank;
        }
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
    static void NumberOrdinals(const TvuxStrSortLevel& level, const std::vector<int>& dataRows,
                               const TvuxStrCellSource& cells, const TFormatSettings& settings,
                               std::vector<std::uint64_t>& ordinals) {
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
    }

    // One key for several levels: the levels packed side by side (each shifted to start at 0)
    // when they fit in 64 bits, otherwise each row's rank among the distinct rows.
    static void Combine(const std::vector<std::uint64_t>* levelKeys, size_t levelCount,
                        std::vector<std::uint64_t>& combined) {
        std::vector<std::pair<std::uint64_t, int>> spans; // lowest key, bits
        int totalBits = 0;
        for (size_t level = 0; level < levelCount; ++level) {
            const std::vector<std::uint64_t>& keys = levelKeys[level];
            const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
            const std::uint64_t span = *high - *low;
            const int bits = span == 0 ? 0 : 64 - __builtin_clzll(span);
            spans.emplace_back(*low, bits);
            totalBits += bits;
        }
        const size_t rows = levelKeys[0].size();
        combined.assign(rows, 0);
        if (totalBits <= 64) {
            for (size_t level = 0; level < levelCount; ++level) {
                const auto [low, bits] = spans[level];
                for (size_t i = 0; i < rows; ++i)
                    combined[i] = (bits == 64 ? 0 : combined[i] << bits) | (levelKeys[level][i] - low);
            }
            return;
        }
        const auto less = [&](size_t a, size_t b) {
            for (size_t level = 0; level < levelCount; ++level)
                if (levelKeys[level][a] != levelKeys[level][b]) return levelKeys[level][a] < levelKeys[level][b];
            return false;
        };
        std::vector<size_t> byKeys(rows);
        for (size_t i = 0; i < rows; ++i) byKeys[i] = i;
        std::sort(byKeys.begin(), byKeys.end(), less);
        std::uint64_t rank = 0;
        for (size_t p = 0; p < rows; ++p) {
            if (p > 0 && less(byKeys[p - 1], byKeys[p])) ++rank;
            combined[byKeys[p]] = rank;
        }
    }

    const std::vector<std::uint64_t>* keys_ = nullptr;
    std::uint64_t lowest_ = 0;
    bool dense_ = false;
};

} // namespace

void TvuxStrSort::SortRows(std::vector<int>& dataRows, const std::vector<TvuxStrSortLevel>& levels,
                           const TvuxStrCellSource& cells, bool caseInsensitive, TvuxStrSortMemory& memory,
                           const TFormatSettings& settings) {
    if (dataRows.size() < 2 || levels.empty()) return;
    TvuxStrSortMemory::TBuffers& buffers = *memory.buffers_;
    // The rows with their keys side by side, so the sort reads no other memory.
    std::vector<TKeyedRow>& rows = buffers.rows;
    {
        const TSortKeys keys(levels, dataRows, cells, caseInsensitive, settings, buffers);
        // Distinct keys leave the procedure no choice: each row goes straight to its place.
        if (keys.Place(0) >= 0) {
            std::vector<int>& unsorted = buffers.unsorted;
            unsorted.assign(dataRows.begin(), dataRows.end());
            for (size_t i = 0; i < unsorted.size(); ++i) dataRows[static_cast<size_t>(keys.Place(i))] = unsorted[i];
            return;
        }
        rows.resize(dataRows.size());
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = {keys.Keys()[i], dataRows[i]};
    }

    // Partition sort: middle pivot, both scans inclusive. Sub-ranges are independent, so the
    // smaller one is sorted first through the stack to bound its depth; the result does not
    // depend on the order in which ranges are taken.
    std::vector<std::pair<long, long>> pending{{0, static_cast<long>(rows.size()) - 1}};
    while (!pending.empty()) {
        auto [left, right] = pending.back();
        pending.pop_back();
        while (left < right) {
            long i = left, j = right;
            const std::uint64_t pivot = rows[static_cast<size_t>(left + (right - left) / 2)].key;
            do {
                while (rows[i].key < pivot) ++i;
                while (rows[j].key > pivot) --j;
                if (i <= j) {
                    std::swap(rows[i], rows[j]);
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

    for (size_t p = 0; p < rows.size(); ++p) dataRows[p] = rows[p].dataRow;
}

} // namespace vux
