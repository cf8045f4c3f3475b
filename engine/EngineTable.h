#pragma once
// TEngineTable: a dataset over one table of a catalogued database (TableName), in the table's
// natural order (the order rows were added, by rowid). The filter text (Filter, Filtered) is an
// expression of the engine's SQL over the table's bare column names; while filtering is on
// only rows for which it is true are shown, and an empty filter text shows every row. Setting
// a filter the engine rejects raises its error and leaves the table as it was.
//
// Opening reads only the rows shown. Without a filter, and under a filter SQLite answers through
// an index, RecordCount, RecNo and SetRecNo are cheap at any depth (IsSequenced): the keys of the
// rows shown are learnt once, with the count. Under a filter that has to read the table,
// RecordCount is counted once and kept up to date by the table's own changes, and RecNo answers
// -1 where the table has not counted its way from the first or the last record until a record
// is first reached by number (IsSequenced is false).
// Editing writes through to the database at Post (UPDATE, INSERT) and Delete; columns the
// database computes are not written, and an insert leaves null columns to their defaults. A post
// while another program writes to the database waits at most TEngineConnection::kBusyWaitMs,
// then fails with kPostBusyMessage and keeps the record in its edit or insert state.
// Records are numbered from 1; bookmarks are the rows' rowids.

#include <memory>
#include <optional>

#include "EngineDataSet.h"

namespace vux {

class TTableCursor;

class TEngineTable : public TEngineDataSet {
public:
    // A post refused because another program holds the database's write lock (EDatabaseBusy,
    // after TEngineConnection::kBusyWaitMs); the record stays in its edit or insert state.
    static constexpr const char* kPostBusyMessage =
        "Another program is writing to the database. Your change is kept: post it again in a moment.";

    explicit TEngineTable(TComponent* owner = nullptr);
    ~TEngineTable() override;

    const AnsiString& TableName() const { return tableName_; }
    // Changing the table closes an open dataset.
    void SetTableName(const AnsiString& name);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    int RecordCount() const override;
    int RecNo() const override;
    void SetRecNo(int recNo) override;
    bool IsSequenced() const override;
    bool BookmarkValid(const TBookmark& bookmark) const override;
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const override;
    bool CanModify() const override { return !readOnly_; }

    void ReleaseReading() override;

    void SetFilter(const AnsiString& text) override;
    void SetFiltered(bool filtered) override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalInitFieldDefs() override;
    void InternalFirst() override;
    void InternalLast() override;
    TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) override;
    void InternalSetToRecord(const TRecordBuffer& buffer) override;
    void InternalGotoBookmark(const TBookmark& bookmark) override;
    void InternalPost() override;
    void InternalDelete() override;
    void InternalRefresh() override;

private:
    void ReadColumns();
    // A cursor over the table with the given filter (translated here); raises the engine's
    // error for a filter it rejects.
    std::unique_ptr<TTableCursor> MakeCursor(const AnsiString& filter, bool filtered);
    void ChangeFilter(const AnsiString& text, bool filtered);
    std::int64_t WriteRecord();
    void BeforeWrite(std::optional<std::int64_t> key);

    AnsiString tableName_;
    AnsiString storedName_; // the table's name as the database spells it, read when opening
    bool readOnly_ = false;
    std::unique_ptr<TTableCursor> cursor_;
};

} // namespace vux
