#pragma once
// The platform's grid of cells: TCustomGrid lays out rows and columns, keeps the current cell
// and the selection, scrolls, and answers keys and the mouse; TStringGrid keeps a text per cell.
//
// Geometry: column c is ColWidths(c) pixels wide and row r RowHeights(r) high. Each column is
// followed by a line GridLineWidth pixels wide when goFixedVertLine or goVertLine is set (no gap
// otherwise), each row likewise with goFixedHorzLine or goHorzLine. The fixed columns stay at
// the left and the fixed rows at the top; the other columns are shown from LeftCol on and the
// other rows from TopRow on. The cells lie inside the border (bsSingle: 2 pixels with Ctl3D, 1
// without) and the scroll bars (17 pixels); a scroll bar that ScrollBars allows shows only when
// the cells do not fit.
//
// Current cell and selection: the current cell (Col, Row) is never a fixed one. Moving it (Col,
// Row, keys, mouse) asks SelectCell (OnSelectCell), which may refuse; an accepted move makes the
// selection the rectangle from the anchor to the current cell, where the anchor follows every
// move except the ones that extend the selection (Shift or dragging, with goRangeSelect). With
// goRowSelect the current column is the first scrolled one and the selection spans whole rows.
// The current cell is scrolled into view. Setting Col or Row and moving by keys also raise
// OnClick, as a click on a cell does.
//
// Keys: the arrows move by a cell (Left and Right by a row with goRowSelect), Page Up / Down by
// a page, Home / End to the first / last scrolled column (row with goRowSelect), Ctrl+Home /
// Ctrl+End to the first / last cell, Ctrl+Up / Down scroll by a row; with Shift and
// goRangeSelect they extend the selection. Tab and Shift+Tab step through the cells with
// goTabs. Mouse: a left press on a scrolled cell makes it current (Shift extends with
// goRangeSelect) and dragging moves the current cell along; the wheel moves the current row by
// one per notch.
//
// Sizing and moving: with goColSizing a left press within 3 pixels of a column's right edge in
// the fixed rows drags that edge (the column keeps at least 0 pixels); with goRowSizing the same
// for a row's bottom edge in the fixed columns. With goColMoving a left press on the fixed-row
// cell of a scrolled column, dragged sideways, moves that column to where it is released
// (ColumnMoved). The cursor shows the sizing arrows over such an edge.
//
// Editing: with goEditing, F2, Enter or a typed character opens the in-place editor over the
// current cell (always open with goAlwaysShowEditor) holding GetEditText; Enter, Tab, Up, Down
// and leaving the cell write its text back through SetEditText; Escape closes it without
// writing. CreateEditor makes the editor; CanEditShow decides whether it may open.
//
// Scroll bars: the vertical bar maps to TopRow unless a subclass decides its range and what its
// moves do (VerticalBarNeeded, GetVerticalBar, VerticalScrolled). Thumbs are drawn dark on a
// light track so that they are plainly visible.
//
// Painting: every visible cell is drawn by DrawCell(ACol, ARow, Rect, State), State holding
// gdFixed for fixed cells, gdSelected for the other cells inside the selection and gdFocused
// for the current cell while the grid has the focus. With DefaultDrawing the cell is filled
// first (FixedColor, Color, or the highlight colours for a selected cell unless it is the
// focused one and neither goDrawFocusSelected nor goRowSelect is set) and the focused cell gets
// a dotted frame after. Lines: black after fixed cells, silver after the others (grey on a
// silver grid); a gap whose line is switched off takes the cell's fill colour. The canvas is
// clipped to the cells' area while cells are drawn; each cell starts with the grid's font.
//
// Wrong use: FixedCols / FixedRows not below ColCount / RowCount raise EInvalidGridOperation
// "Fixed column count must be less than column count" / "Fixed row count must be less than row
// count"; indexes outside the grid (and negative counts of fixed cells) raise
// EInvalidGridOperation "Grid index out of range".

#include <QLineEdit>
#include <memory>
#include <vector>

#include "Controls.h"
#include "Exceptions.h"

class QScrollBar;

namespace vux {

class EInvalidGridOperation : public Exception { using Exception::Exception; };

enum TGridOption {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goRowSelect, goTabs,
    goThumbTracking, goRowSizing, goColSizing, goColMoving, goEditing, goAlwaysShowEditor
};
using TGridOptions = TSet<TGridOption>;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;

// Columns Left..Right and rows Top..Bottom, both inclusive.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    constexpr bool operator==(const TGridRect&) const = default;
};

struct TGridCoord {
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const TGridCoord&) const = default;
};

using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

inline constexpr int kScrollBarSize = 17;

