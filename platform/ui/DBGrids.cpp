/*
 * Connects a grid control to a data set through a data link and shows one screen row for each
 * buffered record. The data link forwards the data set's notifications to the grid, which sizes
 * its rows to the link's buffer and keeps its current row on the active record. A column
 * collection describes the grid's data columns, either rebuilt from the data set's visible fields
 * or made by the user. Any change to a column runs back through the collection into LayoutGrid,
 * unless an update count or the layingOut_ flag holds it back. A sorted bookmark list holds the
 * selected rows, and keys, mouse and scroll bar act on the data set rather than on grid cells
 * directly.
 */
#include "DBGrids.h"

#include <algorithm>

#include "Field.h"
#include "UserPrompt.h"

namespace vux {
namespace {

// Default widths never grow beyond this many characters (memo fields are huge).
constexpr int kMaxDefaultChars = 40;

} // namespace

// ---- the data link ----

class TCustomDBGrid::TGridDataLink : public TDataLink {
public:
    explicit TGridDataLink(TCustomDBGrid& grid) : grid_(grid) {}

protected:
    // Each override hands one notification from the data link to the grid method that handles it.
    void ActiveChanged() override { grid_.LinkActive(Active()); }
    void DataSetChanged() override { grid_.DataChanged(); }
    void DataSetScrolled(int distance) override { grid_.Scrolled(distance); }
    void RecordChanged(TField* field) override { grid_.RecordChanged(field); }
    void EditingChanged() override { grid_.EditingChanged(); }
    void LayoutChanged() override { grid_.DataLayoutChanged(); }
    void UpdateData() override { grid_.UpdateData(); }
    // Goes through the same write as UpdateData, so editor text that has not been saved is put
    // into the field when the link asks for browse mode.
    void CheckBrowseMode() override { grid_.UpdateData(); }

private:
    TCustomDBGrid& grid_;
};

// ---- TColumnTitle ----

TColumnTitle::TColumnTitle(TColumn& column) : column_(column) {
    // While the column is copying the grid's title font (following_ is set), the change is not
    // counted as the title's own font, so later grid font changes still reach it.
    font_.SetOnChange([this](TObject*) {
        if (!column_.following_) fontSet_ = true;
        column_.Changed();
    });
}

// Falls back from the title's own caption to the field's display label, then to the bare field
// name when no field is found.
AnsiString TColumnTitle::Caption() const {
    if (!caption_.empty()) return caption_;
    if (TField* field = column_.Field()) return field->DisplayLabel();
    return column_.FieldName();
}

void TColumnTitle::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    column_.Changed();
}

void TColumnTitle::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    column_.Changed();
}

void TColumnTitle::Assign(const TColumnTitle& source) {
    caption_ = source.caption_;
    alignment_ = source.alignment_;
    // The font is copied only when the source title has its own font, so a title that follows the
    // grid font goes on following it.
    if (source.fontSet_) font_.Assign(source.font_);
}

// ---- TColumn ----

TColumn::TColumn(TDBGridColumns& collection) : collection_(collection), title_(*this) {
    // Same rule as the title font: only font changes made outside FollowGridFont mark the column's
    // font as its own.
    font_.SetOnChange([this](TObject*) {
        if (!following_) fontSet_ = true;
        Changed();
    });
    // The column starts with the grid's data and title fonts, and neither counts as its own.
    FollowGridFont();
}

TColumn::~TColumn() = default;

TCustomDBGrid* TColumn::Grid() const { return &collection_.Grid(); }

// Linear search through the owning collection; -1 when the column is not in it.
int TColumn::Index() const {
    for (int index = 0; index < collection_.Count(); ++index)
        if (collection_.Items(index) == this) return index;
    return -1;
}

// Move validates both positions through Items, so an index out of range throws EListError.
void TColumn::SetIndex(int index) { collection_.Move(Index(), index); }

void TColumn::SetFieldName(const AnsiString& name) {
    fieldName_ = name;
    Changed();
}

// Null when the grid has no data source, the source has no data set, the field name is empty, or
// the data set has no such field.
TField* TColumn::Field() const {
    TDataSet* dataSet = collection_.Grid().DataSource() ? collection_.Grid().DataSource()->DataSet() : nullptr;
    return dataSet && !fieldName_.empty() ? dataSet->FindField(fieldName_) : nullptr;
}

// Measures with a throwaway 1x1 bitmap's canvas, so the width can be worked out without the grid's
// own canvas.
int TColumn::DefaultWidth() const {
    TBitmap measure(1, 1);
    TCanvas& canvas = measure.Canvas();
    canvas.Font().Assign(font_);
    const TField* field = Field();
    // The field's display width is capped, so a field with display width 100 counts as 40
    // characters, while a column without a field counts as 10.
    const int chars = field ? std::min(field->DisplayWidth(), kMaxDefaultChars) : 10;
    // With "0" measuring 7 pixels and 40 characters this gives 40 * 7 + 4 = 284; the title's
    // caption, measured in the title font plus 4, wins if it is wider.
    int width = chars * canvas.TextWidth("0") + 4;
    canvas.Font().Assign(title_.font_);
    return std::max(width, canvas.TextWidth(title_.Caption()) + 4);
}

