/*
 * Publishes the grid's settings by name, each as a getter and setter pair, and registers that
 * publisher for TvuxStringGrid. Each cell is painted through one shared record, cellProps_:
 * DrawCell has PrepareCellProperties fill it, then PaintText and PaintImage read it before the
 * base DrawCell runs. The file also holds the column fitting, the hint decision and the image
 * list's free notification, which clears the grid's pointer when the list goes away.
 */
#include "vuxStringGrid.h"

#include <algorithm>
#include <exception>

#include "PublishedSettings.h"
#include "RXUtils.h"

namespace vux {
namespace {

// The lambdas capture params by reference, so the published settings stay valid only while the
// grid that owns params exists.
void PublishRowParams(TPublishedSettings& settings, const std::string& prefix, TRowParams& params) {
    settings.AddColour(prefix + ".Color", [&params] { return params.Color(); },
                       [&params](TColor colour) { params.SetColor(colour); });
    settings.AddColour(prefix + ".FontColor", [&params] { return params.FontColor(); },
                       [&params](TColor colour) { params.SetFontColor(colour); });
}

// Names are dotted paths that follow the style's nesting, such as
// "GridStyle.Highlighting.Selected.Color".
void PublishStringGrid(TvuxStringGrid& grid, TPublishedSettings& settings) {
    settings.AddBoolean("Ctl3D", [&grid] { return grid.Ctl3D(); }, [&grid](bool on) { grid.SetCtl3D(on); });
    settings.AddInteger("DefaultRowHeight", [&grid] { return grid.DefaultRowHeight(); },
                        [&grid](int height) { grid.SetDefaultRowHeight(height); });
    settings.AddInteger("DefaultColWidth", [&grid] { return grid.DefaultColWidth(); },
                        [&grid](int width) { grid.SetDefaultColWidth(width); });
    settings.AddInteger("DefaultFixedColWidth", [&grid] { return grid.DefaultFixedColWidth(); },
                        [&grid](int width) { grid.SetDefaultFixedColWidth(width); });
    TvuxGridStyle& style = grid.GridStyle();
    settings.AddBoolean("GridStyle.UseStripes", [&style] { return style.UseStripes(); },
                        [&style](bool on) { style.SetUseStripes(on); });
    PublishGradient(settings, "GridStyle.Title", style.Title());
    TvuxDBGridHighlighting& highlighting = style.Highlighting();
    settings.AddBoolean("GridStyle.Highlighting.UseSelected", [&highlighting] { return highlighting.UseSelected(); },
                        [&highlighting](bool on) { highlighting.SetUseSelected(on); });
    PublishRowParams(settings, "GridStyle.Highlighting.Selected", highlighting.Selected());
    PublishRowParams(settings, "GridStyle.Highlighting.Active", highlighting.Active());
    PublishRowParams(settings, "GridStyle.Stripes.EvenRows", style.Stripes().EvenRows());
    PublishRowParams(settings, "GridStyle.Stripes.OddRows", style.Stripes().OddRows());
}

// The registration call runs during static initialisation of this file.
const bool kPublished = RegisterPublisher<TvuxStringGrid>(&PublishStringGrid);

} // namespace

// With default drawing off, DrawCell below paints every cell itself.
TvuxStringGrid::TvuxStringGrid(TComponent* owner) : TStringGrid(owner) { SetDefaultDrawing(false); }

TvuxStringGrid::~TvuxStringGrid() = default;

void TvuxStringGrid::SetDefaultFixedColWidth(int width) {
    if (width == defaultFixedColWidth_) return;
    defaultFixedColWidth_ = width;
    // Only the fixed columns get the new width; scrolled columns keep theirs.
    for (int col = 0; col < FixedCols(); ++col) SetColWidths(col, width);
}

void TvuxStringGrid::SetImages(TImageList* images) {
    if (images == images_) return;
    // Moving the free notification from the old list to the new one lets Notification clear
    // images_ if that list is destroyed.
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
    Invalidate();
}

void TvuxStringGrid::Notification(TComponent* component, TOperation operation) {
    TStringGrid::Notification(component, operation);
    // Clearing the pointer keeps PaintImage from using a destroyed list.
    if (operation == opRemove && component == images_) {
        images_ = nullptr;
        Invalidate();
    }
}

void TvuxStringGrid::SetColumnHeaders(const TStringList& headers) {
    columnHeaders_.Assign(headers);
    if (FixedRows() == 0) return;
    // Row 0 is cleared first, so columns beyond the header count lose older texts. With 3 headers
    // and 5 columns, columns 0 to 2 get texts and 3 to 4 are empty.
    for (int col = 0; col < ColCount(); ++col) SetCells(col, 0, {});
    const int count = std::min(columnHeaders_.Count(), ColCount());
    for (int col = 0; col < count; ++col) SetCells(col, 0, columnHeaders_[col]);
}

void TvuxStringGrid::SetBoldFixedRows(bool on) {
    boldFixedRows_ = on;
    Invalidate();
}

void TvuxStringGrid::SetBoldFixedCols(bool on) {
    boldFixedCols_ = on;
    Invalidate();
}

void TvuxStringGrid::FitColumns() {
    if (ComponentState().Contains(csLoading)) return;
    int width = Width();
    const bool verticalBar = ScrollBars() == ssVertical || ScrollBars() == ssBoth;
    // The DefaultRowHeight > 0 check avoids a division by zero. With a cell area 200 high and rows
    // 20 high, a bar is assumed once RowCount reaches 10.
    if (verticalBar && DefaultRowHeight() > 0 && RowCount() >= CellArea().Height() / DefaultRowHeight())
        width -= kScrollBarSize;
    if (BorderStyle() == bsSingle) width -= Ctl3D() ? 4 : 2;
    if (Options().Contains(goVertLine) || Options().Contains(goFixedVertLine))
        width -= (ColCount() - 1) * GridLineWidth();
    // With fewer than two columns, column 0 gets the whole width even when it is fixed.
    if (ColCount() < 2) {
        SetColWidths(0, width);
        return;
    }
    int scrolledWidth = 0;
    for (int col = 0; col < ColCount(); ++col) {
        // Widths of fixed columns come off the available width, so only the remainder is shared
        // among the scrolled ones.
        if (col < FixedCols()) width -= ColWidths(col);
        else scrolledWidth += ColWidths(col);
    }
    // Stopping here avoids dividing by zero.
    if (scrolledWidth <= 0) return;
    int shared = 0;
    for (int col = FixedCols(); col < ColCount(); ++col) {
        // The 64-bit product keeps width x column width from overflowing. Scrolled widths of 50
        // and 150 with 301 available give 75 and 225, so 1 pixel is left over, and it goes to
        // column 0.
        SetColWidths(col, static_cast<int>(static_cast<long long>(ColWidths(col)) * width / scrolledWidth));
        shared += ColWidths(col);
    }
    // Truncation leaves a few pixels over (or, for a negative width, short): one each from the
    // first column on.
    for (int col = 0, left = width - shared; left != 0; col = (col + 1) % ColCount()) {
        const int step = left > 0 ? 1 : -1;
        SetColWidths(col, ColWidths(col) + step);
        left -= step;
    }
}

// ---- cell properties and painting ----

void TvuxStringGrid::ApplyRowColours(int row) {
    // The style chooses the stripe or plain colours from the row, TopRow and the grid's colours,
    // and writes them into the record's Background and Font.
    TCellColouring cell;
    cell.GridRow = row;
    cell.TopRow = TopRow();
    cell.GridColor = Color();
    cell.GridFontColor = Font().Color();
    gridStyle_.ApplyRowColours(cell, cellProps_.Background, cellProps_.Font);
}

void TvuxStringGrid::PrepareCellProperties(int col, int row, TGridDrawState state) {
    TCellProperties& props = cellProps_;
    const bool fixedRow = row < FixedRows(), fixedCol = col < FixedCols();
    // The record is shared by all cells, so every field is reset here. Otherwise values from the
    // previous cell or from the handler would carry over.
    props.ImageIndex = -1;
    props.Text = Cells(col, row);
    props.Font.Assign(Font());
    if ((boldFixedRows_ && fixedRow) || (boldFixedCols_ && fixedCol))
        props.Font.SetStyle(props.Font.Style() + TFontStyles{fsBold});
    props.Gradient = fixedRow || fixedCol;
    // Row 0 column 0 is left-aligned, row 0 column 3 is centred, and a fixed column below the
    // fixed rows is left-aligned.
    if (fixedCol && !fixedRow) props.Alignment = 0;
    else props.Alignment = row == 0 && col >= 1 ? 2 : 0;
    props.VerticalAlignment = 2;
    props.GraphicAlignment = props.Alignment == 0 ? 1 : 0;
    props.Background = Color();

    const bool rowSelect = Options().Contains(goRowSelect);
    const TvuxDBGridHighlighting& highlighting = gridStyle_.Highlighting();
    if (highlighting.UseSelected() && !rowSelect && state.Contains(gdSelected)) {
        props.Background = highlighting.Selected().Color();
        props.Font.SetColor(highlighting.Selected().FontColor());
    } else if ((!rowSelect || row != Row()) && !fixedCol) {
        ApplyRowColours(row);
    } else if (row == Row()) {
        props.Background = highlighting.Active().Color();
        props.Font.SetColor(highlighting.Active().FontColor());
        if (highlighting.Active().Bold() && !fixedCol && !fixedRow)
            props.Font.SetStyle(props.Font.Style() + TFontStyles{fsBold});
    }

    // The handler sees the finished defaults and may overwrite any of them.
    if (onGetCellParams_) onGetCellParams_(this, col, row, props);
    // This replaces any Background or font colour the handler set for that fixed cell.
    if ((fixedRow || fixedCol) && !props.Gradient) ApplyRowColours(row);
}

void TvuxStringGrid::DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) {
    PrepareCellProperties(ACol, ARow, state);
    TCanvas& canvas = Canvas();
    if (cellProps_.Gradient) {
        TRect area = rect;
        // Leaving the bottom pixel row unpainted keeps the fixed horizontal line visible.
        if (Options().Contains(goFixedHorzLine)) --area.Bottom;
        const TvuxGradientDraw& title = gridStyle_.Title();
        GradientFill(canvas, area, title.ColorFrom(), title.ColorTo(), title.Direction(), 255);
    } else {
        canvas.Brush().SetColor(cellProps_.Background);
        canvas.FillRect(rect);
    }
    canvas.Font().Assign(cellProps_.Font);
    PaintText(rect);
    PaintImage(rect);
    // The base call comes last, so whatever it draws lands over the text and image.
    TCustomGrid::DrawCell(ACol, ARow, rect, state);
}