// What the user did with a scroll bar.
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTop, scBottom };

class TCustomGrid;

// The in-place editor: a one-line editor over a cell. Enter, Escape, Tab, Up, Down, Page Up and
// Page Down go to the grid first (EditorKey), every other key edits the text.
class TInplaceEdit : public QLineEdit {
public:
    explicit TInplaceEdit(TCustomGrid& grid);
    AnsiString Text() const;
    void SetText(const AnsiString& text);
    TCustomGrid& Grid() const { return grid_; }
    // True when the user changed the text since it was last set.
    bool Modified() const { return isModified(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The grid shows whether the keyboard is in it, editor included: it repaints as the
    // editor gains or loses the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TCustomGrid& grid_;
};

class TCustomGrid : public TControl {
public:
    // 5 x 5 cells with one fixed row and column, 64 x 24 pixels each, lines 1 pixel wide, both
    // scroll bars allowed, a single three-dimensional border, the window colour, a tab stop.
    explicit TCustomGrid(TComponent* owner);
    ~TCustomGrid() override;

    // Counts below 1 count as 1; a count not above the fixed count lowers the fixed count.
    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    void SetColCount(int count);
    int RowCount() const { return static_cast<int>(rowHeights_.size()); }
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    // Setting a default size gives it to every column (row).
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    // Negative sizes count as 0.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int width);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle bars);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor colour);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool on);

    int Col() const { return current_.X; }
    void SetCol(int col);
    int Row() const { return current_.Y; }
    void SetRow(int row);
    TGridRect Selection() const;
    // Makes (Left, Top) the anchor and (Right, Bottom) the current cell, without asking
    // SelectCell.
    void SetSelection(const TGridRect& selection);
    // The first scrolled row (column) shown; limited so that the grid shows no more empty space
    // after the last row (column) than it must.
    int TopRow() const { return topLeft_.Y; }
    void SetTopRow(int row);
    int LeftCol() const { return topLeft_.X; }
    void SetLeftCol(int col);
    // The scrolled rows (columns) shown whole, at least 1.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // The area the cells are shown in: the client area less the border and the scroll bars shown.
    TRect CellArea() const;
    // The edge under a client position that a press would drag: a column index for goColSizing
    // (an edge in the fixed rows), a row index for goRowSizing (in the fixed columns); -1 when none.
    int SizingColumnAt(int x, int y) const;
    int SizingRowAt(int x, int y) const;

    // The in-place editor (nullptr before it was first shown).
    bool EditorMode() const;
    // The keyboard is in the grid: the grid or its editor has the focus.
    bool FocusWithin() const;
    void ShowEditor();
    // Writes a changed text back (unless cancel) and closes the editor.
    void HideEditor(bool cancel = false);
    TInplaceEdit* InplaceEditor() const { return editor_.get(); }
    // Called by the editor for its navigation keys; returns true when the key was used.
    bool EditorKey(int key, TShiftState shift);
    // The cell's rectangle in client coordinates (without its lines), also when only partly
    // visible; empty when the cell is scrolled out of view or outside the grid.
    TRect CellRect(int col, int row) const;
    // The cell at a client position; (-1, -1) outside every cell.
    TGridCoord MouseCoord(int x, int y) const;
    void MouseToCell(int x, int y, int& col, int& row) const;

    const TDrawCellEvent& OnDrawCell() const { return onDrawCell_; }
    void SetOnDrawCell(TDrawCellEvent handler) { onDrawCell_ = std::move(handler); }
    const TSelectCellEvent& OnSelectCell() const { return onSelectCell_; }
    void SetOnSelectCell(TSelectCellEvent handler) { onSelectCell_ = std::move(handler); }
    const TNotifyEvent& OnTopLeftChanged() const { return onTopLeftChanged_; }
    void SetOnTopLeftChanged(TNotifyEvent handler) { onTopLeftChanged_ = std::move(handler); }

protected:
    // Draws one cell; the default raises OnDrawCell.
    virtual void DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state);
    // Whether the cell may become current; the default asks OnSelectCell.
    virtual bool SelectCell(int ACol, int ARow);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void TopLeftChanged();
    // The cell store follows the layout: a column (row) is being deleted, or the counts
    // changed.
    virtual void ColumnDeleted(int col) {}
    virtual void RowDeleted(int row) {}
    virtual void SizeChanged() {}
    // Moves column from to position to; the columns between shift by one. The default moves the
    // widths; subclasses move their data first (ColumnMoved).
    void MoveColumn(int from, int to);
    virtual void ColumnMoved(int from, int to) {}
    // In-place editing hooks.
    virtual std::unique_ptr<TInplaceEdit> CreateEditor();
    virtual bool CanEditShow() const;
    // Called by ShowEditor once the editor exists, before it takes the cell's text and shows.
    virtual void EditorShowing() {}
    virtual AnsiString GetEditText(int ACol, int ARow) const { return {}; }
    // The user changed the editor's text (typing, pasting).
    virtual void EditorTextEdited() {}
    virtual void SetEditText(int ACol, int ARow, const AnsiString& value) {}
    // Scroll bar hooks: whether the vertical bar is needed for an area of that height, its range
    // (0..max), page and position, and what a user's move does.
    virtual bool VerticalBarNeeded(int areaHeight) const;
    virtual void GetVerticalBar(int& max, int& page, int& position) const;
    virtual void VerticalScrolled(TScrollCode code, int position);
    // Lines after a cell; subclasses that draw their own lines override with nothing.
    virtual void PaintLines(const TRect& cell, bool fixed, TColor fill);
    // Brings the scroll bars up to date with the subclass's view of them.
    void UpdateScrollBars();
    // Remove a column (row); the ones after it move up. The counts shrink by one.
    void DeleteColumn(int col);
    void DeleteRow(int row);

    void Paint() override;
    void Resize() override;
    // Raises OnKeyDown, then GridKeyDown.
    void KeyDown(TKey& key, TShiftState shift) override;
    // The grid's own key handling (navigation and the editor), without the event.
    void GridKeyDown(TKey& key, TShiftState shift);
    void KeyPress(char& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void DoEnter() override;
    void DoExit() override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class TInplaceEdit;
    // Line widths after each column (horizontal axis) and each row (vertical axis).
    int ColLine() const;
    int RowLine() const;
    int BorderWidth() const;
    int FixedWidth() const;
    int FixedHeight() const;
    // The largest TopRow (LeftCol) for the area's height (width).
    int MaxTopRow(int areaHeight) const;
    int MaxLeftCol(int areaWidth) const;
    // The last scrolled row (column) shown whole from the given first one.
    int LastFullRow(int top) const;
    int LastFullCol(int left) const;
    int ColumnLeft(int col) const;
    int RowTop(int row) const;
    TGridDrawState CellState(int col, int row) const;

    void MoveCurrent(int col, int row, bool moveAnchor, bool show);
    void FocusCell(int col, int row, bool moveAnchor);
    void ScrollIntoView(int col, int row);
    void SetTopLeft(int left, int top);
    void CheckIndex(int index, int count) const;
    void LayoutChanged();
    void ScrollBarAction(QScrollBar* bar, int action);
    void PlaceEditor();

    void PaintCell(int col, int row);

    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int gridLineWidth_ = 1;
    TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TScrollStyle scrollBars_ = ssBoth;
    TBorderStyle borderStyle_ = bsSingle;
    bool ctl3D_ = true;
    TColor fixedColor_ = clBtnFace;
    bool defaultDrawing_ = true;
    TGridCoord current_{1, 1};
    TGridCoord anchor_{1, 1};
    TGridCoord topLeft_{1, 1};
    bool selecting_ = false;
    // Dragging a column or row edge (sizingIndex_ >= 0), or a column (movingFrom_ >= 0).
    bool sizingCols_ = false;
    int sizingIndex_ = -1;
    int sizingOrigin_ = 0;
    int movingFrom_ = -1;
    int movingStartX_ = 0;
    bool moving_ = false;
    std::unique_ptr<TInplaceEdit> editor_;
    TGridCoord editorCell_{-1, -1};
    bool updatingBars_ = false;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    TDrawCellEvent onDrawCell_;
    TSelectCellEvent onSelectCell_;
    TNotifyEvent onTopLeftChanged_;
};

class TStringGrid : public TCustomGrid {
public:
    explicit TStringGrid(TComponent* owner);

    // Empty outside the grid.
    AnsiString Cells(int col, int row) const;
    // Raises EInvalidGridOperation "Grid index out of range" outside the grid.
    void SetCells(int col, int row, const AnsiString& text);

protected:
    // With DefaultDrawing the text at 2 pixels from the cell's left and top, clipped to the
    // cell; then OnDrawCell.
    void DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) override;
    void ColumnDeleted(int col) override;
    void RowDeleted(int row) override;
    void SizeChanged() override;
    void ColumnMoved(int from, int to) override;
    AnsiString GetEditText(int ACol, int ARow) const override { return Cells(ACol, ARow); }
    void SetEditText(int ACol, int ARow, const AnsiString& value) override { SetCells(ACol, ARow, value); }

private:
    std::vector<std::vector<AnsiString>> cells_; // [row][col]
};

} // namespace vux