// A negative width_ means no width of its own, and the width is then worked out afresh each time
// from the font and field.
int TColumn::Width() const { return width_ >= 0 ? width_ : DefaultWidth(); }

void TColumn::SetWidth(int width) {
    // Negative widths become 0, so SetWidth cannot take a column back to its default width; only
    // RestoreDefaults, which sets -1, can.
    width = std::max(width, 0);
    if (width == width_) return;
    width_ = width;
    Changed();
}

// clDefault means the column takes the grid's current colour.
TColor TColumn::Color() const { return color_ == clDefault ? collection_.Grid().Color() : color_; }

void TColumn::SetColor(TColor colour) {
    color_ = colour;
    Changed();
}

void TColumn::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    alignmentSet_ = true;
    Changed();
}

void TColumn::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

// following_ marks the font copies made here, so the change handlers do not set fontSet_; fonts
// already set by the user are left alone.
void TColumn::FollowGridFont() {
    following_ = true;
    if (!fontSet_) font_.Assign(collection_.Grid().Font());
    if (!title_.fontSet_) title_.font_.Assign(collection_.Grid().titleFont_);
    following_ = false;
}

// Fields are reset directly, without going through the setters, so there is only one Changed at
// the end instead of one per property.
void TColumn::RestoreDefaults() {
    width_ = -1;
    fontSet_ = false;
    title_.fontSet_ = false;
    title_.caption_.clear();
    title_.alignment_ = taLeftJustify;
    color_ = clDefault;
    alignment_ = taLeftJustify;
    alignmentSet_ = false;
    FollowGridFont();
    Changed();
}

void TColumn::Assign(const TPersistent& source) {
    const auto* column = dynamic_cast<const TColumn*>(&source);
    if (!column) {
        TPersistent::Assign(source);
        return;
    }
    // Holding the update count means only the EndUpdate at the end can lay out the grid, once for
    // the whole copy.
    collection_.BeginUpdate();
    fieldName_ = column->fieldName_;
    title_.Assign(column->title_);
    width_ = column->width_;
    if (column->fontSet_) font_.Assign(column->font_);
    color_ = column->color_;
    alignment_ = column->alignment_;
    alignmentSet_ = column->alignmentSet_;
    readOnly_ = column->readOnly_;
    visible_ = column->visible_;
    pickList_ = column->pickList_;
    buttonStyle_ = column->buttonStyle_;
    collection_.EndUpdate();
}

void TColumn::Changed() { collection_.Changed(); }

// ---- TDBGridColumns ----

TDBGridColumns::TDBGridColumns(TCustomDBGrid& grid) : grid_(grid) {}

TDBGridColumns::~TDBGridColumns() {
    // The count stays raised while the columns are destroyed, so the collection counts as updating
    // during teardown.
    ++updateCount_;
    items_.clear();
}

TColumn* TDBGridColumns::Items(int index) const {
    // Every index check in the collection goes through here, so a bad index throws instead of
    // reaching the vector.
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[index].get();
}

std::unique_ptr<TColumn> TDBGridColumns::CreateColumn() { return std::make_unique<TColumn>(*this); }

TColumn* TDBGridColumns::AddColumn() {
    items_.push_back(CreateColumn());
    return items_.back().get();
}

TColumn* TDBGridColumns::Add() {
    // The fields' own columns are thrown away without a layout of their own; the Changed after the
    // new column is added lays out the grid once.
    if (state_ == csDefault) {
        // The first column of the user's own replaces the ones made from the fields.
        ++updateCount_;
        items_.clear();
        --updateCount_;
        state_ = csCustomized;
    }
    TColumn* column = AddColumn();
    Changed();
    return column;
}

void TDBGridColumns::Delete(int index) {
    // Called only for its bounds check, so a bad index throws before erase.
    Items(index);
    items_.erase(items_.begin() + index);
    Changed();
}

void TDBGridColumns::Clear() {
    items_.clear();
    Changed();
}

// Both positions must already exist; moving [A, B, C] from 0 to 2 removes A to leave [B, C] and
// inserts it at 2, giving [B, C, A].
void TDBGridColumns::Move(int from, int to) {
    Items(from);
    Items(to);
    if (from == to) return;
    std::unique_ptr<TColumn> column = std::move(items_[from]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(column));
    Changed();
}

void TDBGridColumns::SetState(TDBGridColumnsState state) {
    state_ = state;
    // Returning to csDefault replaces the current columns with ones made from the fields, while
    // csCustomized keeps whatever columns there are.
    if (state == csDefault) RebuildColumns();
}

// Makes one column for each visible field, in field order; without a data set the collection just
// ends up empty.
void TDBGridColumns::RebuildColumns() {
    BeginUpdate();
    items_.clear();
    TDataSet* dataSet = grid_.DataSource() ? grid_.DataSource()->DataSet() : nullptr;
    if (dataSet)
        for (int index = 0; index < dataSet->FieldCount(); ++index) {
            TField* field = dataSet->Fields()[index];
            // The field name is set directly rather than through SetFieldName, so no Changed runs
            // for each column; EndUpdate lays out once.
            if (field->Visible()) AddColumn()->fieldName_ = field->FieldName();
        }
    EndUpdate();
}

