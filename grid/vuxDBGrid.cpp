// TvuxDBGrid: columns, settings, layout, automatic fitting, memo texts and hints.
#include "vuxDBGrid.h"
#include "vuxDBGridCellEditor.h"

#include <QCursor>

#include "CheckBoxFrame.h"
#include "Input.h"
#include "QtBridge.h"
#include "vuxDBGridImages_p.h"

namespace vux {
namespace {

// With eoFixedLikeColumn the indicator is at least 20 wide; otherwise it is at least 11.
constexpr int kPlainIndicatorWidth = 11;
constexpr int kFixedLikeColumnIndicatorWidth = 20;
// mtdCropped keeps at most 100 characters of the first line; mtdPMark marks only the first 500
// characters.
constexpr int kCroppedMemoLength = 100;
constexpr int kPMarkMemoLength = 500;

// The text up to the first carriage return; the whole text when that part is empty.
AnsiString FirstLine(const AnsiString& text) {
    // When there is no CR, find gives npos and substr keeps the whole text. Example: "\rabc" gives
    // an empty first part, so the whole "\rabc" is returned.
    const AnsiString line = text.substr(0, text.find('\r'));
    return line.empty() ? text : line;
}

// Each CR LF pair becomes one mark byte with a space on each side; a lone CR or LF is copied
// unchanged. Example: "a\r\nb" becomes "a", space, mark, space, "b".
AnsiString WithParagraphMarks(const AnsiString& text) {
    AnsiString result;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n') {
            result += " \xA7 ";
            ++index;
        } else {
            result += text[index];
        }
    }
    return result;
}

} // namespace

// ---- TvuxDBColumn ----

TvuxDBColumn::TvuxDBColumn(TDBGridColumns& collection)
    : TColumn(collection), editorParams_(std::make_unique<TvuxDBEditParams>()) {}

TvuxDBColumn::~TvuxDBColumn() = default;

// Copies into the column's own params object, so the caller keeps ownership of the argument.
void TvuxDBColumn::SetEditorParams(const TvuxDBEditParams& params) { editorParams_->Assign(params); }

// Null unless both the collection and the grid are the vux kinds; the setters below then change
// only their own field, with no repaint or notice.
TvuxDBGrid* TvuxDBColumn::VuxGrid() const {
    if (!dynamic_cast<TvuxDBGridColumns*>(&Collection())) return nullptr;
    return dynamic_cast<TvuxDBGrid*>(Grid());
}

void TvuxDBColumn::SetFiltered(bool filtered) {
    if (filtered == filtered_) return;
    filtered_ = filtered;
    if (TvuxDBGrid* grid = VuxGrid()) grid->Invalidate();
}

// Inside AutoFitColumns (Fitting) the remembered widths are kept, so the proportions survive the
// fit's own SetWidth calls.
void TvuxDBColumn::SetWidth(int width) {
    TvuxDBGrid* grid = VuxGrid();
    // A width set by hand (or by code) becomes part of the proportions of the next fit.
    if (grid && !grid->Fitting())
        for (int index = 0; index < grid->Columns().Count(); ++index) grid->Columns().Items(index)->SetRememberedWidth(-1);
    TColumn::SetWidth(width);
}

void TvuxDBColumn::SetUseImages(bool on) {
    useImages_ = on;
    if (TvuxDBGrid* grid = VuxGrid()) grid->Invalidate();
}

// Only a real change reaches the grid, which calls OnSortChanged and repaints.
void TvuxDBColumn::SetSortType(TvuxSortType sortType) {
    if (sortType == sortType_) return;
    sortType_ = sortType;
    if (TvuxDBGrid* grid = VuxGrid()) grid->ColumnSortChanged(*this);
}

void TvuxDBColumn::SetMemoTextDisplay(TMemoTextDisplay display) {
    memoTextDisplay_ = display;
    if (TvuxDBGrid* grid = VuxGrid()) grid->Invalidate();
}

// Clearing the remembered width makes the next fit take the restored width as this column's
// proportion.
void TvuxDBColumn::RestoreDefaults() {
    TColumn::RestoreDefaults();
    rememberedWidth_ = -1;
}

