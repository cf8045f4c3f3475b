/*
 * Implements a scrolling grid of cells, plus a string grid that stores one text per cell. Column
 * widths and row heights live in two vectors, with the first fixedCols_ columns and fixedRows_
 * rows pinned at the top and left. The scrolled part starts at topLeft_, and the current cell
 * (current_) and the anchor (anchor_) span the selection. Most setters end in LayoutChanged, which
 * clamps these coordinates, updates the scroll bars and repaints. Keys, mouse presses and the
 * optional in-place editor all move the current cell through MoveCurrent and scroll it into view
 * with ScrollIntoView. Descendants hook in through virtuals such as DrawCell, SizeChanged,
 * ColumnDeleted, ColumnMoved and RowDeleted.
 */
#include "Grids.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

#include "EventGuard_p.h"
#include "QtBridge.h"
#include "SunkenEdge.h"

namespace vux {
namespace {

constexpr const char* kIndexOutOfRange = "Grid index out of range";
// How near an edge a press starts sizing, and how far a title must be dragged to move it.
constexpr int kSizingMargin = 3;
constexpr int kMoveThreshold = 4;

// The application's style draws scroll bars with a thumb barely lighter than its track; this
// one draws the thumb over it in a mid grey with a dark frame, plainly visible on the track.
class TVisibleThumbStyle : public QProxyStyle {
public:
    // Lets the proxied style draw the whole control first, then paints the thumb on top. It does
    // nothing for other controls, for a bar whose range is empty, or for a disabled bar.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !slider || slider->maximum <= slider->minimum ||
            !(option->state & State_Enabled))
            return;
        const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
        // A thumb narrower or shorter than 3 pixels would leave nothing inside the inset frame, so
        // it keeps the style's own drawing.
        if (thumb.width() < 3 || thumb.height() < 3) return;
        painter->save();
        painter->setPen(QColor(0x5A, 0x5A, 0x5A));
        painter->setBrush(QColor(0x9C, 0x9C, 0x9C));
        // A pen-drawn QPainter rectangle covers one pixel more to the right and bottom, so the
        // frame is inset by 1 at the top left and by 2 at the bottom right to stay inside the
        // thumb.
        painter->drawRect(thumb.adjusted(1, 1, -2, -2));
        painter->restore();
    }
};

void MakeThumbVisible(QScrollBar& bar) {
    // One style for every grid's bars, alive for the rest of the program.
    static QProxyStyle* style = new TVisibleThumbStyle;
    // The style is never deleted, so the pointer stays valid for every bar that uses it.
    bar.setStyle(style);
}

// Turns a Qt slider action into the grid's scroll code. Drags and any other action become
// scPosition, meaning the bar's position is what counts.
TScrollCode ScrollCodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return scLineUp;
    case QAbstractSlider::SliderSingleStepAdd: return scLineDown;
    case QAbstractSlider::SliderPageStepSub: return scPageUp;
    case QAbstractSlider::SliderPageStepAdd: return scPageDown;
    case QAbstractSlider::SliderToMinimum: return scTop;
    case QAbstractSlider::SliderToMaximum: return scBottom;
    default: return scPosition;
    }
}

} // namespace

// ---- TCustomGrid: settings ----

TCustomGrid::TCustomGrid(TComponent* owner) : TControl(owner) {
    // A new grid has 5 columns and 5 rows at the default sizes, and no fixed rows or columns until
    // they are set.
    colWidths_.assign(5, defaultColWidth_);
    rowHeights_.assign(5, defaultRowHeight_);
    SetColor(clWindow);
    SetTabStop(true);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar* bar : {vertical_, horizontal_}) {
        // Bars never take focus, so the keyboard stays with the grid. With tracking off, a dragged
        // thumb changes the value only when it is released; SetOptions turns tracking on for
        // goThumbTracking.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(1);
        bar->setTracking(false);
        bar->setVisible(false);
        MakeThumbVisible(*bar);
        // The connection uses the bar as its context, so it ends when the bar is destroyed with
        // the grid.
        QObject::connect(bar, &QScrollBar::actionTriggered, bar, [this, bar](int action) { ScrollBarAction(bar, action); });
    }
    SetBounds(0, 0, 320, 120);
    // Clamps the coordinates and sets up the bars for the initial 320 x 120 size.
    LayoutChanged();
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::CheckIndex(int index, int count) const {
    // Throws for negative indexes and for those at or past count. For example, index 5 with count
    // 5 throws.
    if (index < 0 || index >= count) throw EInvalidGridOperation(kIndexOutOfRange);
}

void TCustomGrid::SetColCount(int count) {
    // A grid always keeps at least one column. SetColCount(0) gives 1 column, and the fixed
    // columns drop to count - 1, so one scrolled column always remains.
    count = std::max(count, 1);
    if (count == ColCount()) return;
    if (count <= fixedCols_) fixedCols_ = count - 1;
    colWidths_.resize(count, defaultColWidth_);
    // SizeChanged runs after the widths are resized, so a descendant resizing its own storage
    // reads the new ColCount.
    SizeChanged();
    LayoutChanged();
}

void TCustomGrid::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count == RowCount()) return;
    if (count <= fixedRows_) fixedRows_ = count - 1;
    rowHeights_.resize(count, defaultRowHeight_);
    SizeChanged();
    LayoutChanged();
}

void TCustomGrid::SetFixedCols(int count) {
    // The fixed count must leave at least one scrolled column: with 5 columns, 0 to 4 are
    // accepted.
    if (count < 0) throw EInvalidGridOperation(kIndexOutOfRange);
    if (count >= ColCount()) throw EInvalidGridOperation("Fixed column count must be less than column count");
    fixedCols_ = count;
    LayoutChanged();
}

void TCustomGrid::SetFixedRows(int count) {
    if (count < 0) throw EInvalidGridOperation(kIndexOutOfRange);
    if (count >= RowCount()) throw EInvalidGridOperation("Fixed row count must be less than row count");
    fixedRows_ = count;
    LayoutChanged();
}