void TDBGridColumns::EndUpdate() {
    // Nested BeginUpdate calls need matching EndUpdates; only the last one lays out the grid, and
    // an extra EndUpdate at zero does nothing.
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TDBGridColumns::Changed() {
    if (!Updating()) grid_.LayoutGrid();
}

// ---- TBookmarkList ----

int TBookmarkList::Compare(const TBookmark& a, const TBookmark& b) const {
    // With an active data set its own bookmark comparison decides the order; otherwise the
    // bookmarks' own < ordering does.
    TDataSet* dataSet = grid_.ActiveDataSet();
    return dataSet ? dataSet->CompareBookmarks(a, b) : (a < b ? -1 : (b < a ? 1 : 0));
}

// items_ is kept sorted by Compare, so a binary search finds where a bookmark is or would go.
std::vector<TBookmark>::const_iterator TBookmarkList::LowerBound(const TBookmark& bookmark) const {
    return std::lower_bound(items_.begin(), items_.end(), bookmark,
                            [this](const TBookmark& a, const TBookmark& b) { return Compare(a, b) < 0; });
}

bool TBookmarkList::Find(const TBookmark& bookmark) const {
    // An empty bookmark never matches, and Add refuses it, so empty bookmarks never enter the
    // list.
    if (bookmark.empty()) return false;
    const auto found = LowerBound(bookmark);
    return found != items_.end() && Compare(*found, bookmark) == 0;
}

bool TBookmarkList::Add(const TBookmark& bookmark) {
    // Duplicates are refused, so each record is in the list at most once; the result tells whether
    // anything was added.
    if (bookmark.empty() || Find(bookmark)) return false;
    items_.insert(LowerBound(bookmark), bookmark);
    return true;
}

bool TBookmarkList::Remove(const TBookmark& bookmark) {
    if (!Find(bookmark)) return false;
    items_.erase(LowerBound(bookmark));
    return true;
}

bool TBookmarkList::CurrentRowSelected() const {
    TDataSet* dataSet = grid_.ActiveDataSet();
    return dataSet && Find(dataSet->GetBookmark());
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
    TDataSet* dataSet = grid_.ActiveDataSet();
    if (!dataSet) return;
    const TBookmark bookmark = dataSet->GetBookmark();
    // The grid is repainted only when the selection really changed.
    if (selected ? Add(bookmark) : Remove(bookmark)) grid_.Invalidate();
}

void TBookmarkList::Clear() {
    if (items_.empty()) return;
    items_.clear();
    grid_.Invalidate();
}

void TBookmarkList::Delete() {
    TDataSet* dataSet = grid_.ActiveDataSet();
    if (!dataSet) return;
    // Controls stay disabled while records are deleted one by one, and the catch turns them back
    // on before the error goes on.
    dataSet->DisableControls();
    try {
        // From the last, so that every bookmark still names its record when it is reached.
        while (!items_.empty()) {
            // Bookmarks the data set no longer accepts are simply dropped from the list.
            if (dataSet->BookmarkValid(items_.back())) {
                dataSet->GotoBookmark(items_.back());
                dataSet->Delete();
            }
            items_.pop_back();
        }
    } catch (...) {
        dataSet->EnableControls();
        throw;
    }
    dataSet->EnableControls();
}

// ---- TCustomDBGrid: settings ----

TCustomDBGrid::TCustomDBGrid(TComponent* owner)
    : TCustomGrid(owner), link_(std::make_unique<TGridDataLink>(*this)),
      columns_(std::make_unique<TDBGridColumns>(*this)), selectedRows_(*this) {
    // The copy is made before the change handler is attached, so the title font starts as the grid
    // font without counting as set by the user.
    titleFont_.Assign(Font());
    titleFont_.SetOnChange([this](TObject*) {
        titleFontSet_ = true;
        // Columns whose title font is not their own get the new title font.
        for (int index = 0; index < columns_->Count(); ++index) columns_->Items(index)->FollowGridFont();
        Invalidate();
    });
    // The grid is laid out once from the start, so the indicator and a data column exist before
    // any data source is set.
    LayoutGrid();
}

TCustomDBGrid::~TCustomDBGrid() {
    // The link goes first so that nothing reaches a half-destroyed grid.
    link_->SetDataSource(nullptr);
}

TDataLink& TCustomDBGrid::DataLink() const { return *link_; }

TDataSource* TCustomDBGrid::DataSource() const { return link_->DataSource(); }

int TCustomDBGrid::VisibleDataRows() const { return link_->BufferCount(); }

void TCustomDBGrid::SetDataSource(TDataSource* source) {
    if (source == link_->DataSource()) return;
    link_->SetDataSource(source);
    // When the new source leaves the link inactive, LinkActive(false) is called directly, so the
    // grid clears its selection and lays out with no data set.
    if (!link_->Active()) LinkActive(false);
}

void TCustomDBGrid::SetOptions(TDBGridOptions options) {
    if (options == options_) return;
    // Only switching multi-select off clears the selected rows; switching it on keeps the list as
    // it is.
    const bool multiSelectOff = options_.Contains(dgMultiSelect) && !options.Contains(dgMultiSelect);
    options_ = options;
    if (multiSelectOff) selectedRows_.Clear();
    LayoutGrid();
}

void TCustomDBGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (readOnly) HideEditor();
}

