#pragma once
// TCustomDBGrid: the platform's data-aware grid. It shows the dataset of its DataSource through a
// data link: one grid column per TColumn (bound to a field by name), a title row (dgTitles), an
// indicator column (dgIndicator) that marks the current record, and one grid row per record of
// the link's window of record buffers. The window is exactly as large as the rows that fit the
// client height, so the grid never holds more records than it shows; scrolling moves the
// dataset's cursor and the window follows it.
//
// Rows: grid row TitleOffset() + r shows record r of the window; the current row is always the
// cursor's record. Columns: grid column IndicatorOffset() + c shows Columns().Items(c). Without
// columns of its own (Columns().State() == csDefault) the grid makes one column per visible field
// whenever the dataset opens or its fields change; adding a column makes the set the user's.
//
// Vertical scroll bar: for a dataset that can tell record numbers cheaply (IsSequenced) the bar
// maps to the record number (0 .. RecordCount - 1); otherwise it has three positions (start,
// middle, end). Lines and pages move the cursor by a record or a page; the thumb, when let go,
// goes to that record (or to the first or last record on the three-position bar).
//
// Keys (with an active dataset): Up, Down, Page Up, Page Down move the cursor; Down at the last
// record appends one with dgEditing on a modifiable dataset; Ctrl+Home / Ctrl+End go to the
// first / last record; Tab moves through the columns and past the row's end on to the
// window's next control (Shift+Tab past its start to the previous one); Insert inserts
// a record; Escape cancels a pending change; Ctrl+Delete deletes the current record after the
// question "Delete record?" (with dgConfirmDelete); F2, Enter or a typed character open the
// in-place editor (dgEditing), whose text is written into the field when it closes or the
// dataset leaves the record. Mouse: a press on a data cell or the indicator makes its record
// current; with dgColumnResize columns are sized and moved by dragging on the titles; the wheel
// moves by one record per notch.
//
// Errors of the dataset (a refused post, a failed delete) are not caught here; they reach the
// application's handler, which shows their message, and the dataset keeps its state.

#include <memory>
#include <vector>

#include "DataLink.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Grids.h"
#include "StringList.h"

namespace vux {

class TCustomDBGrid;
class TDBGridColumns;
class TColumn;

enum TDBGridOption {
    dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
    dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect
};
using TDBGridOptions = TSet<TDBGridOption>;

enum TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };
enum TDBGridColumnsState { csDefault, csCustomized };

// A column's title: caption (the field's label until set), font and alignment.
class TColumnTitle {
public:
    explicit TColumnTitle(TColumn& column);
    AnsiString Caption() const;
    void SetCaption(const AnsiString& caption);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    void Assign(const TColumnTitle& source);

private:
    friend class TColumn;
    TColumn& column_;
    AnsiString caption_;
    TFont font_;
    bool fontSet_ = false;
    TAlignment alignment_ = taLeftJustify;
};

class TColumn : public TPersistent {
public:
    explicit TColumn(TDBGridColumns& collection);
    ~TColumn() override;

    TDBGridColumns& Collection() const { return collection_; }
    TCustomDBGrid* Grid() const;
    int Index() const;
    void SetIndex(int index);

    const AnsiString& FieldName() const { return fieldName_; }
    void SetFieldName(const AnsiString& name);
    // The field of that name in the grid's dataset; nullptr when there is none (or no dataset).
    TField* Field() const;
    TColumnTitle& Title() { return title_; }
    const TColumnTitle& Title() const { return title_; }
    // The width in pixels; until set, a width that fits the field's display width and the title.
    int Width() const;
    virtual void SetWidth(int width);
    // The column's font follows the grid's until it is changed.
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    TColor Color() const;
    void SetColor(TColor colour);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    TStringList& PickList() { return pickList_; }
    const TStringList& PickList() const { return pickList_; }
    TColumnButtonStyle ButtonStyle() const { return buttonStyle_; }
    void SetButtonStyle(TColumnButtonStyle style) { buttonStyle_ = style; }

    // Forgets every setting made (width, font, colour, alignment, title).
    virtual void RestoreDefaults();
    // Copies another column's settings.
    void Assign(const TPersistent& source) override;

protected:
    // The grid lays its columns out again.
    void Changed();

private:
    friend class TCustomDBGrid;
    friend class TColumnTitle;
    friend class TDBGridColumns;
    void FollowGridFont();
    int DefaultWidth() const;

    TDBGridColumns& collection_;
    AnsiString fieldName_;
    TColumnTitle title_;
    int width_ = -1;
    TFont font_;
    bool fontSet_ = false;
    bool following_ = false;
    TColor color_ = clDefault;
    TAlignment alignment_ = taLeftJustify;
    bool alignmentSet_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    TStringList pickList_;
    TColumnButtonStyle buttonStyle_ = cbsAuto;
};