void TCustomGrid::SetDefaultColWidth(int width) {
    // Negative sizes become 0. Setting the default overwrites every column's width, including
    // widths set one by one.
    defaultColWidth_ = std::max(width, 0);
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    ColWidthsChanged();
    LayoutChanged();
}

void TCustomGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = std::max(height, 0);
    std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
    RowHeightsChanged();
    LayoutChanged();
}

int TCustomGrid::ColWidths(int col) const {
    CheckIndex(col, ColCount());
    return colWidths_[col];
}

void TCustomGrid::SetColWidths(int col, int width) {
    CheckIndex(col, ColCount());
    width = std::max(width, 0);
    if (width == colWidths_[col]) return;
    colWidths_[col] = width;
    ColWidthsChanged();
    LayoutChanged();
}

int TCustomGrid::RowHeights(int row) const {
    CheckIndex(row, RowCount());
    return rowHeights_[row];
}

void TCustomGrid::SetRowHeights(int row, int height) {
    CheckIndex(row, RowCount());
    height = std::max(height, 0);
    if (height == rowHeights_[row]) return;
    rowHeights_[row] = height;
    RowHeightsChanged();
    LayoutChanged();
}

void TCustomGrid::SetGridLineWidth(int width) {
    gridLineWidth_ = std::max(width, 0);
    LayoutChanged();
}

void TCustomGrid::SetOptions(TGridOptions options) {
    options_ = options;
    // With goRowSelect the current cell always sits in the first scrolled column, and Selection
    // widens to the whole row.
    if (options_.Contains(goRowSelect)) current_.X = fixedCols_;
    vertical_->setTracking(options_.Contains(goThumbTracking));
    horizontal_->setTracking(options_.Contains(goThumbTracking));
    LayoutChanged();
}

void TCustomGrid::SetScrollBars(TScrollStyle bars) {
    scrollBars_ = bars;
    LayoutChanged();
}

void TCustomGrid::SetBorderStyle(TBorderStyle style) {
    // Any style other than bsNone draws as a single border.
    borderStyle_ = style == bsNone ? bsNone : bsSingle;
    LayoutChanged();
}

void TCustomGrid::SetCtl3D(bool on) {
    ctl3D_ = on;
    LayoutChanged();
}

void TCustomGrid::SetFixedColor(TColor colour) {
    fixedColor_ = colour;
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool on) {
    defaultDrawing_ = on;
    Invalidate();
}

void TCustomGrid::ColWidthsChanged() {}
void TCustomGrid::RowHeightsChanged() {}

// Virtual hook run after the top-left cell changes; the base raises OnTopLeftChanged.
void TCustomGrid::TopLeftChanged() {
    if (onTopLeftChanged_) onTopLeftChanged_(this);
}

void TCustomGrid::DeleteColumn(int col) {
    CheckIndex(col, ColCount());
    // ColumnDeleted runs before the width is erased, so a descendant still sees the old column
    // count and a valid index.
    ColumnDeleted(col);
    colWidths_.erase(colWidths_.begin() + col);
    // Deleting the only column leaves one column at the default width, so ColCount never reaches
    // 0.
    if (colWidths_.empty()) colWidths_.push_back(defaultColWidth_);
    fixedCols_ = std::min(fixedCols_, ColCount() - 1);
    SizeChanged();
    LayoutChanged();
}

void TCustomGrid::DeleteRow(int row) {
    CheckIndex(row, RowCount());
    RowDeleted(row);
    rowHeights_.erase(rowHeights_.begin() + row);
    if (rowHeights_.empty()) rowHeights_.push_back(defaultRowHeight_);
    fixedRows_ = std::min(fixedRows_, RowCount() - 1);
    SizeChanged();
    LayoutChanged();
}

// ---- geometry ----

int TCustomGrid::ColLine() const {
    // One line width covers both fixed and scrolled lines: it is counted when either kind is on.
    // PaintLines then paints it in the fill colour where that kind is off.
    return options_.Contains(goFixedVertLine) || options_.Contains(goVertLine) ? gridLineWidth_ : 0;
}

int TCustomGrid::RowLine() const {
    return options_.Contains(goFixedHorzLine) || options_.Contains(goHorzLine) ? gridLineWidth_ : 0;
}

int TCustomGrid::BorderWidth() const {
    if (borderStyle_ != bsSingle) return 0;
    // Two pixels for the sunken 3D edge drawn in Paint, one for the flat frame.
    return ctl3D_ ? 2 : 1;
}

TRect TCustomGrid::CellArea() const {
    const int border = BorderWidth();
    TRect area = Rect(border, border, Width() - border, Height() - border);
    // isVisibleTo(this) counts a bar as shown even while the grid itself is hidden, so the
    // geometry holds before the grid appears.
    if (vertical_->isVisibleTo(this)) area.Right -= kScrollBarSize;
    if (horizontal_->isVisibleTo(this)) area.Bottom -= kScrollBarSize;
    return area;
}

int TCustomGrid::FixedWidth() const {
    int width = 0;
    for (int col = 0; col < fixedCols_; ++col) width += colWidths_[col] + ColLine();
    return width;
}

int TCustomGrid::FixedHeight() const {
    int height = 0;
    for (int row = 0; row < fixedRows_; ++row) height += rowHeights_[row] + RowLine();
    return height;
}

int TCustomGrid::MaxTopRow(int areaHeight) const {
    // The last row's own line may fall outside the area.
    int room = areaHeight + RowLine() - FixedHeight();
    int top = RowCount() - 1;
    for (int row = RowCount() - 1; row >= fixedRows_; --row) {
        room -= rowHeights_[row] + RowLine();
        if (room < 0) break;
        top = row;
    }
    // When even the last row does not fit, top stays at the last row. It never goes below the
    // first scrolled row.
    return std::max(top, fixedRows_);
}

