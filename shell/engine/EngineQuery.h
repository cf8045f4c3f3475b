#pragma once
// TEngineQuery: a dataset over the result of one statement (SQL, a list of lines) with named
// parameters (":name" markers, Params). ExecSQL runs the statement; a statement that yields
// rows leaves the query open on its result with the cursor on the first row. Open runs a
// statement that yields rows. Prepare parses the statement once, so it can run again and again
// with new parameter values; changing the statement text closes an open query (dropping any
// pending change) and releases the prepared statement.
//
// An empty statement fails with "The statement is empty" and leaves the query closed; so does
// any statement the engine rejects, with the engine's message. Rows are read as they are shown
// and kept; RecordCount reads them all. The result is read-only. Records are numbered from 1.

#include <memory>
#include <vector>

#include "EngineDataSet.h"
#include "EngineParams.h"
#include "StringList.h"

namespace vux {

class TEngineQuery : public TEngineDataSet {
public:
    explicit TEngineQuery(TComponent* owner = nullptr);
    ~TEngineQuery() override;

    const TStringList& SQL() const { return sql_; }
    void SetSQL(const TStringList& lines);
    void SetSQLText(const AnsiString& text);
    void AddSQL(const AnsiString& line);
    void ClearSQL();

    TEngineParams& Params() { return params_; }
    const TEngineParams& Params() const { return params_; }
    int ParamCount() const { return params_.Count(); }
    TEngineParam& ParamByName(std::string_view name) { return params_.ParamByName(name); }

    void Prepare();
    void Unprepare();
    bool Prepared() const { return prepared_; }
    // Runs the statement (see above). Rows changed are in RowsAffected.
    void ExecSQL();
    std::int64_t RowsAffected() const { return rowsAffected_; }

    int RecordCount() const override;
    int RecNo() const override;
    void SetRecNo(int recNo) override;
    bool BookmarkValid(const TBookmark& bookmark) const override;
    bool CanModify() const override { return false; }

    void CloseForDisconnect() override;

    // Runs the statement afresh and hands every row's texts straight from the engine to visit,
    // without keeping the rows or moving the cursor (the fast way to copy a whole result).
    void ReadRecordTexts(const std::vector<TField*>& fields, const TRecordTextsVisitor& visit) override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalInitFieldDefs() override;
    void InternalFirst() override;
    void InternalLast() override;
    TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) override;
    void InternalSetToRecord(const TRecordBuffer& buffer) override;
    void InternalGotoBookmark(const TBookmark& bookmark) override;
    void InternalDelete() override;
    void InternalRefresh() override;

private:
    void SqlChanged();
    TSqliteStatement& Statement();
    void ReleaseStatement();
    void Start();
    void ReadColumns();
    // Reads rows until the one at index is there; false when the result has fewer rows.
    bool Reach(int index) const;

    TStringList sql_;
    TEngineParams params_;
    bool prepared_ = false;
    std::int64_t rowsAffected_ = 0;
    std::unique_ptr<TSqliteStatement> statement_;
    std::vector<TFieldType> types_;
    mutable std::vector<std::vector<TVariant>> rows_;
    mutable bool complete_ = false;
    int position_ = -1; // -1 before the first row, rows_.size() after the last
};

} // namespace vux