class TDBGridColumns {
public:
    explicit TDBGridColumns(TCustomDBGrid& grid);
    virtual ~TDBGridColumns();
    TDBGridColumns(const TDBGridColumns&) = delete;
    TDBGridColumns& operator=(const TDBGridColumns&) = delete;

    TCustomDBGrid& Grid() const { return grid_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError "List index out of bounds (<index>)" outside the list.
    TColumn* Items(int index) const;
    // Adds a column at the end; the set becomes the user's (csCustomized).
    TColumn* Add();
    void Delete(int index);
    void Clear();
    void Move(int from, int to);
    TDBGridColumnsState State() const { return state_; }
    // csDefault drops the user's columns and makes one per visible field.
    void SetState(TDBGridColumnsState state);
    // Makes one column per visible field of the dataset.
    void RebuildColumns();
    // While updating (calls nest) the grid does not lay itself out on every change.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

protected:
    virtual std::unique_ptr<TColumn> CreateColumn();

private:
    friend class TColumn;
    friend class TCustomDBGrid;
    TColumn* AddColumn();
    // Ends an update without laying the grid out (the grid is laying itself out).
    void EndUpdateQuietly() { --updateCount_; }
    void Changed();

    TCustomDBGrid& grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
    TDBGridColumnsState state_ = csDefault;
    int updateCount_ = 0;
};

// The bookmarks of the selected records, kept in the dataset's bookmark order so that finding
// one costs a binary search.
class TBookmarkList {
public:
    explicit TBookmarkList(TCustomDBGrid& grid) : grid_(grid) {}
    int Count() const { return static_cast<int>(items_.size()); }
    const TBookmark& Items(int index) const { return items_.at(index); }
    bool Find(const TBookmark& bookmark) const;
    // Adds or removes a bookmark; returns whether anything changed.
    bool Add(const TBookmark& bookmark);
    bool Remove(const TBookmark& bookmark);
    // The current record's selection.
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    void Clear();
    // Deletes every listed record from the dataset (the list ends empty).
    void Delete();

private:
    int Compare(const TBookmark& a, const TBookmark& b) const;
    std::vector<TBookmark>::const_iterator LowerBound(const TBookmark& bookmark) const;

    TCustomDBGrid& grid_;
    std::vector<TBookmark> items_;
};

using TDrawColumnCellEvent = std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column,
                                                TGridDrawState State)>;
using TDBGridClickEvent = std::function<void(TColumn* Column)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;

class TCustomDBGrid : public TCustomGrid {
public:
    explicit TCustomDBGrid(TComponent* owner);
    ~TCustomDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    // The link through which the grid reads its records.
    TDataLink& DataLink() const;
    TDBGridColumns& Columns() const { return *columns_; }

    // dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete,
    // dgCancelOnExit and dgEditing by default.
    TDBGridOptions Options() const { return options_; }
    virtual void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // The font of titles that have no font of their own; follows the grid's font until set.
    TFont& TitleFont() { return titleFont_; }

    // The current data column (0-based) and its field.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    TField* SelectedField() const;
    TBookmarkList& SelectedRows() { return selectedRows_; }
    const TBookmarkList& SelectedRows() const { return selectedRows_; }

    // 1 with titles (indicator) shown, else 0.
    int TitleOffset() const { return options_.Contains(dgTitles) ? 1 : 0; }
    int IndicatorOffset() const { return options_.Contains(dgIndicator) ? 1 : 0; }
    // The number of record rows that fit the client height (the link's window size).
    int VisibleDataRows() const;
    // The dataset of the data source while the link is active, else nullptr.
    TDataSet* ActiveDataSet() const;

    const TDrawColumnCellEvent& OnDrawColumnCell() const { return onDrawColumnCell_; }
    void SetOnDrawColumnCell(TDrawColumnCellEvent handler) { onDrawColumnCell_ = std::move(handler); }
    const TDBGridClickEvent& OnCellClick() const { return onCellClick_; }
    void SetOnCellClick(TDBGridClickEvent handler) { onCellClick_ = std::move(handler); }
    const TDBGridClickEvent& OnTitleClick() const { return onTitleClick_; }
    void SetOnTitleClick(TDBGridClickEvent handler) { onTitleClick_ = std::move(handler); }
    const TMovedEvent& OnColumnMoved() const { return onColumnMoved_; }
    void SetOnColumnMoved(TMovedEvent handler) { onColumnMoved_ = std::move(handler); }
    const TNotifyEvent& OnColExit() const { return onColExit_; }
    void SetOnColExit(TNotifyEvent handler) { onColExit_ = std::move(handler); }

protected:
    class TGridDataLink;