// Works like MaxTopRow for columns: the greatest left column that still shows the last column
// whole.
int TCustomGrid::MaxLeftCol(int areaWidth) const {
    int room = areaWidth + ColLine() - FixedWidth();
    int left = ColCount() - 1;
    for (int col = ColCount() - 1; col >= fixedCols_; --col) {
        room -= colWidths_[col] + ColLine();
        if (room < 0) break;
        left = col;
    }
    return std::max(left, fixedCols_);
}

// Returns the last row that fits whole below the fixed rows when scrolling starts at top. The
// row's trailing line may overhang by the one line width added to limit. At least top itself is
// returned, even when it does not fit.
int TCustomGrid::LastFullRow(int top) const {
    const int limit = CellArea().Height() + RowLine();
    int boundary = FixedHeight();
    int last = top;
    for (int row = top; row < RowCount(); ++row) {
        boundary += rowHeights_[row] + RowLine();
        if (boundary > limit) break;
        last = row;
    }
    return last;
}

int TCustomGrid::LastFullCol(int left) const {
    const int limit = CellArea().Width() + ColLine();
    int boundary = FixedWidth();
    int last = left;
    for (int col = left; col < ColCount(); ++col) {
        boundary += colWidths_[col] + ColLine();
        if (boundary > limit) break;
        last = col;
    }
    return last;
}

int TCustomGrid::VisibleRowCount() const { return LastFullRow(topLeft_.Y) - topLeft_.Y + 1; }
int TCustomGrid::VisibleColCount() const { return LastFullCol(topLeft_.X) - topLeft_.X + 1; }

// Returns the x of a column's left edge in widget coordinates. Columns scrolled off to the left
// give -1. Columns to the right are computed even when they lie past the area, so callers compare
// against area.Right.
int TCustomGrid::ColumnLeft(int col) const {
    int x = CellArea().Left;
    if (col < fixedCols_) {
        for (int index = 0; index < col; ++index) x += colWidths_[index] + ColLine();
        return x;
    }
    if (col < topLeft_.X) return -1;
    x += FixedWidth();
    for (int index = topLeft_.X; index < col; ++index) x += colWidths_[index] + ColLine();
    return x;
}

int TCustomGrid::RowTop(int row) const {
    int y = CellArea().Top;
    if (row < fixedRows_) {
        for (int index = 0; index < row; ++index) y += rowHeights_[index] + RowLine();
        return y;
    }
    if (row < topLeft_.Y) return -1;
    y += FixedHeight();
    for (int index = topLeft_.Y; index < row; ++index) y += rowHeights_[index] + RowLine();
    return y;
}

// Returns an empty rectangle for an index out of range, a scrolled-off cell, or a cell starting
// past the area. A cell that only partly fits keeps its full size.
TRect TCustomGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
    const int left = ColumnLeft(col), top = RowTop(row);
    const TRect area = CellArea();
    if (left < 0 || top < 0 || left >= area.Right || top >= area.Bottom) return {};
    return Bounds(left, top, colWidths_[col], rowHeights_[row]);
}

TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
    const TRect area = CellArea();
    if (!area.Contains({x, y})) return {-1, -1};
    // A cell owns the line after it.
    auto find = [](int position, int start, int fixedCount, int first, const std::vector<int>& sizes, int line) {
        int edge = start;
        for (int index = 0; index < static_cast<int>(sizes.size()); ++index) {
            if (index == fixedCount) index = std::max(first, fixedCount);
            if (index >= static_cast<int>(sizes.size())) break;
            edge += sizes[index] + line;
            if (position < edge) return index;
        }
        return -1;
    };
    const int col = find(x, area.Left, fixedCols_, topLeft_.X, colWidths_, ColLine());
    const int row = find(y, area.Top, fixedRows_, topLeft_.Y, rowHeights_, RowLine());
    if (col < 0 || row < 0) return {-1, -1};
    return {col, row};
}

void TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const {
    const TGridCoord coord = MouseCoord(x, y);
    col = coord.X;
    row = coord.Y;
}

TGridRect TCustomGrid::Selection() const {
    // The selection is the rectangle spanned by the anchor and the current cell, normalised so
    // that Left <= Right and Top <= Bottom.
    TGridRect selection{std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y),
                        std::max(anchor_.X, current_.X), std::max(anchor_.Y, current_.Y)};
    if (options_.Contains(goRowSelect)) {
        selection.Left = fixedCols_;
        selection.Right = ColCount() - 1;
    }
    return selection;
}

// ---- current cell, selection and scrolling ----

void TCustomGrid::SetCol(int col) {
    // Moving to the same column does nothing and does not raise Click.
    if (col != current_.X) FocusCell(col, current_.Y, true);
}

void TCustomGrid::SetRow(int row) {
    if (row != current_.Y) FocusCell(current_.X, row, true);
}

void TCustomGrid::SetSelection(const TGridRect& selection) {
    // Every edge must be a valid index, fixed cells included. The anchor becomes the top-left
    // corner and the current cell the bottom-right one, which is then scrolled into view.
    CheckIndex(selection.Left, ColCount());
    CheckIndex(selection.Right, ColCount());
    CheckIndex(selection.Top, RowCount());
    CheckIndex(selection.Bottom, RowCount());
    anchor_ = {selection.Left, selection.Top};
    current_ = {selection.Right, selection.Bottom};
    ScrollIntoView(current_.X, current_.Y);
    Invalidate();
}

bool TCustomGrid::SelectCell(int ACol, int ARow) {
    bool canSelect = true;
    if (onSelectCell_) onSelectCell_(this, ACol, ARow, canSelect);
    return canSelect;
}