void TCustomDBGrid::SetIndicatorWidth(int width) {
    indicatorWidth_ = std::max(width, 0);
    LayoutGrid();
}

void TCustomDBGrid::SetTitleRowHeight(int height) {
    titleRowHeight_ = height;
    // A negative height means the title keeps its current height; row counts are redone only when
    // a title row is shown and its height has to change.
    if (TitleOffset() > 0 && height >= 0 && RowHeights(0) != height) UpdateRowCount();
}

TDataSet* TCustomDBGrid::ActiveDataSet() const { return link_->Active() ? link_->DataSet() : nullptr; }

int TCustomDBGrid::SelectedIndex() const { return Col() - IndicatorOffset(); }

void TCustomDBGrid::SetSelectedIndex(int index) {
    // With an indicator column the grid column is one more than the index: index 0 becomes column
    // 1. Indices outside the data columns are ignored.
    const int col = index + IndicatorOffset();
    if (col >= FixedCols() && col < ColCount() && col != Col()) SetCol(col);
}

TField* TCustomDBGrid::SelectedField() const {
    TColumn* column = ColumnAt(Col());
    return column ? column->Field() : nullptr;
}

TColumn* TCustomDBGrid::ColumnAt(int gridCol) const {
    const int index = gridCol - IndicatorOffset();
    // Null for the indicator column and for any grid column past the last data column.
    return index >= 0 && index < columns_->Count() ? columns_->Items(index) : nullptr;
}

int TCustomDBGrid::RecordOfRow(int gridRow) const {
    // With a title row, grid row 1 is record 0; rows past the link's record count give -1.
    const int record = gridRow - TitleOffset();
    return record >= 0 && record < link_->RecordCount() ? record : -1;
}

bool TCustomDBGrid::CanModifyData() const {
    TDataSet* dataSet = ActiveDataSet();
    // Editing needs an active data set that allows changes, and neither the grid nor the link may
    // be read-only.
    return dataSet && !readOnly_ && !link_->ReadOnly() && dataSet->CanModify();
}

// ---- layout ----

void TCustomDBGrid::ApplyGridOptions() {
    // Builds the base grid's options from the grid's own option set; dgColumnResize turns on both
    // sizing and moving, and range selection is always off.
    TGridOptions grid = TCustomGrid::Options();
    auto set = [&grid](TGridOption option, bool on) {
        if (on) grid.Include(option);
        else grid.Exclude(option);
    };
    set(goFixedVertLine, options_.Contains(dgColLines));
    set(goVertLine, options_.Contains(dgColLines));
    set(goFixedHorzLine, options_.Contains(dgRowLines));
    set(goHorzLine, options_.Contains(dgRowLines));
    set(goRowSelect, options_.Contains(dgRowSelect));
    set(goTabs, options_.Contains(dgTabs));
    set(goColSizing, options_.Contains(dgColumnResize));
    set(goColMoving, options_.Contains(dgColumnResize));
    set(goEditing, options_.Contains(dgEditing));
    set(goAlwaysShowEditor, options_.Contains(dgAlwaysShowEditor));
    set(goRangeSelect, false);
    // The base options are set only when they differ, so laying out with unchanged options does
    // not change the base grid.
    if (!(grid == TCustomGrid::Options())) TCustomGrid::SetOptions(grid);
}

void TCustomDBGrid::LayoutGrid() {
    // Returns at once when called again from inside a layout, or while the columns are being
    // updated; EndUpdate lays out later.
    if (layingOut_ || columns_->Updating()) return;
    layingOut_ = true;
    try {
        // Default columns that were never made, for instance because the grid was laid out before
        // the link became active, are made here.
        if (columns_->State() == csDefault && link_->Active() && columns_->Count() == 0) columns_->RebuildColumns();
        ApplyGridOptions();
        // There is always at least one non-fixed column, even when no column is defined.
        SetColCount(IndicatorOffset() + std::max(columns_->Count(), 1));
        SetColumnAttributes();
        UpdateRowCount();
    } catch (...) {
        layingOut_ = false;
        throw;
    }
    // The flag is cleared on both paths, so an error thrown part way does not block every later
    // layout.
    layingOut_ = false;
    Invalidate();
}

void TCustomDBGrid::SetColumnAttributes() {
    // Hidden columns get width 0 rather than being removed, so grid column numbers still match
    // column indices plus the indicator offset.
    if (IndicatorOffset() > 0) SetColWidths(0, indicatorWidth_);
    for (int index = 0; index < columns_->Count(); ++index)
        SetColWidths(index + IndicatorOffset(), columns_->Items(index)->Visible() ? columns_->Items(index)->Width() : 0);
    // The fixed column count follows the indicator only when there is a column left to be
    // non-fixed.
    if (FixedCols() != IndicatorOffset() && IndicatorOffset() < ColCount()) SetFixedCols(IndicatorOffset());
}