// The three fields are written directly, so no sort notice or repaint runs; the update bracket
// groups the change for the collection.
void TvuxDBColumn::Assign(const TPersistent& source) {
    TColumn::Assign(source);
    const auto* column = dynamic_cast<const TvuxDBColumn*>(&source);
    if (!column) return;
    Collection().BeginUpdate();
    sortType_ = column->sortType_;
    tag_ = column->tag_;
    textEllipsis_ = column->textEllipsis_;
    Collection().EndUpdate();
}

// Each column the collection makes is a TvuxDBColumn, which the dynamic casts in this file expect.
std::unique_ptr<TColumn> TvuxDBGridColumns::CreateColumn() { return std::make_unique<TvuxDBColumn>(*this); }

// ---- TvuxDBGrid: construction and settings ----

TvuxDBGrid::TvuxDBGrid(TComponent* owner) : TCustomDBGrid(owner) {
    // Columns are replaced first, so each column made later is a TvuxDBColumn.
    ReplaceColumns(std::make_unique<TvuxDBGridColumns>(*this));
    cellProps_.Font = &cellFont_;
    // Made before ApplyTitleHeight, which returns early while the style is still missing.
    gridStyle_ = std::make_unique<TvuxDBGridStyle>(this);
    indicatorImages_ = LoadIndicatorImages();
    SetDefaultDrawing(false);
    SetCtl3D(false);
    // Calls the base directly, so dgMultiSelect stays out of the base options from the start.
    TCustomDBGrid::SetOptions({dgTitles, dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit});
    SetIndicatorWidth(kPlainIndicatorWidth);
    ApplyScrollBars();
    ApplyTitleHeight();
}

// Detaching the data source here runs while this class's members still exist.
TvuxDBGrid::~TvuxDBGrid() {
    selectionAnchor_.clear();
    SetDataSource(nullptr);
}

// The fit skipped while loading runs once here, after fitLock_ is released.
void TvuxDBGrid::Loaded() {
    TCustomDBGrid::Loaded();
    fitLock_ = false;
    AutoFitColumns();
}

// The indicator width switches between 11 and the check-box width only when it still has the other
// default value, so a width set by hand stays.
void TvuxDBGrid::SetExOptions(TExOptions options) {
    exOptions_ = options;
    TGridOptions gridOptions = TCustomGrid::Options();
    if (options.Contains(eoRowSizing)) gridOptions.Include(goRowSizing);
    else gridOptions.Exclude(goRowSizing);
    TCustomGrid::SetOptions(gridOptions);
    const int checkBoxWidth = CheckBoxIndicatorWidth();
    if (!options.Contains(eoCheckBoxSelect) && IndicatorWidth() == checkBoxWidth) SetIndicatorWidth(kPlainIndicatorWidth);
    else if (options.Contains(eoCheckBoxSelect) && IndicatorWidth() == kPlainIndicatorWidth) SetIndicatorWidth(checkBoxWidth);
    ApplyScrollBars();
    AutoFitColumns();
    ApplyTitleHeight();
    Invalidate();
}

// The check box plus the indicator image, plus 4 when both column and row lines are drawn,
// otherwise 8.
int TvuxDBGrid::CheckBoxIndicatorWidth() const {
    const TDBGridOptions options = TCustomDBGrid::Options();
    return kCheckBoxSize + kIndicatorImageWidth + (options.Contains(dgColLines) && options.Contains(dgRowLines) ? 4 : 8);
}

void TvuxDBGrid::SetGridLineColour(TColor colour) {
    gridLineColour_ = colour;
    Invalidate();
}

void TvuxDBGrid::SetImages(TImageList* images) {
    images_ = images;
    Invalidate();
}

// The request is compared before clamping. Example: with eoFixedLikeColumn, a request of 15
// becomes 20; with eoCheckBoxSelect it is at least CheckBoxIndicatorWidth.
void TvuxDBGrid::SetWidthOfIndicator(int width) {
    if (width == IndicatorWidth()) return;
    const int minimum = exOptions_.Contains(eoFixedLikeColumn) ? kFixedLikeColumnIndicatorWidth : kPlainIndicatorWidth;
    if (exOptions_.Contains(eoCheckBoxSelect)) width = std::max(width, CheckBoxIndicatorWidth());
    SetIndicatorWidth(std::max(width, minimum));
}

