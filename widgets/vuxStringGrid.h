#pragma once
// TvuxStringGrid: a string grid that draws every cell itself. Before a cell is painted the grid
// fills its cell properties record (TCellProperties), lets the owner change it
// (OnGetCellParams) and paints from it: gradient title cells, striped rows, highlighted
// selections, an optional image, the text placed by the record's alignments. Row 0 can take
// header texts (ColumnHeaders), and cells whose text does not fit show it as a hint.
//
// Preparing the record for a cell (ACol, ARow):
// - Text the cell's text, ImageIndex -1, Font a copy of the grid's font, bold in fixed rows with
//   BoldFixedRows and in fixed columns with BoldFixedCols; Gradient for every fixed cell.
// - Alignment left in the fixed columns below the fixed rows, centre in row 0 from column 1 on,
//   left elsewhere; VerticalAlignment centre; GraphicAlignment right for left-aligned text,
//   left otherwise.
// - Colours, the first rule that applies: a selected cell (row selection off, the style's
//   Highlighting.UseSelected on) takes Highlighting.Selected; a cell outside the fixed columns
//   takes the row colours, unless row selection is on and the cell lies in the current row; a
//   cell of the current row takes Highlighting.Active (and bold with Active.Bold, outside the
//   fixed cells).
// - OnGetCellParams may change anything; a fixed cell whose Gradient the handler cleared takes
//   the row colours.
// Row colours: with the style's UseStripes, Stripes.EvenRows for rows an even distance from
// TopRow and Stripes.OddRows for the others (the stripes follow the screen); without, the
// grid's Color and font colour.
//
// Painting a cell from the record: Gradient fills it with the style's Title gradient (less its
// bottom pixel row when goFixedHorzLine is set), else with Background; the text is drawn
// transparently, clipped to the cell, 2 pixels from the left or right edge or centred, and
// centred vertically or 2 pixels from the top or bottom (a text wider than the cell is placed as
// if cell width - 6 wide, one taller as if cell height - 2 high); the image ImageIndex of Images
// is drawn at the left edge, right edge or centre, centred vertically; then OnDrawCell.
//
// Hints (with ShowHint): when ForceHintDisplay is set or OnGetCellHint is assigned, a scrolled
// cell under the pointer shows its text at its top-left corner while the pointer stays within
// the cell widened by a pixel; OnGetCellHint may change the text, the hint settings and
// ForceHintDisplay itself. Without ForceHintDisplay a text that fits shows nothing: it fits
// when its width with "XXXXX" appended (in the grid's font) is less than the widened cell's
// width. Fixed cells show the grid's own hint; an error while deciding shows nothing.

#include <cstdint>

#include "Grids.h"
#include "ImageList.h"
#include "SGCommons.h"
#include "StringList.h"
#include "vuxGridSupport.h"

namespace vux {

// What one cell is painted from; the grid keeps one and fills it for each cell.
struct TCellProperties {
    bool Gradient = false;
    TFont Font;
    TColor Background = clWindow;
    std::uint8_t Alignment = 0;         // 0 left, 1 right, 2 centre
    std::uint8_t VerticalAlignment = 2; // 0 top, 1 bottom, 2 centre
    std::uint8_t GraphicAlignment = 0;  // 0 left, 1 right, 2 centre
    std::int32_t ImageIndex = -1;       // -1: no image
    AnsiString Text;
};

using TvuxGetSGCellParamsEvent = std::function<void(TObject* Sender, int ACol, int ARow, TCellProperties& CellProps)>;
using TvuxGetSGCellHint = std::function<void(TObject* Sender, int ACol, int ARow, AnsiString& HintStr,
                                             THintInfo& HintInfo, bool& ForceDisplay)>;

class TvuxStringGrid : public TStringGrid {
public:
    // A string grid without default drawing, with a new grid style and bold fixed cells.
    explicit TvuxStringGrid(TComponent* owner);
    ~TvuxStringGrid() override;

    // Setting a new width gives it to every fixed column (64 by default).
    int DefaultFixedColWidth() const { return defaultFixedColWidth_; }
    void SetDefaultFixedColWidth(int width);
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    TvuxGridStyle& GridStyle() { return gridStyle_; }
    const TvuxGridStyle& GridStyle() const { return gridStyle_; }
    // Copies the style and repaints.
    void SetGridStyle(const TvuxGridStyle& style) { gridStyle_.Assign(style); }
    bool ForceHintDisplay() const { return forceHintDisplay_; }
    void SetForceHintDisplay(bool on) { forceHintDisplay_ = on; }
    // With fixed rows, assigning clears row 0 and writes the texts into its first columns (as
    // many as there are columns); without fixed rows no cell changes.
    const TStringList& ColumnHeaders() const { return columnHeaders_; }
    void SetColumnHeaders(const TStringList& headers);
    TvuxSGDelimiters& Delimiters() { return delimiters_; }
    void SetDelimiters(const TvuxSGDelimiters& delimiters) { delimiters_.Assign(delimiters); }
    TvuxSGIOFormat IOFormat() const { return ioFormat_; }
    void SetIOFormat(TvuxSGIOFormat format) { ioFormat_ = format; }
    bool BoldFixedRows() const { return boldFixedRows_; }
    void SetBoldFixedRows(bool on);
    bool BoldFixedCols() const { return boldFixedCols_; }
    void SetBoldFixedCols(bool on);

    const TvuxGetSGCellParamsEvent& OnGetCellParams() const { return onGetCellParams_; }
    void SetOnGetCellParams(TvuxGetSGCellParamsEvent handler) { onGetCellParams_ = std::move(handler); }
    const TvuxGetSGCellHint& OnGetCellHint() const { return onGetCellHint_; }
    void SetOnGetCellHint(TvuxGetSGCellHint handler) { onGetCellHint_ = std::move(handler); }

    using TCustomGrid::DeleteColumn;
    using TCustomGrid::DeleteRow;

    // Stretches the scrolled columns to fill the grid's width: the width less a vertical
    // scroll bar (when one is allowed and RowCount >= the cell area's height / DefaultRowHeight),
    // the border (4 pixels, 2 without Ctl3D) and the vertical lines ((ColCount - 1) x
    // GridLineWidth) is shared in proportion to their widths (truncated), and the pixels left
    // over go one each to columns 0, 1, 2, ... A grid of one column gives it the whole width;
    // scrolled columns all 0 wide stay so. Does nothing while the grid is loading.
    void FitColumns();

protected:
    void DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) override;
    bool GetHintInfo(THintInfo& info) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void PrepareCellProperties(int col, int row, TGridDrawState state);
    void ApplyRowColours(int row);
    void PaintText(const TRect& rect);
    void PaintImage(const TRect& rect);

    int defaultFixedColWidth_ = 64;
    TImageList* images_ = nullptr;
    TvuxGridStyle gridStyle_{this};
    bool forceHintDisplay_ = false;
    TStringList columnHeaders_;
    TvuxSGDelimiters delimiters_;
    TvuxSGIOFormat ioFormat_ = lsStandard;
    bool boldFixedRows_ = true;
    bool boldFixedCols_ = true;
    TCellProperties cellProps_;
    TvuxGetSGCellParamsEvent onGetCellParams_;
    TvuxGetSGCellHint onGetCellHint_;
};

} // namespace vux