int TCustomDBGrid::RowsThatFit() const {
    // Grid lines count only when row lines are drawn.
    const int line = options_.Contains(dgRowLines) ? GridLineWidth() : 0;
    int height = CellArea().Height();
    if (TitleOffset() > 0) height -= RowHeights(0) + line;
    // With a 200 pixel area, a 20 pixel title, 1 pixel lines and 18 pixel rows: (200 - 21) / 19 =
    // 9 rows. At least one row is always reported, and the divisor is at least 1.
    return std::max(height / std::max(DefaultRowHeight() + line, 1), 1);
}

void TCustomDBGrid::UpdateRowCount() {
    const int title = TitleOffset();
    const int titleHeight = title > 0 ? (titleRowHeight_ >= 0 ? titleRowHeight_ : RowHeights(0)) : 0;
    // The window size depends on the title height, which must survive the row count change.
    if (title > 0) SetRowHeights(0, titleHeight);
    // The link's buffer is resized before its record count is read, so the row count matches the
    // new buffer.
    link_->SetBufferCount(RowsThatFit());
    const int records = link_->Active() ? link_->RecordCount() : 0;
    // A non-fixed row is made first, so there is one when the fixed row count is set.
    if (RowCount() < title + 1) SetRowCount(title + 1);
    if (FixedRows() != title) SetFixedRows(title);
    // At least one data row stays even without records.
    SetRowCount(title + std::max(records, 1));
    if (title > 0 && RowHeights(0) != titleHeight) SetRowHeights(0, titleHeight);
    SyncCurrentRow();
}

void TCustomDBGrid::SyncCurrentRow() {
    // The grid's row follows the link's active record, which is the first record when the link is
    // inactive.
    const int row = TitleOffset() + (link_->Active() ? link_->ActiveRecord() : 0);
    // The column is pulled back into the non-fixed range, as the column count may have just
    // shrunk.
    const int col = std::clamp(Col(), FixedCols(), ColCount() - 1);
    if (row != Row() || col != Col()) {
        // The selection is moved only when the row exists.
        if (row < RowCount()) SetSelection({col, row, col, row});
    }
    UpdateScrollBars();
}

void TCustomDBGrid::Resize() {
    TCustomGrid::Resize();
    // A new height changes how many records fit, so the buffer and rows are worked out again.
    UpdateRowCount();
}

void TCustomDBGrid::FontChanged() {
    if (!titleFontSet_) {
        titleFont_.Assign(Font());
        // The assign above can run the title font's change handler, which marks the font as set;
        // the flag goes back so the title keeps following the grid font.
        titleFontSet_ = false;
    }
    for (int index = 0; index < columns_->Count(); ++index) columns_->Items(index)->FollowGridFont();
    TCustomGrid::FontChanged();
}

void TCustomDBGrid::ColWidthsChanged() {
    TCustomGrid::ColWidthsChanged();
    // Widths set by the layout itself are not copied back into the columns.
    if (layingOut_) return;
    // A width sized by dragging becomes the column's own.
    for (int index = 0; index < columns_->Count(); ++index) {
        TColumn* column = columns_->Items(index);
        const int width = ColWidths(index + IndicatorOffset());
        // A column with no width of its own is compared against its default width, so only a real
        // change gives it a fixed width; hidden columns, drawn at 0, are skipped.
        if (column->Visible() && width != column->Width()) {
            columns_->BeginUpdate();
            column->SetWidth(width);
            // The width is stored without laying out again, because the grid already shows it.
            columns_->EndUpdateQuietly();
        }
    }
}

void TCustomDBGrid::ColumnMoved(int from, int to) {
    const int offset = IndicatorOffset();
    // Moves involving the indicator column are ignored.
    if (from < offset || to < offset) return;
    columns_->BeginUpdate();
    // The state is set directly, not through SetState, so the field columns are kept in their new
    // order instead of being rebuilt, and a later rebuild from fields cannot undo the move.
    if (columns_->State() == csDefault) columns_->state_ = csCustomized;
    // Move's Changed is held back by the raised update count, because the grid has already moved
    // its columns.
    columns_->Move(from - offset, to - offset);
    columns_->EndUpdateQuietly();
    if (onColumnMoved_) onColumnMoved_(this, from, to);
}

// ---- what the data link reports ----

void TCustomDBGrid::LinkActive(bool active) {
    // Bookmarks from a closed data set are dropped, so the selection never refers to records that
    // are gone.
    if (!active) selectedRows_.Clear();
    HideEditor(true);
    // Default columns are rebuilt, which lays out the grid at EndUpdate; user columns keep their
    // settings and only the layout is redone.
    if (columns_->State() == csDefault) columns_->RebuildColumns();
    else LayoutGrid();
}

void TCustomDBGrid::DataChanged() {
    UpdateRowCount();
    Invalidate();
}

void TCustomDBGrid::Scrolled(int distance) {
    SyncCurrentRow();
    Invalidate();
}

void TCustomDBGrid::RecordChanged(TField* field) {
    // The editor's text is replaced only when it holds no changes of the user's and the change
    // touched its field, or all fields when field is null.
    if (EditorMode() && InplaceEditor() && (!field || field == SelectedField()) && !InplaceEditor()->Modified())
        if (TField* selected = SelectedField()) InplaceEditor()->SetText(selected->Text());
    Invalidate();
}

