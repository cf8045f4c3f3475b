#pragma once
// TEngineQuery: a dataset over the result of one statement (SQL, a list of lines) with named
// parameters (":name" markers, Params). ExecSQL runs the statement; a statement that yields
// rows leaves the query open on its result with the cursor on the first row. Open (and reading
// the field definitions) runs only a statement that reads: one SELECT, WITH ... SELECT or
// VALUES that SQLite reports as changing nothing; anything else fails with "Only a statement
// that reads can be run here: " and the statement, and nothing of it runs. Prepare parses the statement once, so it can run again and again
// with new parameter values; changing the statement text closes an open query (dropping any
// pending change) and releases the prepared statement.
//
// An empty statement fails with "The statement is empty" and leaves the query closed; so does
// any statement the engine rejects, with the engine's message. The result is read-only.
// Records are numbered from 1.
//
// Rows are read as they are shown: the query keeps a window of the rows read last and nothing
// else, however long the result. A record before the window is reached by running the
// statement again and stepping past the rows before it without reading them (the window is
// then placed so that further moves back find their rows in it). RecordCount counts the rows
// once with SQLite's count over the statement (for one table's rows, over the table's rows that
// pass its condition), without reading them.
//
// A statement over one table's rows (TKeyedSelect) is read in rowid order, or in its own order
// with the rowid ordering rows its terms leave equal, where SQLite reads it so as fast as the
// statement as written. Its records are then reached far from the window, or again after the
// statement was let go, from their rowids, learnt once and again after the database changed: in
// rowid order their ranks (TKeyRanks: from the table's count and lowest and highest rowid when
// it has no condition and no gaps, otherwise marked in one pass), and the rows from any place on
// come from one statement; in its own order the list of rowids in that order (eight bytes a
// row), and the rows from any place on are read one by one from their rowids.

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "EngineDataSet.h"
#include "EngineParams.h"
#include "KeyRanks.h"
#include "KeyedSelect.h"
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
    // Reads half a window ahead of the position, then resets the statement; reading further on
    // runs it again and steps past the rows already read. A statement that writes is read to
    // its end instead, as it never runs twice.
    void ReleaseReading() override;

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
    TVariant GetFieldData(const TField& field, const TRecordBuffer& buffer) const override;

private:
    void SqlChanged();
    TSqliteStatement& Statement();
    void ReleaseStatement();
    // Refuses a statement that may write, unless ExecSQL is opening the query.
    void CheckReading();
    // Forgets what was read (window, count, position, learned keys).
    void ForgetRows();
    void Start();
    // Binds the key a keyed statement reads from (the lowest for the whole result).
    void BindFrom(TSqliteStatement& statement, std::int64_t key) const;
    void ReadColumns();
    // Brings the row at index into the window; false when the result has fewer rows.
    bool Reach(int index) const;
    // Runs the statement again, stepping past the rows before start without reading them.
    void Restart(int start) const;
    // After ReleaseReading: runs the statement again up to where it had got.
    void Resume() const;
    // Whether a move that far is made from a key rather than by stepping (the keys are learnt
    // for a long move).
    bool ByKey(int distance) const;
    // Learns the keys of a keyed statement's rows, again after the database changed.
    void LearnKeys() const;
    int KeyCount() const;
    // The key of the row at index; false when the result has no such row.
    bool KeyAt(int index, std::int64_t& key) const;
    // Reads on from the row at index, found from its key; false when the result has no such row.
    bool StartAtKey(int index) const;
    // The next row from the statement, or from the next key; false at the end.
    bool StepRow() const;
    const std::vector<TVariant>& Row(int index) const { return window_[static_cast<size_t>(index - windowStart_)]; }
    int CountRows() const;

    TStringList sql_;
    TEngineParams params_;
    bool prepared_ = false;
    bool executing_ = false; // ExecSQL is opening the query on a statement that may write
    std::int64_t rowsAffected_ = 0;
    std::unique_ptr<TSqliteStatement> statement_;
    std::optional<TKeyedSelect> keyed_; // the texts the statement is read by, decided with it
    mutable std::unique_ptr<TSqliteStatement> lookup_; // an ordered keyed statement's row by its key
    mutable std::optional<TKeyRanks> ranks_;                  // rowids of a result in rowid order
    mutable std::optional<std::vector<std::int64_t>> orderedKeys_; // rowids of an ordered result, in order
    mutable TEngineConnection::TDataVersion keysVersion_;
    mutable bool lookingUp_ = false; // the rows from streamed_ on come one by one from their keys
    std::vector<TFieldType> types_;
    // The window: rows windowStart_ .. streamed_ - 1 of the result, the last ones the statement
    // gave; streamed_ counts the rows the statement has given since it started.
    static constexpr int kWindowRows = 1024;
    int windowRows_ = kWindowRows;
    mutable std::deque<std::vector<TVariant>> window_;
    mutable int windowStart_ = 0;
    mutable int streamed_ = 0;
    mutable bool complete_ = false; // the statement has given its last row
    mutable bool released_ = false; // the statement was reset before its last row
    mutable int count_ = -1;        // the number of rows, once known
    int position_ = -1;             // -1 before the first row, the record count after the last
};

} // namespace vux