void TvuxDBGrid::SetYesIsTick(bool on) {
    yesIsTick_ = on;
    Invalidate();
}

// With an active dataset, the grid's fixed count minus the indicator column; without one, the
// stored request.
int TvuxDBGrid::FixedCols() const {
    return ActiveDataSet() ? TCustomGrid::FixedCols() - IndicatorOffset() : fixedCols_;
}

void TvuxDBGrid::SetFixedCols(int count) {
    fixedCols_ = std::max(count, 0);
    SetColumnAttributes();
}

// The fixed count is capped so that one column stays scrollable. Example: fixedCols_ 5, offset 1,
// ColCount 4 gives min(6, 3) = 3. This applies only when the grid has more than one data column.
void TvuxDBGrid::SetColumnAttributes() {
    TCustomDBGrid::SetColumnAttributes();
    const int offset = IndicatorOffset();
    if (ActiveDataSet() && !ComponentState().Contains(csLoading) && ColCount() > offset + 1) {
        const int fixed = std::min(fixedCols_ + offset, ColCount() - 1);
        if (TCustomGrid::FixedCols() != fixed) TCustomGrid::SetFixedCols(fixed);
    }
}

void TvuxDBGrid::SetDefaultRowHeight(int height) {
    // A zero height is ignored.
    if (height == DefaultRowHeight() || height == 0) return;
    TCustomGrid::SetDefaultRowHeight(height);
    // The title row keeps its own height, and the window takes the rows that now fit.
    ApplyTitleHeight();
    LayoutGrid();
}

void TvuxDBGrid::SetScrollBars(TScrollStyle bars) {
    scrollBars_ = bars;
    ApplyScrollBars();
}

void TvuxDBGrid::ApplyScrollBars() {
    TScrollStyle bars = scrollBars_;
    // Fitted columns never need the horizontal bar.
    if (exOptions_.Contains(eoAutoWidth)) bars = (bars == ssBoth || bars == ssVertical) ? ssVertical : ssNone;
    if (bars != TCustomGrid::ScrollBars()) TCustomGrid::SetScrollBars(bars);
}

// Multi-select is kept in multiSelect_, out of the base options, and added back when the options
// are read.
TDBGridOptions TvuxDBGrid::Options() const {
    TDBGridOptions options = TCustomDBGrid::Options();
    if (multiSelect_) options.Include(dgMultiSelect);
    return options;
}

void TvuxDBGrid::SetOptions(TDBGridOptions options) {
    const bool wasMultiSelect = multiSelect_;
    multiSelect_ = options.Contains(dgMultiSelect);
    options.Exclude(dgMultiSelect);
    TCustomDBGrid::SetOptions(options);
    // Turning multi-select off drops the rows selected so far.
    if (wasMultiSelect && !multiSelect_) SelectedRows().Clear();
    ApplyTitleHeight();
}

bool TvuxDBGrid::IsCheckBoxColumn(const TvuxDBColumn* column) const {
    const TField* field = column ? column->Field() : nullptr;
    return exOptions_.Contains(eoBooleanAsCheckBox) && field && field->DataType() == ftBoolean;
}

void TvuxDBGrid::ColumnSortChanged(TvuxDBColumn& column) {
    if (onSortChanged_) onSortChanged_(this, &column);
    Invalidate();
}

// ---- layout ----

int TvuxDBGrid::WantedTitleHeight() const {
    const TDBGridOptions options = TCustomDBGrid::Options();
    const bool extraLine =
        !options.Contains(dgRowLines) && exOptions_.Contains(eoTitleLines) && options.Contains(dgTitles);
    // One extra grid line is added only when row lines are off, eoTitleLines is set and titles are
    // shown.
    return gridStyle_->TitleHeight() + (extraLine ? GridLineWidth() : 0);
}