void TCustomDBGrid::EditingChanged() { Invalidate(); }

void TCustomDBGrid::DataLayoutChanged() {
    if (columns_->State() == csDefault) columns_->RebuildColumns();
    else LayoutGrid();
}

void TCustomDBGrid::EditorTextEdited() {
    // The first change of the text puts the record into edit state.
    if (!link_->Editing()) link_->Edit();
}

void TCustomDBGrid::UpdateData() {
    // Writes only when the editor is shown, its text was changed, and the record is being edited.
    if (!EditorMode() || !InplaceEditor()->Modified() || !link_->Editing()) return;
    TField* field = SelectedField();
    if (!field) return;
    field->SetText(InplaceEditor()->Text());
    // Clearing the flag means the same text is not written again on the next call.
    InplaceEditor()->setModified(false);
}

// ---- editing ----

bool TCustomDBGrid::CanEditShow() const {
    // Every check must pass: the base grid allows the editor, the data can be changed, and the
    // cell's column and field are not read-only.
    if (!TCustomGrid::CanEditShow() || !CanModifyData()) return false;
    const TColumn* column = ColumnAt(Col());
    const TField* field = column ? column->Field() : nullptr;
    return field && !column->ReadOnly() && field->CanModify();
}

AnsiString TCustomDBGrid::GetEditText(int ACol, int ARow) const {
    const TColumn* column = ColumnAt(ACol);
    const TField* field = column ? column->Field() : nullptr;
    return field ? field->Text() : AnsiString();
}

void TCustomDBGrid::SetEditText(int ACol, int ARow, const AnsiString& value) {
    TColumn* column = ColumnAt(ACol);
    TField* field = column ? column->Field() : nullptr;
    // If the record cannot be put into edit state, the value is dropped.
    if (!field || !link_->Edit()) return;
    field->SetText(value);
}

// ---- scroll bar ----

bool TCustomDBGrid::VerticalBarNeeded(int areaHeight) const {
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) return false;
    // A sequenced data set knows its full size, so the bar is needed when not all records fit;
    // otherwise a full buffer suggests there are more.
    if (dataSet->IsSequenced()) return dataSet->RecordCount() > link_->BufferCount();
    return link_->RecordCount() >= link_->BufferCount();
}

void TCustomDBGrid::GetVerticalBar(int& max, int& page, int& position) const {
    TDataSet* dataSet = ActiveDataSet();
    page = std::max(link_->BufferCount(), 1);
    if (!dataSet) {
        max = position = 0;
    } else if (dataSet->IsSequenced()) {
        // With 50 records the range is 0 to 49, and record number 1 gives position 0.
        max = std::max(dataSet->RecordCount() - 1, 0);
        position = std::clamp(dataSet->RecNo() - 1, 0, max);
    } else {
        // Start, middle, end.
        max = 2;
        page = 1;
        // Without record numbers the thumb can only show the first record, the last, or somewhere
        // between.
        position = dataSet->Bof() ? 0 : (dataSet->Eof() ? 2 : 1);
    }
}

void TCustomDBGrid::VerticalScrolled(TScrollCode code, int position) {
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) return;
    switch (code) {
    case scLineUp: MoveBy(-1); break;
    case scLineDown: MoveBy(1); break;
    case scPageUp: MoveBy(-VisibleDataRows()); break;
    case scPageDown: MoveBy(VisibleDataRows()); break;
    case scTop: dataSet->First(); break;
    case scBottom: dataSet->Last(); break;
    case scPosition:
        // Position 10 goes to record number 11; for a data set without record numbers, a middle
        // position leaves the record where it is.
        if (dataSet->IsSequenced()) dataSet->SetRecNo(position + 1);
        else if (position <= 0) dataSet->First();
        else if (position >= 2) dataSet->Last();
        break;
    }
}

// ---- keys and mouse ----

int TCustomDBGrid::MoveBy(int distance) {
    TDataSet* dataSet = ActiveDataSet();
    return dataSet ? dataSet->MoveBy(distance) : 0;
}

bool TCustomDBGrid::AcquireFocus() {
    if (!Focused() && CanFocus() && !ComponentState().Contains(csDesigning)) SetFocus();
    return true;
}

void TCustomDBGrid::KeyDown(TKey& key, TShiftState shift) {
    // The base handler runs first and can use up the key by setting it to 0.
    TControl::KeyDown(key, shift);
    if (key != 0) DBGridKeyDown(key, shift);
}