// Fixed cells cannot become current and throw. An open editor on another cell is closed first,
// which writes its text, even when OnSelectCell then refuses the move. A refused move leaves
// current, anchor and scroll position unchanged.
void TCustomGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show) {
    if (col < fixedCols_ || row < fixedRows_ || col >= ColCount() || row >= RowCount())
        throw EInvalidGridOperation(kIndexOutOfRange);
    if (EditorMode() && !(editorCell_ == TGridCoord{col, row})) HideEditor();
    if (!SelectCell(col, row)) return;
    current_ = {options_.Contains(goRowSelect) ? fixedCols_ : col, row};
    // Without goRangeSelect the anchor always follows the current cell, so the selection stays a
    // single cell.
    if (moveAnchor || !options_.Contains(goRangeSelect)) anchor_ = current_;
    if (show) ScrollIntoView(col, row);
    Invalidate();
}

// Moves as MoveCurrent with scrolling, then raises Click, including for moves made in code through
// SetCol and SetRow.
void TCustomGrid::FocusCell(int col, int row, bool moveAnchor) {
    MoveCurrent(col, row, moveAnchor, true);
    Click();
}

// Scrolls only as far as needed: a row above the top becomes the top. For a row below the last
// full one, the top starts at that row and steps up while the row still fits whole, so the row
// ends up at the bottom. Fixed rows and columns never cause scrolling.
void TCustomGrid::ScrollIntoView(int col, int row) {
    int left = topLeft_.X, top = topLeft_.Y;
    if (row >= fixedRows_) {
        if (row < top) top = row;
        else if (row > LastFullRow(top)) {
            top = row;
            while (top - 1 >= fixedRows_ && LastFullRow(top - 1) >= row) --top;
        }
    }
    if (col >= fixedCols_) {
        if (col < left) left = col;
        else if (col > LastFullCol(left)) {
            left = col;
            while (left - 1 >= fixedCols_ && LastFullCol(left - 1) >= col) --left;
        }
    }
    SetTopLeft(left, top);
}

void TCustomGrid::SetTopRow(int row) { SetTopLeft(topLeft_.X, row); }
void TCustomGrid::SetLeftCol(int col) { SetTopLeft(col, topLeft_.Y); }

// Clamps both values to the scrollable range for the current area. It does nothing when the result
// is unchanged. Otherwise it updates the bars, moves the editor, repaints and raises
// TopLeftChanged, in that order.
void TCustomGrid::SetTopLeft(int left, int top) {
    const TRect area = CellArea();
    left = std::clamp(left, fixedCols_, MaxLeftCol(area.Width()));
    top = std::clamp(top, fixedRows_, MaxTopRow(area.Height()));
    if (left == topLeft_.X && top == topLeft_.Y) return;
    topLeft_ = {left, top};
    UpdateScrollBars();
    PlaceEditor();
    Invalidate();
    TopLeftChanged();
}

void TCustomGrid::LayoutChanged() {
    // Keep the current cell, the anchor and the top-left cell among the scrolled cells.
    auto clampCoord = [this](TGridCoord& coord) {
        coord.X = std::clamp(coord.X, fixedCols_, ColCount() - 1);
        coord.Y = std::clamp(coord.Y, fixedRows_, RowCount() - 1);
    };
    clampCoord(current_);
    clampCoord(anchor_);
    if (options_.Contains(goRowSelect)) current_.X = fixedCols_;
    // The first update decides which bars are shown, which changes CellArea and so the clamping
    // limits below. The second one sets the bar values from the clamped top-left cell.
    UpdateScrollBars();
    const TGridCoord before = topLeft_;
    const TRect area = CellArea();
    topLeft_.X = std::clamp(topLeft_.X, fixedCols_, MaxLeftCol(area.Width()));
    topLeft_.Y = std::clamp(topLeft_.Y, fixedRows_, MaxTopRow(area.Height()));
    UpdateScrollBars();
    PlaceEditor();
    Invalidate();
    if (!(topLeft_ == before)) TopLeftChanged();
}

void TCustomGrid::ScrollBarAction(QScrollBar* bar, int action) {
    // updatingBars_ is set while the grid itself moves the bars, so actions raised then are
    // ignored here.
    if (updatingBars_ || action == QAbstractSlider::SliderNoAction) return;
    // A dragged thumb counts only when it is let go, unless the thumb tracks.
    if (action == QAbstractSlider::SliderMove && bar->isSliderDown() && !options_.Contains(goThumbTracking)) return;
    const int position = bar->sliderPosition();
    GuardEvent([&] {
        // The bar's position counts scrolled columns, so position 0 is the first column after the
        // fixed ones. The vertical bar goes through the virtual VerticalScrolled, which gets the
        // scroll code as well.
        if (bar == horizontal_) SetLeftCol(fixedCols_ + position);
        else VerticalScrolled(ScrollCodeOf(action), position);
    });
    // The bar shows where the grid really went (UpdateScrollBars set its value when the grid
    // moved), not where the action would have put it.
    updatingBars_ = true;
    // The vertical bar takes its value back from the grid, and the horizontal one from the
    // top-left column. A clamped scroll therefore snaps the thumb back.
    bar->setSliderPosition(bar == horizontal_ ? topLeft_.X - fixedCols_ : bar->value());
    updatingBars_ = false;
}

bool TCustomGrid::VerticalBarNeeded(int areaHeight) const { return MaxTopRow(areaHeight) > fixedRows_; }

// The range is 0 to the number of scroll steps past the first scrolled row, the page is the count
// of whole visible rows, and the position is the top row less the fixed rows.
void TCustomGrid::GetVerticalBar(int& max, int& page, int& position) const {
    max = std::max(MaxTopRow(CellArea().Height()) - fixedRows_, 0);
    page = std::max(LastFullRow(topLeft_.Y) - topLeft_.Y + 1, 1);
    position = topLeft_.Y - fixedRows_;
}

// The base ignores the scroll code and scrolls to the position.
void TCustomGrid::VerticalScrolled(TScrollCode code, int position) { SetTopRow(fixedRows_ + position); }