void TvuxStringGrid::PaintText(const TRect& rect) {
    TCanvas& canvas = Canvas();
    const TSize extent = canvas.TextExtent(cellProps_.Text);
    const int width = rect.Width(), height = rect.Height();
    // A text 80 wide in a cell 50 wide is placed as if 44 wide: x is 2 for left, 4 for right and 3
    // for centre.
    const int textWidth = extent.cx > width ? width - 6 : extent.cx;
    const int textHeight = extent.cy > height ? height - 2 : extent.cy;
    int x = 2;
    if (cellProps_.Alignment == 1) x = width - textWidth - 2;
    else if (cellProps_.Alignment == 2) x = (width - textWidth) / 2;
    int y = (height - textHeight) / 2;
    if (cellProps_.VerticalAlignment == 0) y = 2;
    else if (cellProps_.VerticalAlignment == 1) y = height - textHeight - 2;
    // A clear brush keeps the text from painting over the gradient or background just filled.
    canvas.Brush().SetStyle(bsClear);
    canvas.TextRect(rect, rect.Left + x, rect.Top + y, cellProps_.Text);
}

void TvuxStringGrid::PaintImage(const TRect& rect) {
    // A negative or out-of-range index, or no image list, draws nothing.
    if (!images_ || cellProps_.ImageIndex < 0 || cellProps_.ImageIndex >= images_->Count()) return;
    int x = rect.Left;
    if (cellProps_.GraphicAlignment == 1) x = rect.Right - images_->Width();
    else if (cellProps_.GraphicAlignment == 2) x = rect.Left + (rect.Width() - images_->Width()) / 2;
    const int y = rect.Top + (rect.Height() - images_->Height()) / 2;
    images_->Draw(Canvas(), x, y, cellProps_.ImageIndex);
}