void TCustomDBGrid::DBGridKeyDown(TKey& key, TShiftState shift) {
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) {
        // Without records there is no cell to visit: Tab goes on to the next control at once.
        if (key == VK_TAB && options_.Contains(dgTabs) && !shift.Contains(ssAlt)) {
            key = 0;
            FocusNextControl(!shift.Contains(ssShift));
        }
        return;
    }
    const bool rowSelect = options_.Contains(dgRowSelect);
    const TKey pressed = key;
    // The key counts as handled unless a case below gives it back, and only keys given back reach
    // GridKeyDown.
    key = 0;
    if (shift.Contains(ssCtrl)) {
        switch (pressed) {
        case VK_HOME: case VK_PRIOR: dataSet->First(); return;
        case VK_END: case VK_NEXT: dataSet->Last(); return;
        case VK_DELETE:
            if (!CanModifyData() || dataSet->IsEmpty()) return;
            // Deletion asks first only when dgConfirmDelete is set; cancelling the dialog leaves
            // the record.
            if (options_.Contains(dgConfirmDelete) &&
                MessageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel}) != mrOk)
                return;
            dataSet->Delete();
            return;
        default: break;
        }
    } else {
        switch (pressed) {
        case VK_UP:
            // Leaving an untouched new record drops it.
            if (dataSet->State() == dsInsert && !dataSet->Modified()) dataSet->Cancel();
            else MoveBy(-1);
            return;
        case VK_DOWN:
            // Down on a new, untouched record does nothing, so it does not add one more.
            if (dataSet->State() == dsInsert && !dataSet->Modified()) return;
            MoveBy(1);
            // Moving down past the last record adds a new one when editing is allowed.
            if (dataSet->Eof() && options_.Contains(dgEditing) && CanModifyData()) dataSet->Append();
            return;
        case VK_PRIOR: MoveBy(-VisibleDataRows()); return;
        case VK_NEXT: MoveBy(VisibleDataRows()); return;
        case VK_HOME:
            // With whole rows selected, Home and End move to the first and last record; otherwise
            // they go to the grid to move between columns.
            if (rowSelect) dataSet->First();
            else key = pressed;
            break;
        case VK_END:
            if (rowSelect) dataSet->Last();
            else key = pressed;
            break;
        case VK_LEFT: case VK_RIGHT:
            // Left and Right are used up when whole rows are selected, since there are no cells to
            // move between.
            if (!rowSelect) key = pressed;
            break;
        case VK_TAB:
            if (!options_.Contains(dgTabs) || shift.Contains(ssAlt)) {
                key = pressed;
                return;
            }
            TabThroughColumns(shift.Contains(ssShift));
            return;
        case VK_ESCAPE:
            if (IsEditState(dataSet->State())) dataSet->Cancel();
            return;
        case VK_INSERT:
            if (CanModifyData() && options_.Contains(dgEditing)) dataSet->Insert();
            return;
        default: key = pressed; break;
        }
    }
    if (key != 0) GridKeyDown(key, shift);
}

void TCustomDBGrid::TabThroughColumns(bool backward) {
    const int first = FixedCols(), last = ColCount() - 1;
    // Past either end of the row Tab leaves the grid for the window's next (previous) control,
    // so that the keyboard reaches every control; Up and Down move between the records. With
    // whole rows selected there are no columns to visit.
    if (options_.Contains(dgRowSelect) || (!backward && Col() >= last) || (backward && Col() <= first)) {
        FocusNextControl(!backward);
    } else {
        // Each Tab moves one column: from column 1 forward to column 2, or back from column 2 to
        // column 1.
        SetCol(Col() + (backward ? -1 : 1));
    }
}

bool TCustomDBGrid::SelectCell(int ACol, int ARow) {
    if (!link_->Active()) return TCustomGrid::SelectCell(ACol, ARow);
    if (ARow != Row()) {
        // A new row is reached by moving the data set, not the grid; its scroll notification then
        // moves the grid's row.
        MoveBy(ARow - Row());
        // The dataset moved the current row; the column goes along on its own.
        if (ACol != Col() && ACol >= FixedCols() && ACol < ColCount()) SetSelection({ACol, Row(), ACol, Row()});
        // The base grid is told no, as the row has already been handled.
        return false;
    }
    // The column-exit event fires before the column changes.
    if (ACol != Col()) ColExit();
    return TCustomGrid::SelectCell(ACol, ARow);
}

void TCustomDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    pressedTitle_ = -1;
    const TGridCoord cell = MouseCoord(x, y);
    // Clicks that start a column or row resize are left wholly to the base grid.
    if (button == mbLeft && link_->Active() && SizingColumnAt(x, y) < 0 && SizingRowAt(x, y) < 0) {
        if (cell.X >= 0 && cell.X < IndicatorOffset() && cell.Y >= TitleOffset()) {
            // The indicator makes its row current without changing the column.
            MoveBy(cell.Y - Row());
        } else if (cell.Y >= 0 && cell.Y < TitleOffset() && cell.X >= IndicatorOffset()) {
            // The title column is remembered so that MouseUp counts a title click only when the
            // button goes up over the same title.
            pressedTitle_ = cell.X;
        }
    }
    TCustomGrid::MouseDown(button, shift, x, y);
}

void TCustomDBGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const TGridCoord cell = MouseCoord(x, y);
    // The pressed title is read and cleared before the base handler runs, so no press is left over
    // for a later click.
    const int pressedTitle = pressedTitle_;
    pressedTitle_ = -1;
    TCustomGrid::MouseUp(button, shift, x, y);
    if (button != mbLeft || !link_->Active()) return;
    if (cell.Y >= 0 && cell.Y < TitleOffset()) {
        if (cell.X == pressedTitle && cell.X >= IndicatorOffset()) TitleClick(ColumnAt(cell.X));
    } else if (cell.X >= IndicatorOffset() && RecordOfRow(cell.Y) >= 0) {
        CellClick(ColumnAt(cell.X));
    }
}