void TCustomGrid::UpdateScrollBars() {
    const int border = BorderWidth();
    const int width = Width() - 2 * border, height = Height() - 2 * border;
    const bool mayVertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    const bool mayHorizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    // Each bar takes room from the other direction, so decide twice.
    bool vertical = false, horizontal = false;
    for (int pass = 0; pass < 2; ++pass) {
        vertical = mayVertical && VerticalBarNeeded(height - (horizontal ? kScrollBarSize : 0));
        horizontal = mayHorizontal && MaxLeftCol(width - (vertical ? kScrollBarSize : 0)) > fixedCols_;
    }
    // Setting ranges and values below can clamp or move the sliders. The flag keeps
    // ScrollBarAction from treating that as the user scrolling.
    updatingBars_ = true;
    vertical_->setVisible(vertical);
    horizontal_->setVisible(horizontal);
    vertical_->setGeometry(border + width - kScrollBarSize, border, kScrollBarSize,
                           std::max(height - (horizontal ? kScrollBarSize : 0), 0));
    horizontal_->setGeometry(border, border + height - kScrollBarSize,
                             std::max(width - (vertical ? kScrollBarSize : 0), 0), kScrollBarSize);
    const TRect area = CellArea();
    int max = 0, page = 1, position = 0;
    GetVerticalBar(max, page, position);
    vertical_->setRange(0, max);
    vertical_->setPageStep(page);
    vertical_->setValue(position);
    horizontal_->setRange(0, std::max(MaxLeftCol(area.Width()) - fixedCols_, 0));
    horizontal_->setPageStep(std::max(LastFullCol(topLeft_.X) - topLeft_.X + 1, 1));
    horizontal_->setValue(topLeft_.X - fixedCols_);
    updatingBars_ = false;
}

void TCustomGrid::Resize() {
    LayoutChanged();
    TControl::Resize();
}

// ---- keys and mouse ----

void TCustomGrid::KeyDown(TKey& key, TShiftState shift) {
    // The inherited handler runs first. If it zeroes the key (an OnKeyDown handler, for example),
    // the grid does not move.
    TControl::KeyDown(key, shift);
    if (key != 0) GridKeyDown(key, shift);
}

void TCustomGrid::GridKeyDown(TKey& key, TShiftState shift) {
    // The key VK_F1 + 1 or Return opens the editor with goEditing. The key is consumed only when
    // the editor really opened, since CanEditShow may refuse.
    if ((key == VK_F1 + 1 || key == VK_RETURN) && options_.Contains(goEditing) && !EditorMode()) {
        ShowEditor();
        if (EditorMode()) key = 0;
        return;
    }
    const bool rowSelect = options_.Contains(goRowSelect);
    const int page = VisibleRowCount();
    int col = current_.X, row = current_.Y;
    int left = topLeft_.X, top = topLeft_.Y;
    bool handled = true;
    if (shift.Contains(ssCtrl)) {
        switch (key) {
        // Ctrl+Up and Ctrl+Down scroll by one row without moving the current cell. Ctrl+PgUp and
        // Ctrl+PgDn go to the first and last whole visible row.
        case VK_UP: --top; break;
        case VK_DOWN: ++top; break;
        case VK_PRIOR: row = topLeft_.Y; break;
        case VK_NEXT: row = LastFullRow(topLeft_.Y); break;
        case VK_HOME: col = fixedCols_; row = fixedRows_; break;
        case VK_END: col = ColCount() - 1; row = RowCount() - 1; break;
        default: handled = false; break;
        }
    } else {
        switch (key) {
        case VK_UP: --row; break;
        case VK_DOWN: ++row; break;
        // In row-select mode Left and Right move between rows, since the column is fixed.
        case VK_LEFT: (rowSelect ? row : col) -= 1; break;
        case VK_RIGHT: (rowSelect ? row : col) += 1; break;
        // Page keys move both the current row and the top row by the number of whole visible rows;
        // both are clamped below.
        case VK_PRIOR: row -= page; top -= page; break;
        case VK_NEXT: row += page; top += page; break;
        case VK_HOME:
            if (rowSelect) row = fixedRows_;
            else col = fixedCols_;
            break;
        case VK_END:
            if (rowSelect) row = RowCount() - 1;
            else col = ColCount() - 1;
            break;
        case VK_TAB:
            if (!options_.Contains(goTabs) || shift.Contains(ssAlt)) {
                handled = false;
                break;
            }
            // Step to the next (previous) cell, wrapping at the row's end and the grid's end.
            if (shift.Contains(ssShift)) {
                if (--col < fixedCols_) {
                    col = ColCount() - 1;
                    if (--row < fixedRows_) row = RowCount() - 1;
                }
            } else if (++col >= ColCount()) {
                col = fixedCols_;
                if (++row >= RowCount()) row = fixedRows_;
            }
            // Shift with Tab only chooses the direction; clearing it keeps FocusCell from treating
            // the move as extending the selection.
            shift.Exclude(ssShift);
            break;
        default: handled = false; break;
        }
    }
    if (!handled) return;
    col = std::clamp(col, fixedCols_, ColCount() - 1);
    row = std::clamp(row, fixedRows_, RowCount() - 1);
    // Scrolls before moving the current cell, so the following ScrollIntoView starts from the new
    // top-left. Only a changed cell calls FocusCell, so no Click is raised when the clamp keeps
    // the cell where it was.
    if (left != topLeft_.X || top != topLeft_.Y) SetTopLeft(left, top);
    if (col != current_.X || row != current_.Y) FocusCell(col, row, !shift.Contains(ssShift));
}

void TCustomGrid::KeyPress(char& key) {
    TControl::KeyPress(key);
    // A typed character opens the editor with that character as its text.
    if (static_cast<unsigned char>(key) < ' ' || !options_.Contains(goEditing) || EditorMode()) return;
    ShowEditor();
    if (!EditorMode()) return;
    editor_->SetText(AnsiString(1, key));
    // Marked modified so that closing the editor writes the typed character even if nothing more
    // is typed.
    editor_->setModified(true);
    key = 0;
    EditorTextEdited();
}