// ---- hints ----

bool TvuxStringGrid::GetHintInfo(THintInfo& info) {
    // With neither the flag nor a handler, the grid's ordinary hint behaviour applies.
    if (!forceHintDisplay_ && !onGetCellHint_) return TStringGrid::GetHintInfo(info);
    try {
        const TGridCoord cell = MouseCoord(info.CursorPos.X, info.CursorPos.Y);
        if (cell.X < FixedCols() || cell.Y < FixedRows()) return TStringGrid::GetHintInfo(info);
        const TRect rect = CellRect(cell.X, cell.Y);
        // The hint stays up while the pointer is within the cell widened by one pixel on each
        // side.
        const TRect area = rect.Inflate(1, 1);
        info.HintStr = Cells(cell.X, cell.Y);
        info.CursorRect = area;
        info.HintPos = ClientToScreen(rect.TopLeft());
        // The handler's ForceDisplay is the property itself.
        if (onGetCellHint_) onGetCellHint_(this, cell.X, cell.Y, info.HintStr, info, forceHintDisplay_);
        // A forced hint shows whether or not the text fits, including when the handler turned the
        // flag on.
        if (forceHintDisplay_) return true;
        TCanvas measure;
        measure.Font().Assign(Font());
        // For a cell 80 wide, area is 82: a text that measures 85 with the padding shows a hint,
        // one that measures 70 does not.
        return measure.TextWidth(info.HintStr + "XXXXX") >= area.Width();
    } catch (const std::exception&) {
        // Any standard exception while locating or measuring the cell suppresses the hint.
        return false;
    }
}

} // namespace vux