    // --- What the data link reports --------------------------------------------------------
    virtual void LinkActive(bool active);
    virtual void DataChanged();
    virtual void Scrolled(int distance);
    virtual void RecordChanged(TField* field);
    virtual void EditingChanged();
    virtual void DataLayoutChanged();
    // Writes a changed editor text into its field.
    virtual void UpdateData();

    // A subclass with its own column class puts its (empty) collection in place at construction.
    void ReplaceColumns(std::unique_ptr<TDBGridColumns> columns) { columns_ = std::move(columns); }
    // Lays the grid out again: columns, widths, line options, rows for the window.
    virtual void LayoutGrid();
    // Column widths and fixed columns after the columns were laid out.
    virtual void SetColumnAttributes();
    // Moves the current row onto the cursor's record.
    void SyncCurrentRow();
    // The width of the indicator column.
    int IndicatorWidth() const { return indicatorWidth_; }
    void SetIndicatorWidth(int width);
    // The height the title row gets when the grid is laid out.
    int TitleRowHeight() const { return titleRowHeight_; }
    void SetTitleRowHeight(int height);
    // The column of a grid column index (nullptr for the indicator or no column).
    TColumn* ColumnAt(int gridCol) const;
    // The record window's row of a grid row; -1 for titles or rows without a record.
    int RecordOfRow(int gridRow) const;
    bool AcquireFocus();
    // Moves the cursor; returns the distance moved (0 without an active dataset).
    int MoveBy(int distance);
    void DBGridKeyDown(TKey& key, TShiftState shift);
    bool CanModifyData() const;
    // The plain grid's end of a mouse press (sizing, moving, dragging) without the grid's clicks.
    void EndMouseAction(TMouseButton button, TShiftState shift, int x, int y) { TCustomGrid::MouseUp(button, shift, x, y); }
    // A click on a data cell (CellClick) or a title (TitleClick).
    virtual void CellClick(TColumn* column);
    virtual void TitleClick(TColumn* column);
    // The current column is about to change.
    virtual void ColExit();
    // Draws the indicator mark of a data row.
    void DrawIndicatorMark(const TRect& rect, int recordRow);
    // The text a data cell shows (the row's record is active).
    virtual AnsiString CellText(TColumn& column, TField& field) const;
    // Makes record row of the window the one fields read while fn runs.
    template <typename Fn>
    void WithRecord(int recordRow, Fn&& fn) const;

    void DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) override;
    bool SelectCell(int ACol, int ARow) override;
    void KeyDown(TKey& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void Resize() override;
    void FontChanged() override;
    void ColWidthsChanged() override;
    void ColumnMoved(int from, int to) override;
    bool CanEditShow() const override;
    AnsiString GetEditText(int ACol, int ARow) const override;
    void EditorTextEdited() override;
    void SetEditText(int ACol, int ARow, const AnsiString& value) override;
    bool VerticalBarNeeded(int areaHeight) const override;
    void GetVerticalBar(int& max, int& page, int& position) const override;
    void VerticalScrolled(TScrollCode code, int position) override;
    void DoExit() override;

private:
    friend class TColumn;
    friend class TDBGridColumns;
    void UpdateRowCount();
    int RowsThatFit() const;
    void TabThroughColumns(bool backward);
    void ApplyGridOptions();

    std::unique_ptr<TGridDataLink> link_;
    std::unique_ptr<TDBGridColumns> columns_;
    TBookmarkList selectedRows_;
    TDBGridOptions options_{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                            dgConfirmDelete, dgCancelOnExit};
    bool readOnly_ = false;
    TFont titleFont_;
    bool titleFontSet_ = false;
    int indicatorWidth_ = 11;
    int titleRowHeight_ = -1;
    bool layingOut_ = false;
    int pressedTitle_ = -1;

    TDrawColumnCellEvent onDrawColumnCell_;
    TDBGridClickEvent onCellClick_, onTitleClick_;
    TMovedEvent onColumnMoved_;
    TNotifyEvent onColExit_;
};

template <typename Fn>
void TCustomDBGrid::WithRecord(int recordRow, Fn&& fn) const {
    TDataLink& link = DataLink();
    const int saved = link.ActiveRecord();
    link.SetActiveRecord(recordRow);
    try {
        fn();
    } catch (...) {
        link.SetActiveRecord(saved);
        throw;
    }
    link.SetActiveRecord(saved);
}

} // namespace vux
