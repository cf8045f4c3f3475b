/*
 * Copies the four tables' posted cells into snapshots and writes them back, and keeps a bounded
 * list of snapshots with an index to the present one. Record drops the redo steps before adding a
 * state. Undo and Redo only move the index and hand back the snapshot for the caller to restore.
 */
#include "vuxEUQGHistory.h"

#include <algorithm>

namespace vux {

TvuxEUQGSnapshot TakeSnapshot(const TvuxEUQGTables& tables) {
    TvuxEUQGSnapshot snapshot;
    for (int kind = 0; kind < kEUQGTableCount; ++kind) {
        const TvuxStrTable& table = *tables[kind];
        const int stores = table.DataStores().Count();
        for (int position = 0; position < table.RecordCount(); ++position) {
            std::vector<AnsiString> row;
            row.reserve(stores);
            for (int store = 0; store < stores; ++store) row.emplace_back(table.GetRedirectedCell(store, position));
            snapshot.rows[kind].push_back(std::move(row));
        }
        // An inactive table has no current record, so 0 is stored.
        snapshot.recNo[kind] = table.Active() ? table.RecNo() : 0;
    }
    return snapshot;
}

void RestoreSnapshot(const TvuxEUQGTables& tables, const TvuxEUQGSnapshot& snapshot) {
    for (int kind = 0; kind < kEUQGTableCount; ++kind) {
        TvuxStrTable& table = *tables[kind];
        const auto& rows = snapshot.rows[kind];
        table.Cancel();
        table.BeginBulkUpdate();
        table.EmptyTable();
        for (int dataRow = 0; dataRow < static_cast<int>(rows.size()); ++dataRow)
            for (int store = 0; store < static_cast<int>(rows[dataRow].size()); ++store)
                table.SetCell(store, dataRow, rows[dataRow][store]);
        // Trailing rows whose cells are all empty are held by empty cells of the first column.
        if (!rows.empty()) table.DataStores()[0].Data().Pad(static_cast<int>(rows.size()));
        table.EndBulkUpdate();
        table.Reindex();
        // The stored record is clamped into range, e.g. 7 in a table of 5 records becomes 4.
        if (table.RecordCount() > 0) table.SetRecNo(std::clamp(snapshot.recNo[kind], 0, table.RecordCount() - 1));
    }
}

void TvuxEUQGHistory::Reset(TvuxEUQGSnapshot present) {
    states_.clear();
    states_.push_back(std::move(present));
    at_ = 0;
}

bool TvuxEUQGHistory::Record(TvuxEUQGSnapshot present) {
    // Only the current records differ, so they are updated in place and no undo step is added.
    if (!states_.empty() && states_[at_].SameRows(present)) {
        states_[at_].recNo = present.recNo;
        return false;
    }
    // min guards the empty history, where at_ + 1 would pass the end.
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(std::min(at_ + 1, states_.size())), states_.end());
    states_.push_back(std::move(present));
    // With kDepth 201 this keeps 200 steps back; at_ is recomputed afterwards because the front
    // may have moved.
    if (states_.size() > kDepth) states_.pop_front();
    at_ = states_.size() - 1;
    return true;
}

const TvuxEUQGSnapshot* TvuxEUQGHistory::Undo() {
    if (!CanUndo()) return nullptr;
    return &states_[--at_];
}

const TvuxEUQGSnapshot* TvuxEUQGHistory::Redo() {
    if (!CanRedo()) return nullptr;
    return &states_[++at_];
}

} // namespace vux