bool TCustomGrid::focusNextPrevChild(bool next) {
    // With goTabs the grid keeps Tab for moving between its cells. Without, Tab goes on to the
    // window's next control, from the grid and from its editor alike (never into the editor).
    if (options_.Contains(goTabs)) return false;
    FocusNextControl(next);
    return true;
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        const TGridCoord cell = MouseCoord(x, y);
        // Sizing takes precedence over column moving and selecting. The origin is the press
        // position less the current size, so MouseMove gets the new size as position minus origin.
        // For example, width 64 pressed at x = 100 gives origin 36, and dragging to x = 120 gives
        // width 84.
        if (const int col = SizingColumnAt(x, y); col >= 0) {
            sizingCols_ = true;
            sizingIndex_ = col;
            sizingOrigin_ = x - colWidths_[col];
        } else if (const int row = SizingRowAt(x, y); row >= 0) {
            sizingCols_ = false;
            sizingIndex_ = row;
            sizingOrigin_ = y - rowHeights_[row];
        } else if (options_.Contains(goColMoving) && cell.Y >= 0 && cell.Y < fixedRows_ && cell.X >= fixedCols_) {
            movingFrom_ = cell.X;
            movingStartX_ = x;
        } else if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
            // Shift extends the selection from the existing anchor only with goRangeSelect;
            // otherwise the anchor moves with the press.
            const bool extend = shift.Contains(ssShift) && options_.Contains(goRangeSelect);
            MoveCurrent(cell.X, cell.Y, !extend, true);
            selecting_ = true;
        }
    }
    TControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::MouseMove(TShiftState shift, int x, int y) {
    if (sizingIndex_ >= 0) {
        if (sizingCols_) SetColWidths(sizingIndex_, x - sizingOrigin_);
        else SetRowHeights(sizingIndex_, y - sizingOrigin_);
    } else if (movingFrom_ >= 0) {
        if (std::abs(x - movingStartX_) > kMoveThreshold) moving_ = true;
    } else if (!shift.Contains(ssLeft)) {
        // The size cursors are shown only while hovering with the left button up. Elsewhere the
        // control's own cursor is restored.
        if (SizingColumnAt(x, y) >= 0) setCursor(Qt::SizeHorCursor);
        else if (SizingRowAt(x, y) >= 0) setCursor(Qt::SizeVerCursor);
        else SetCursor(Cursor());
    }
    if (selecting_ && shift.Contains(ssLeft)) {
        // Beyond the area's edge the last cell shown there counts, and is scrolled in whole.
        const TRect area = CellArea();
        const TGridCoord cell = MouseCoord(std::clamp(x, area.Left, area.Right - 1), std::clamp(y, area.Top, area.Bottom - 1));
        if (cell.X >= fixedCols_ && cell.Y >= fixedRows_ && !(cell == current_)) MoveCurrent(cell.X, cell.Y, false, true);
    }
    TControl::MouseMove(shift, x, y);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        selecting_ = false;
        sizingIndex_ = -1;
        if (moving_) {
            const TRect area = CellArea();
            // The target is the column under the pointer at the top of the cell area, which is the
            // title row, with x kept inside the area. Dropping on a fixed column or on the start
            // column moves nothing.
            const int target = MouseCoord(std::clamp(x, area.Left, area.Right - 1), area.Top).X;
            if (target >= fixedCols_ && target != movingFrom_) MoveColumn(movingFrom_, target);
        }
        movingFrom_ = -1;
        moving_ = false;
    }
    TControl::MouseUp(button, shift, x, y);
}

bool TCustomGrid::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    // Each wheel event moves the current row by one, whatever the delta's size. The event counts
    // as handled even at the first or last row.
    if (wheelDelta < 0 && current_.Y < RowCount() - 1) SetRow(current_.Y + 1);
    else if (wheelDelta > 0 && current_.Y > fixedRows_) SetRow(current_.Y - 1);
    return true;
}

int TCustomGrid::SizingColumnAt(int x, int y) const {
    const TRect area = CellArea();
    // Column edges can be grabbed only within the band of fixed rows. An edge counts when the
    // pointer lies within kSizingMargin pixels of a column's right edge, visible columns only.
    if (!options_.Contains(goColSizing) || y < area.Top || y >= area.Top + FixedHeight()) return -1;
    for (int col = 0; col < ColCount(); ++col) {
        if (col == fixedCols_) col = topLeft_.X;
        if (col >= ColCount()) break;
        const int left = ColumnLeft(col);
        if (left >= area.Right) break;
        if (std::abs(x - (left + colWidths_[col])) <= kSizingMargin) return col;
    }
    return -1;
}

int TCustomGrid::SizingRowAt(int x, int y) const {
    const TRect area = CellArea();
    if (!options_.Contains(goRowSizing) || x < area.Left || x >= area.Left + FixedWidth()) return -1;
    for (int row = 0; row < RowCount(); ++row) {
        if (row == fixedRows_) row = topLeft_.Y;
        if (row >= RowCount()) break;
        const int top = RowTop(row);
        if (top >= area.Bottom) break;
        if (std::abs(y - (top + rowHeights_[row])) <= kSizingMargin) return row;
    }
    return -1;
}

void TCustomGrid::MoveColumn(int from, int to) {
    CheckIndex(from, ColCount());
    CheckIndex(to, ColCount());
    if (from == to) return;
    HideEditor();
    // Removing the width then inserting it at the target shifts the columns in between by one. The
    // current column follows the moved column or shifts with its neighbours, and the selection
    // collapses onto it.
    const int width = colWidths_[from];
    colWidths_.erase(colWidths_.begin() + from);
    colWidths_.insert(colWidths_.begin() + to, width);
    if (current_.X == from) current_.X = to;
    else if (from < current_.X && current_.X <= to) --current_.X;
    else if (to <= current_.X && current_.X < from) ++current_.X;
    anchor_ = current_;
    // The hook runs before ColWidthsChanged and LayoutChanged, so a descendant reorders its data
    // before the repaint.
    ColumnMoved(from, to);
    ColWidthsChanged();
    LayoutChanged();
}