bool TCustomDBGrid::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (!link_->Active() || wheelDelta == 0) return false;
    // One record per wheel notch whatever the delta's size; wheeling down moves forward, and true
    // is returned only if the data set moved.
    return MoveBy(wheelDelta < 0 ? 1 : -1) != 0;
}

void TCustomDBGrid::CellClick(TColumn* column) {
    if (onCellClick_) onCellClick_(column);
}

void TCustomDBGrid::TitleClick(TColumn* column) {
    if (onTitleClick_) onTitleClick_(column);
}

void TCustomDBGrid::ColExit() {
    if (onColExit_) onColExit_(this);
}

void TCustomDBGrid::DoExit() {
    // Focus that moves into the grid's own editor does not leave the grid.
    if (InplaceEditor() && InplaceEditor()->hasFocus()) return TCustomGrid::DoExit();
    // Leaving the grid writes the editor's text; with dgCancelOnExit an untouched new record goes.
    if (EditorMode()) HideEditor();
    if (TDataSet* dataSet = ActiveDataSet();
        dataSet && options_.Contains(dgCancelOnExit) && dataSet->State() == dsInsert && !dataSet->Modified())
        dataSet->Cancel();
    TCustomGrid::DoExit();
}

// ---- painting ----

AnsiString TCustomDBGrid::CellText(TColumn& column, TField& field) const { return field.DisplayText(); }

void TCustomDBGrid::DrawIndicatorMark(const TRect& rect, int recordRow) {
    TDataSet* dataSet = ActiveDataSet();
    // Only the active record's indicator cell gets a mark, and its shape shows the data set's
    // state.
    if (!dataSet || recordRow != link_->ActiveRecord()) return;
    TCanvas& canvas = Canvas();
    const int cx = rect.Left + rect.Width() / 2, cy = rect.Top + rect.Height() / 2;
    canvas.Brush().SetColor(clBlack);
    canvas.Pen().SetColor(clBlack);
    switch (dataSet->State()) {
    case dsEdit: // an I-beam
        canvas.FillRect(Rect(cx - 1, cy - 5, cx + 1, cy + 6));
        canvas.FillRect(Rect(cx - 3, cy - 5, cx + 3, cy - 4));
        canvas.FillRect(Rect(cx - 3, cy + 5, cx + 3, cy + 6));
        break;
    case dsInsert: // an asterisk
        canvas.FillRect(Rect(cx - 3, cy, cx + 4, cy + 1));
        canvas.FillRect(Rect(cx, cy - 3, cx + 1, cy + 4));
        // Shrunk by one pixel on every side, this fills a 3x3 square over the cross's middle.
        canvas.FillRect(Rect(cx - 2, cy - 2, cx + 3, cy + 3).Inflate(-1, -1));
        break;
    default: // a triangle pointing right
        canvas.Polygon({{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}});
        break;
    }
}

void TCustomDBGrid::DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) {
    if (DefaultDrawing()) {
        TCanvas& canvas = Canvas();
        TColumn* column = ColumnAt(ACol);
        if (ARow < TitleOffset()) {
            if (column) {
                canvas.Font().Assign(column->Title().Font());
                // Title cells show the column title's caption in the title's font; the indicator's
                // title cell stays blank.
                canvas.TextRect(rect, rect.Left + 2, rect.Top + 2, column->Title().Caption());
            }
        } else if (const int record = RecordOfRow(ARow); record >= 0) {
            if (ACol < IndicatorOffset()) {
                DrawIndicatorMark(rect, record);
            } else if (TField* field = column ? column->Field() : nullptr) {
                AnsiString text;
                // The text is read inside WithRecord for the record the row shows, not only the
                // active one.
                WithRecord(record, [&] { text = CellText(*column, *field); });
                // Cells that are selected but lack focus do not get the column's font.
                if (!state.Contains(gdSelected) || state.Contains(gdFocused)) canvas.Font().Assign(column->Font());
                const int width = canvas.TextWidth(text);
                int x = rect.Left + 2;
                // In a cell from x 0 to 100 with text 30 wide, right alignment puts it at 100 - 30
                // - 3 = 67, centring at 35, and left at 2.
                if (column->Alignment() == taRightJustify) x = rect.Right - width - 3;
                else if (column->Alignment() == taCenter) x = rect.Left + (rect.Width() - width) / 2;
                canvas.TextRect(rect, x, rect.Top + 2, text);
            }
        }
    }
    // The draw event runs after default drawing, and only for data cells showing a record.
    if (onDrawColumnCell_ && ARow >= TitleOffset() && ACol >= IndicatorOffset()) {
        if (const int record = RecordOfRow(ARow); record >= 0)
            WithRecord(record, [&] { onDrawColumnCell_(this, rect, ACol - IndicatorOffset(), ColumnAt(ACol), state); });
    }
    // The base grid's drawing runs last for every cell, whether default drawing is on or not.
    TCustomGrid::DrawCell(ACol, ARow, rect, state);
}

} // namespace vux
