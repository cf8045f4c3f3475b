/*
 * Implements the dataset storage hooks over a vector of rows. position_ is the row index that the
 * cursor calls move, with -1 before the first row and RowCount past the last. GetRecord steps
 * position_ and copies the row's id, bookmark and data-field values into the buffer. InternalPost
 * and InternalDelete act on the row at position_. InternalSetToRecord and InternalGotoBookmark set
 * position_ by looking up a row's id.
 */
#pragma once
// A small in-memory dataset for tests of the dataset framework: records are rows of values in a
// vector, each with a stable id that serves as its bookmark. RecNo counts from 1.

#include <algorithm>
#include <vector>

#include "DataSet.h"

namespace vux::test {

class TMemoryDataSet : public TDataSet {
public:
    struct Column {
        AnsiString name;
        TFieldType type;
        int size = 0;
        bool required = false;
    };

    TMemoryDataSet(std::vector<Column> columns, TComponent* owner = nullptr)
        : TDataSet(owner), columns_(std::move(columns)) {}
    ~TMemoryDataSet() override { Destroying(); }

    // Adds a record behind the dataset's back (call Refresh or Resync to show it).
    void AddRow(std::vector<TVariant> values) {
        // Short rows are padded with nulls, and longer ones are cut to the column count.
        values.resize(columns_.size());
        // Ids only grow and are never reused, so the bookmark of a deleted row stays invalid.
        rows_.push_back({nextId_++, std::move(values)});
    }
    const std::vector<TVariant>& Row(int index) const { return rows_.at(index).values; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Counts every GetRecord call, in any mode, including calls that return EOF, BOF or an error.
    int FetchCount() const { return fetches_; }

    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool CanModify() const override { return !readOnly_; }

    // Reads zero while closed, even though the rows remain.
    int RecordCount() const override { return Active() ? RowCount() : 0; }
    int RecNo() const override {
        // Reads zero unless the active buffer holds a stored record. A new record in insert state
        // has no bfCurrent flag.
        if (!Active() || IsEmpty() || ActiveBuffer().bookmarkFlag != bfCurrent) return 0;
        return IndexOfId(ActiveBuffer().recordId) + 1;
    }
    void SetRecNo(int recNo) override {
        if (recNo < 1 || recNo > RowCount()) return;
        CheckBrowseMode();
        position_ = recNo - 1;
        Resync({rmExact, rmCenter});
    }
    bool BookmarkValid(const TBookmark& bookmark) const override {
        return IndexOfId(BookmarkToInt64(bookmark)) >= 0;
    }

protected:
    void InternalInitFieldDefs() override {
        FieldDefs().Clear();
        for (const Column& column : columns_) FieldDefs().Add(column.name, column.type, column.size, column.required);
    }
    void InternalOpen() override {
        InternalInitFieldDefs();
        position_ = -1;
    }
    void InternalClose() override {}
    void InternalFirst() override { position_ = -1; }
    void InternalLast() override { position_ = RowCount(); }

    TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) override {
        ++fetches_;
        switch (mode) {
        case gmNext:
            // Stepping past the last row parks position_ at RowCount. With five rows, position 4
            // becomes 5 and the call returns grEOF.
            if (position_ >= RowCount() - 1) {
                position_ = RowCount();
                return grEOF;
            }
            ++position_;
            break;
        case gmPrior:
            if (position_ <= 0) {
                position_ = -1;
                return grBOF;
            }
            --position_;
            break;
        case gmCurrent:
            // Off any row there is no current record; doCheck turns this into an exception instead
            // of a plain grError.
            if (position_ < 0 || position_ >= RowCount()) {
                if (doCheck) DatabaseError("No current record", this);
                return grError;
            }
            break;
        }
        const Row_& row = rows_[position_];
        buffer.recordId = row.id;
        buffer.bookmark = BookmarkFromInt64(row.id);
        // Only data fields (FieldNo > 0) are copied. The buffer is indexed by field order and the
        // row by column, so a lone persistent Qty field reads values[1] into slot 0.
        for (const auto& field : Fields())
            if (field->FieldNo() > 0) buffer.values[field->Index()] = row.values[field->FieldNo() - 1];
        return grOK;
    }

    void InternalSetToRecord(const TRecordBuffer& buffer) override { position_ = IndexOfId(buffer.recordId); }
    void InternalGotoBookmark(const TBookmark& bookmark) override { position_ = IndexOfId(BookmarkToInt64(bookmark)); }

    void InternalPost() override {
        // The base step runs first, so if it throws, nothing below stores the record.
        TDataSet::InternalPost();
        const TRecordBuffer& buffer = ActiveBuffer();
        std::vector<TVariant> values(columns_.size());
        for (const auto& field : Fields())
            if (field->FieldNo() > 0) values[field->FieldNo() - 1] = buffer.values[field->Index()];
        // An edit replaces the row at position_ in place and keeps its id.
        if (State() == dsEdit) {
            rows_[position_].values = std::move(values);
            return;
        }
        // An appended record (bfEOF flag) or an out-of-range position goes to the end, a bfBOF
        // record goes to the front, and any other record goes in before the row at position_.
        if (buffer.bookmarkFlag == bfEOF || position_ < 0 || position_ > RowCount()) position_ = RowCount();
        if (buffer.bookmarkFlag == bfBOF) position_ = 0;
        rows_.insert(rows_.begin() + position_, {nextId_++, std::move(values)});
    }

    void InternalDelete() override {
        rows_.erase(rows_.begin() + position_);
        // Removing the last row pulls position_ back onto the new last row, or to -1 when no rows
        // remain.
        if (position_ >= RowCount()) position_ = RowCount() - 1;
    }

private:
    struct Row_ {
        std::int64_t id;
        std::vector<TVariant> values;
    };
    int IndexOfId(std::int64_t id) const {
        for (int index = 0; index < RowCount(); ++index)
            if (rows_[index].id == id) return index;
        return -1;
    }

    std::vector<Column> columns_;
    std::vector<Row_> rows_;
    std::int64_t nextId_ = 1;
    int position_ = -1;
    int fetches_ = 0;
    bool readOnly_ = false;
};

} // namespace vux::test