// ---- in-place editor ----

TInplaceEdit::TInplaceEdit(TCustomGrid& grid) : QLineEdit(&grid), grid_(grid) {
    setFrame(false);
    hide();
    // Each edit the user makes is passed to the grid; programmatic setText does not raise
    // textEdited.
    QObject::connect(this, &QLineEdit::textEdited, this, [this] { GuardEvent([this] { grid_.EditorTextEdited(); }); });
}

AnsiString TInplaceEdit::Text() const { return FromQString(text()); }

void TInplaceEdit::SetText(const AnsiString& text) {
    setText(ToQString(text));
    // Loading a text clears the modified flag, so HideEditor writes back only the user's edits (or
    // the typed first character, which KeyPress marks modified again).
    setModified(false);
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event) {
    const TKey key = KeyFromQt(event->key());
    switch (key) {
    // Only these navigation and commit keys are offered to the grid first. When the grid uses one,
    // the line edit never sees it; the grid's EditorKey uses every key it receives.
    case VK_RETURN: case VK_ESCAPE: case VK_TAB: case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: {
        bool used = false;
        GuardEvent([&] { used = grid_.EditorKey(key, ShiftFromQt(event->modifiers(), {})); });
        if (used) {
            event->accept();
            return;
        }
        break;
    }
    default: break;
    }
    QLineEdit::keyPressEvent(event);
}

void TInplaceEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Repaints the grid so its focus drawing follows the editor's focus.
    grid_.update();
}

void TInplaceEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    grid_.update();
}

bool TCustomGrid::FocusWithin() const { return hasFocus() || (editor_ && editor_->hasFocus()); }

std::unique_ptr<TInplaceEdit> TCustomGrid::CreateEditor() { return std::make_unique<TInplaceEdit>(*this); }

bool TCustomGrid::CanEditShow() const {
    return options_.Contains(goEditing) && !options_.Contains(goRowSelect) && current_.X >= fixedCols_ &&
           current_.Y >= fixedRows_;
}

// The editor is created on first need, so EditorMode is false until then and whenever the editor
// is hidden.
bool TCustomGrid::EditorMode() const { return editor_ && !editor_->isHidden(); }

// Does nothing when already editing or when CanEditShow refuses. The EditorShowing hook runs
// before the cell's text is loaded, and the editor is placed after it is shown, since PlaceEditor
// acts only in editor mode.
void TCustomGrid::ShowEditor() {
    if (EditorMode() || !CanEditShow()) return;
    if (!editor_) editor_ = CreateEditor();
    EditorShowing();
    editorCell_ = current_;
    editor_->SetText(GetEditText(current_.X, current_.Y));
    editor_->show();
    PlaceEditor();
    editor_->setFocus();
    editor_->selectAll();
}

void TCustomGrid::HideEditor(bool cancel) {
    if (!EditorMode()) return;
    // Writing may fail (a text the cell cannot take); the editor then stays open.
    if (!cancel && editor_->Modified()) SetEditText(editorCell_.X, editorCell_.Y, editor_->Text());
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    editorCell_ = {-1, -1};
    // Focus returns to the grid only when the editor had it, so closing the editor from elsewhere
    // does not steal focus.
    if (hadFocus) setFocus();
    Invalidate();
}

void TCustomGrid::PlaceEditor() {
    if (!EditorMode()) return;
    const TRect rect = CellRect(editorCell_.X, editorCell_.Y);
    // A cell scrolled out of view gives an empty rectangle, and the editor is then parked off to
    // the left of the grid rather than hidden, so it stays in editor mode.
    if (rect.IsEmpty()) editor_->setGeometry(-rect.Width() - 10, 0, 1, 1);
    else editor_->setGeometry(ToQRect(rect));
}

bool TCustomGrid::EditorKey(int key, TShiftState shift) {
    switch (key) {
    // Escape discards the edit and Return writes it; both keep the current cell.
    case VK_ESCAPE: HideEditor(true); return true;
    case VK_RETURN: HideEditor(); return true;
    default: {
        // Other keys write the edit, then run as grid keys to move the current cell. With
        // goAlwaysShowEditor the editor reopens on the new cell.
        HideEditor();
        TKey moved = static_cast<TKey>(key);
        KeyDown(moved, shift);
        if (options_.Contains(goAlwaysShowEditor)) ShowEditor();
        return true;
    }
    }
}

void TCustomGrid::DoEnter() {
    Invalidate();
    TControl::DoEnter();
}

void TCustomGrid::DoExit() {
    Invalidate();
    TControl::DoExit();
}

// ---- painting ----

TGridDrawState TCustomGrid::CellState(int col, int row) const {
    // Fixed cells only ever get gdFixed, never the selection or focus states.
    if (col < fixedCols_ || row < fixedRows_) return {gdFixed};
    TGridDrawState state;
    if (Selection().Contains(col, row)) state.Include(gdSelected);
    // gdFocused needs the grid to be focused as well as current, so the focus frame disappears
    // when the grid loses focus.
    if (col == current_.X && row == current_.Y && Focused()) state.Include(gdFocused);
    return state;
}

void TCustomGrid::DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) {
    if (onDrawCell_) onDrawCell_(this, ACol, ARow, rect, state);
}