void TvuxDBGrid::ApplyTitleHeight() {
    // Skipped while the style does not exist yet and while the grid is being destroyed.
    if (!gridStyle_ || ComponentState().Contains(csDestroying)) return;
    SetTitleRowHeight(WantedTitleHeight());
}

void TvuxDBGrid::LayoutGrid() {
    TCustomDBGrid::LayoutGrid();
    AutoFitColumns();
}

void TvuxDBGrid::ColWidthsChanged() {
    TCustomDBGrid::ColWidthsChanged();
    // Widths set by AutoFitColumns come back here; the lock stops a nested fit and the
    // OnColWidthsChanged event.
    if (fitLock_) return;
    AutoFitColumns();
    if (onColWidthsChanged_) onColWidthsChanged_(this);
}

void TvuxDBGrid::Resize() {
    TCustomDBGrid::Resize();
    if (IsLoaded()) Invalidate();
    AutoFitColumns();
}

void TvuxDBGrid::TopLeftChanged() {
    // Scrolling cancels a pressed title button.
    if (titleButtonPressed_) {
        titleButtonPressed_ = false;
        pressedTitleColumn_ = -1;
    }
    AutoFitColumns();
    TCustomDBGrid::TopLeftChanged();
}

void TvuxDBGrid::LinkActive(bool active) {
    // The selection anchor is forgotten when the link goes inactive.
    if (!active) selectionAnchor_.clear();
    TCustomDBGrid::LinkActive(active);
    SetColumnAttributes();
    AutoFitColumns();
}

bool TvuxDBGrid::VerticalBarNeeded(int areaHeight) const {
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) return TCustomDBGrid::VerticalBarNeeded(areaHeight);
    if (gridStyle_->VScroller()) return true;
    // Counting the records of a dataset that cannot tell them cheaply is left to the window.
    if (!dataSet->IsSequenced()) return TCustomDBGrid::VerticalBarNeeded(areaHeight);
    // One row is left for the titles; max guards against a zero row height. Example: ClientHeight
    // 200 and rows 20 high give 9 rows, so 12 records need the bar.
    return ClientHeight() / std::max(DefaultRowHeight(), 1) - 1 < dataSet->RecordCount();
}

// Forgetting every remembered width makes the current widths the new proportions.
void TvuxDBGrid::RefitColumns() {
    for (int index = 0; index < Columns().Count(); ++index) Columns().Items(index)->SetRememberedWidth(-1);
    AutoFitColumns();
}

