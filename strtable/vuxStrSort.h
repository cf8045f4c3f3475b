#pragma once
// Sorting of the string table's row map by up to three columns.
//
// ParseSortLevels reads a sort text ("Name", "City DESC;Name"): levels are separated by ";";
// in a level the column is the text before the first space, and the level is descending when
// the first character after that space is "d" or "D". It raises, through the cell source,
// "Invalid column reference: <name>", "Maximum sort levels exceeded" (a fourth level) and
// "Sorting on memo columns is not permitted".
//
// SortRows reorders data rows by the levels: keys are read once per row (text lower-cased when
// case-insensitive; unreadable or empty cells take the lowest key of their type, except Boolean,
// which reads true), then the rows are ordered by the table's partition sort, whose order for
// equal keys is part of the table's behaviour.

#include <memory>
#include <string_view>
#include <vector>

#include "vuxStrCells.h"

namespace vux {

struct TvuxStrSortLevel {
    int column = -1;
    TvuxStrType type = sgString;
    bool ascending = true;
};

// Working memory of sorts, kept by the owner of the rows between sorts.
class TvuxStrSortMemory {
public:
    TvuxStrSortMemory();
    ~TvuxStrSortMemory();
    // Gives the memory back; the next sort starts afresh.
    void Release();

    struct TBuffers; // defined where the sort works

private:
    friend class TvuxStrSort;
    std::unique_ptr<TBuffers> buffers_;
};

class TvuxStrSort {
public:
    static constexpr int kMaxLevels = 3;

    static std::vector<TvuxStrSortLevel> ParseSortLevels(std::string_view sortText, const TvuxStrCellSource& cells);
    static void SortRows(std::vector<int>& dataRows, const std::vector<TvuxStrSortLevel>& levels,
                         const TvuxStrCellSource& cells, bool caseInsensitive, TvuxStrSortMemory& memory,
                         const TFormatSettings& settings = FormatSettings());
};

} // namespace vux
