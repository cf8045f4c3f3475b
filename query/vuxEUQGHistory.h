#pragma once
// Undo and redo of a generator's rows: the states of its four tables as they stood after each
// change, a step back and a step forward through them.

#include <array>
#include <deque>
#include <vector>

#include "AnsiString.h"
#include "vuxEUQGTables.h"

namespace vux {

// Every cell of the four tables in record order, and each table's current record.
struct TvuxEUQGSnapshot {
    std::array<std::vector<std::vector<AnsiString>>, kEUQGTableCount> rows;
    std::array<int, kEUQGTableCount> recNo{};
    // The same rows (the current records do not count).
    bool SameRows(const TvuxEUQGSnapshot& other) const { return rows == other.rows; }
};

// The posted rows of the tables (a pending change is not part of them).
TvuxEUQGSnapshot TakeSnapshot(const TvuxEUQGTables& tables);
// Replaces the tables' rows by the snapshot's and puts each table on its current record again.
// A pending change of a table is dropped.
void RestoreSnapshot(const TvuxEUQGTables& tables, const TvuxEUQGSnapshot& snapshot);

class TvuxEUQGHistory {
public:
    // The most states kept: the present one and the steps back to the oldest.
    static constexpr size_t kDepth = 201;

    // Starts afresh from the present state: nothing to undo or redo.
    void Reset(TvuxEUQGSnapshot present);
    // Takes a new present state when its rows differ from the present one; the steps that
    // could be redone go. The oldest state goes when kDepth would be passed. True when taken.
    bool Record(TvuxEUQGSnapshot present);
    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ + 1 < states_.size(); }
    // The state one step back (or on), which becomes the present one; nullptr when there is none.
    const TvuxEUQGSnapshot* Undo();
    const TvuxEUQGSnapshot* Redo();

private:
    std::deque<TvuxEUQGSnapshot> states_;
    size_t at_ = 0;
};

} // namespace vux