// Scales every non-fixed column from its remembered width so the columns fill the cell area
// exactly, and gives the rounding leftover to the last non-fixed column. The remembered widths are
// captured once and each fit scales from them, not from the last fitted widths, so rounding never
// builds up.
void TvuxDBGrid::AutoFitColumns() {
    TvuxDBGridColumns& columns = Columns();
    if (!exOptions_.Contains(eoAutoWidth) || columns.Count() == 0 || fitLock_ || columns.Updating() ||
        ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading))
        return;
    fitLock_ = true;
    const int rowHeight = DefaultRowHeight();
    try {
        const int count = columns.Count();
        int last = count - 1;
        // Becomes the last column that is not fixed, or stays count - 1 when every column is
        // fixed.
        for (int index = count - 1; index >= 0; --index)
            if (!columns.Items(index)->FixedWidth()) {
                last = index;
                break;
            }
        for (int index = 0; index < count; ++index)
            if (columns.Items(index)->RememberedWidth() == -1)
                columns.Items(index)->SetRememberedWidth(columns.Items(index)->Width());
        const int line = TCustomDBGrid::Options().Contains(dgColLines) ? GridLineWidth() : 0;
        int fixedSum = 0, total = 0;
        for (int index = 0; index < count; ++index) {
            const TvuxDBColumn* column = columns.Items(index);
            if (column->FixedWidth()) fixedSum += line + column->Width();
            total += line + column->RememberedWidth();
        }
        // The room left for scaled columns: the cell area minus the fixed columns and the
        // indicator.
        const int avail = CellArea().Width() - fixedSum - (IndicatorOffset() > 0 ? IndicatorWidth() : 0);
        const int share = total - fixedSum;
        // When the proportions already add up to the room available, nothing is resized.
        if (share != avail) {
            columns.BeginUpdate();
            int sum = 0;
            for (int index = 0; index < count; ++index) {
                TvuxDBColumn* column = columns.Items(index);
                if (column->FixedWidth() || index == last || share <= 0) continue;
                // Done in long long so the product cannot overflow int. Example, with no lines or
                // fixed columns: remembered widths 100 and 300, avail 600 and share 400 give 100 *
                // 600 / 400 = 150 for the first column.
                const int width = static_cast<int>(static_cast<long long>(column->RememberedWidth()) * avail / share);
                column->SetWidth(width);
                sum += line + width;
            }
            // When every column has a fixed width the last one is among them: its own width is
            // part of what it takes, so that the columns still fill the grid.
            TvuxDBColumn* lastColumn = columns.Items(last);
            const int own = lastColumn->FixedWidth() ? line + lastColumn->Width() : 0;
            // Continuing the example: the last column gets 600 - 150 - 0 = 450, so the widths add
            // up to 600.
            lastColumn->SetWidth(avail + own - sum - 2 * line);
            columns.EndUpdate();
        }
    } catch (...) {
        // On failure, as on success, the row height is put back and the lock released before the
        // error is rethrown, so later fits still run.
        if (DefaultRowHeight() != rowHeight) TCustomGrid::SetDefaultRowHeight(rowHeight);
        fitLock_ = false;
        throw;
    }
    if (DefaultRowHeight() != rowHeight) TCustomGrid::SetDefaultRowHeight(rowHeight);
    fitLock_ = false;
}

// ---- the mouse's cell ----

int TvuxDBGrid::MouseDataColumn() const {
    // The pointer position from Qt is mapped to client coordinates; subtracting the indicator
    // offset makes the result a data-column index.
    const TPoint point = ScreenToClient(FromQPoint(QCursor::pos()));
    return MouseCoord(point.X, point.Y).X - IndicatorOffset();
}

int TvuxDBGrid::MouseDataRow() const {
    const TPoint point = ScreenToClient(FromQPoint(QCursor::pos()));
    return MouseCoord(point.X, point.Y).Y - TitleOffset();
}

// Gives -1 without a dataset or when the row under the pointer holds no record; WithRecord reads
// RecNo with that record as the current one.
int TvuxDBGrid::RecNoAtMouse() {
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) return -1;
    const TPoint point = ScreenToClient(FromQPoint(QCursor::pos()));
    const int record = RecordOfRow(MouseCoord(point.X, point.Y).Y);
    if (record < 0) return -1;
    int recNo = -1;
    WithRecord(record, [&] { recNo = dataSet->RecNo(); });
    return recNo;
}

// Gives the pointer when it lies in the current cell; otherwise the cell's bottom-left corner, in
// screen coordinates.
TPoint TvuxDBGrid::PopupPointOfCell() const {
    const TRect cell = CellRect(Col(), Row());
    const TPoint pointer = MouseCursorPos();
    if (cell.Contains(ScreenToClient(pointer))) return pointer;
    return ClientToScreen({cell.Left, cell.Bottom});
}

// ---- texts and hints ----

AnsiString TvuxDBGrid::CellText(TColumn& column, TField& field) const {
    // Only memos depend on the column's display mode; a column that is not a TvuxDBColumn uses the
    // standard mode.
    if (field.DataType() != ftMemo) return field.DisplayText();
    const auto* vuxColumn = dynamic_cast<const TvuxDBColumn*>(&column);
    const TMemoTextDisplay display = vuxColumn ? vuxColumn->MemoTextDisplay() : mtdStandard;
    switch (display) {
    case mtdStandard: {
        const AnsiString text = field.DisplayText();
        // The "(Memo)" placeholder is shown as an empty cell.
        return text == "(Memo)" ? AnsiString() : text;
    }
    case mtdFull: return field.AsString();
    case mtdCropped: return FirstLine(field.AsString()).substr(0, kCroppedMemoLength);
    case mtdLine1: return FirstLine(field.AsString());
    case mtdPMark: return WithParagraphMarks(field.AsString().substr(0, kPMarkMemoLength));
    }
    return field.DisplayText();
}