void TCustomGrid::Paint() {
    TCanvas& canvas = Canvas();
    if (borderStyle_ == bsSingle) {
        if (ctl3D_) {
            DrawSunkenEdge(canvas, ClientRect());
        } else {
            canvas.Brush().SetColor(clWindowFrame);
            canvas.FrameRect(ClientRect());
        }
    }
    const TRect area = CellArea();
    if (vertical_->isVisibleTo(this) && horizontal_->isVisibleTo(this)) {
        canvas.Brush().SetColor(clBtnFace);
        canvas.FillRect(Bounds(area.Right, area.Bottom, kScrollBarSize, kScrollBarSize));
    }
    std::vector<int> rows, cols;
    // Collects the fixed rows, then the scrolled rows from the top row, up to the first one
    // starting past the area's bottom. Partly visible cells are painted and clipped.
    for (int row = 0; row < RowCount(); ++row) {
        if (row == fixedRows_) row = topLeft_.Y;
        if (row >= RowCount() || RowTop(row) >= area.Bottom) break;
        rows.push_back(row);
    }
    for (int col = 0; col < ColCount(); ++col) {
        if (col == fixedCols_) col = topLeft_.X;
        if (col >= ColCount() || ColumnLeft(col) >= area.Right) break;
        cols.push_back(col);
    }
    for (const int row : rows)
        for (const int col : cols) PaintCell(col, row);
    canvas.ResetClip();
}

void TCustomGrid::PaintCell(int col, int row) {
    TCanvas& canvas = Canvas();
    const TRect area = CellArea();
    const TRect rect = Bounds(ColumnLeft(col), RowTop(row), colWidths_[col], rowHeights_[row]);
    const TGridDrawState state = CellState(col, row);
    const bool fixed = state.Contains(gdFixed);
    const TColor fill = fixed ? fixedColor_ : Color();
    // Clips to the cell area so partly visible cells and their lines do not draw over the border
    // or the scroll bars.
    canvas.SetClipRect(area);
    canvas.Pen() = TPen();
    canvas.Font().Assign(Font());
    canvas.Brush().SetColor(fill);
    if (defaultDrawing_) {
        const bool focusedPlain = state.Contains(gdFocused) && !options_.Contains(goDrawFocusSelected) &&
                                  !options_.Contains(goRowSelect);
        // The focused cell keeps the normal colours unless goDrawFocusSelected or goRowSelect is
        // set; other selected cells get the highlight colours.
        if (state.Contains(gdSelected) && !focusedPlain) {
            canvas.Brush().SetColor(clHighlight);
            canvas.Font().SetColor(clHighlightText);
        }
        canvas.FillRect(rect);
    }
    DrawCell(col, row, rect, state);
    // The clip is set again because DrawCell and its handler may have changed it.
    canvas.SetClipRect(area);
    if (defaultDrawing_ && state.Contains(gdFocused) && !options_.Contains(goRowSelect)) {
        canvas.Pen() = TPen();
        canvas.Pen().SetStyle(psDot);
        canvas.Brush().SetStyle(bsClear);
        canvas.Rectangle(rect);
    }
    PaintLines(rect, fixed, fill);
}

void TCustomGrid::PaintLines(const TRect& cell, bool fixed, TColor fill) {
    TCanvas& canvas = Canvas();
    const int colLine = ColLine(), rowLine = RowLine();
    // Fixed lines are black. Other lines are silver, or gray when the grid's own colour is silver,
    // so they stay visible.
    const TColor line = fixed ? clBlack : (ColorToRGB(Color()) == clSilver ? clGray : clSilver);
    if (colLine > 0) {
        canvas.Brush().SetColor(options_.Contains(fixed ? goFixedVertLine : goVertLine) ? line : fill);
        // The vertical strip runs on through the row line below the cell, so the corner where the
        // lines cross is covered as well.
        canvas.FillRect(Rect(cell.Right, cell.Top, cell.Right + colLine, cell.Bottom + rowLine));
    }
    if (rowLine > 0) {
        canvas.Brush().SetColor(options_.Contains(fixed ? goFixedHorzLine : goHorzLine) ? line : fill);
        canvas.FillRect(Rect(cell.Left, cell.Bottom, cell.Right + colLine, cell.Bottom + rowLine));
    }
}

// ---- TStringGrid ----

TStringGrid::TStringGrid(TComponent* owner) : TCustomGrid(owner) { SizeChanged(); }

// Unlike SetCells, reading out of range returns an empty text instead of throwing.
AnsiString TStringGrid::Cells(int col, int row) const {
    if (row < 0 || row >= static_cast<int>(cells_.size())) return {};
    const std::vector<AnsiString>& line = cells_[row];
    if (col < 0 || col >= static_cast<int>(line.size())) return {};
    return line[col];
}

void TStringGrid::SetCells(int col, int row, const AnsiString& text) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) throw EInvalidGridOperation(kIndexOutOfRange);
    // Storing an unchanged text does nothing. A change repaints only when the cell is at least
    // partly visible.
    if (cells_[row][col] == text) return;
    cells_[row][col] = text;
    const TRect rect = CellRect(col, row);
    if (!rect.IsEmpty()) Invalidate();
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) {
    // With default drawing the text is drawn 2 pixels in from the cell's top-left corner and
    // clipped to the cell. OnDrawCell is raised afterwards, so a handler can draw over it.
    if (DefaultDrawing()) Canvas().TextRect(rect, rect.Left + 2, rect.Top + 2, Cells(ACol, ARow));
    TCustomGrid::DrawCell(ACol, ARow, rect, state);
}

void TStringGrid::ColumnDeleted(int col) {
    // Called before the grid drops the column's width, so the column index is still valid in every
    // line.
    for (std::vector<AnsiString>& line : cells_) line.erase(line.begin() + col);
}

void TStringGrid::ColumnMoved(int from, int to) {
    for (std::vector<AnsiString>& line : cells_) {
        AnsiString text = std::move(line[from]);
        line.erase(line.begin() + from);
        line.insert(line.begin() + to, std::move(text));
    }
}

void TStringGrid::RowDeleted(int row) { cells_.erase(cells_.begin() + row); }

// Keeps a row of texts for every row and a text for every column, preserving the existing texts.
// New cells start empty.
void TStringGrid::SizeChanged() {
    cells_.resize(RowCount());
    for (std::vector<AnsiString>& line : cells_) line.resize(ColCount());
}

} // namespace vux