AnsiString TvuxDBGrid::GetEditText(int ACol, int ARow) const {
    const AnsiString text = TCustomDBGrid::GetEditText(ACol, ARow);
    auto* column = dynamic_cast<TvuxDBColumn*>(ColumnAt(ACol));
    TField* field = column ? column->Field() : nullptr;
    // A memo's edit text is a placeholder, "(MEMO)" or "(Memo)"; the display mode decides. A
    // null memo is edited from an empty text.
    if (!field || field->DataType() != ftMemo || UpperCase(text) != "(MEMO)") return text;
    if (field->IsNull()) return {};
    switch (column->MemoTextDisplay()) {
    case mtdStandard: return text;
    case mtdPMark: return WithParagraphMarks(field->AsString());
    default: return CellText(*column, *field);
    }
}

bool TvuxDBGrid::GetHintInfo(THintInfo& info) {
    // Without eoCellHint or a hint field, the base grid's hint applies.
    if (!exOptions_.Contains(eoCellHint) && hintField_.empty()) return TCustomDBGrid::GetHintInfo(info);
    info.HintStr = Hint();
    try {
        TDataSet* dataSet = ActiveDataSet();
        if (!dataSet) return false;
        const TGridCoord cell = MouseCoord(info.CursorPos.X, info.CursorPos.Y);
        // Off the grid there is no hint; over the indicator only the cursor rectangle is set.
        if (cell.X < 0) return false;
        const TRect cellRect = CellRect(cell.X, cell.Y);
        info.CursorRect = cellRect;
        if (cell.X < IndicatorOffset()) return false;
        auto* column = dynamic_cast<TvuxDBColumn*>(ColumnAt(cell.X));
        bool force = false;
        // A title cell hints at the dataset's filter; the handler may change the text and the
        // force flag.
        if (cell.Y < TitleOffset()) {
            AnsiString text = "Filter: " + dataSet->Filter();
            if (onTitleHint_) onTitleHint_(this, column, text, info, force);
            info.HintStr = text;
            return true;
        }
        // A column that shows images gets no hint unless there is a cell-hint handler.
        if (!column || (!onCellHint_ && column->UseImages())) return false;
        const int record = RecordOfRow(cell.Y);
        if (record < 0) return false;
        info.HintPos = ClientToScreen(cellRect.TopLeft());
        info.CursorRect = cellRect.Inflate(1, 1);
        AnsiString text;
        WithRecord(record, [&] {
            TField* field = hintField_.empty() ? column->Field() : dataSet->FindField(hintField_);
            if (field) text = field->DataType() == ftMemo ? field->AsString() : field->DisplayText();
            force = column->ForceHint();
            if (onCellHint_) onCellHint_(this, column, text, info, force);
        });
        info.HintStr = text;
        TField* field = column->Field();
        // A forced hint, or one over a column with no field, is always shown; Boolean cells never
        // get one.
        if (!field || force) return true;
        if (field->DataType() == ftBoolean) return false;
        TBitmap measure(1, 1);
        measure.Canvas().Font().Assign(Font());
        // Text fields are measured with five extra characters, so text that nearly fills the cell
        // still gets a hint.
        const int textWidth = measure.Canvas().TextWidth(IsTextFieldType(field->DataType()) ? text + "XXXXX" : text);
        const int columnWidth = column->Width(), rectWidth = info.CursorRect.Width();
        const bool fits = (textWidth < columnWidth && rectWidth >= columnWidth) ||
                          (textWidth < rectWidth && column->Alignment() == taLeftJustify);
        // The hint shows only when the text does not fit: it must be narrower than the column with
        // the cell fully visible, or narrower than the visible part for left-aligned text.
        return !fits;
    } catch (const std::exception&) {
        // Any standard exception while building the hint means no hint is shown.
        return false;
    }
}

} // namespace vux
