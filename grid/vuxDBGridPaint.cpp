// TvuxDBGrid: the cell properties record and how a cell is drawn from it.
#include "vuxDBGrid.h"

#include "CheckBoxFrame.h"
#include "RXUtils.h"
#include "vuxDBGridImages_p.h"
#include "vuxTitleMarks.h"

namespace vux {
namespace {

// Fills a box in the null state, and every box while the grid is disabled, instead of the cell
// background.
constexpr TColor kNullCheckFill = 0xEFEFEF;
// The select-all frame is a square of this many pixels, centred in the indicator column's title
// cell.
constexpr int kSelectAllBoxSize = 12;
constexpr const char* kNoDataMessage = "<No data to display>";
// The frame of a grid that has the keyboard focus: orange, apart from the grids' blues and yellows.
constexpr TColor kFocusMarkColour = 0x008CFF;

// Everything a text, box or image is placed by: left, right or centre of the cell.
int AlignedLeft(const TRect& rect, int width, TAlignment alignment, int leftInset, int rightInset) {
    // Returns the left edge for an item of the given width. Right-justified keeps rightInset from
    // the right edge, centred ignores both insets, and any other value keeps leftInset from the
    // left. For rect 10..50, width 12 and insets of 1, right gives 37, centre gives 24 and left
    // gives 11.
    switch (alignment) {
    case taRightJustify: return rect.Right - width - rightInset;
    case taCenter: return rect.Left + (rect.Width() - width) / 2;
    case taLeftJustify: break;
    }
    return rect.Left + leftInset;
}

} // namespace

// ---- preparing the record ----

bool TvuxDBGrid::HighlightCell(int ACol, int ARow, TGridDrawState state, bool selected) const {
    // With multi-select or check-box selection, the highlight follows the record's selection
    // alone. Otherwise it follows gdSelected, and shows only while the grid is focused or
    // dgAlwaysShowSelection is set.
    if (multiSelect_ || exOptions_.Contains(eoCheckBoxSelect)) return selected;
    const TDBGridOptions options = TCustomDBGrid::Options();
    return state.Contains(gdSelected) && (options.Contains(dgAlwaysShowSelection) || Focused());
}

// TopRow is the title offset, so stripes count from the first row under the titles. FocusedCell
// needs both the current row and the grid's current column. Editable needs a writable data link,
// dgEditing, and a column that is not read-only; a cell with no column skips the column test.
TCellColouring TvuxDBGrid::Colouring(int ACol, int ARow, TGridDrawState state, bool selected, bool current) const {
    const TDBGridOptions options = TCustomDBGrid::Options();
    const auto* column = dynamic_cast<const TvuxDBColumn*>(ColumnAt(ACol));
    TCellColouring cell;
    cell.GridRow = ARow;
    cell.TopRow = TitleOffset();
    cell.GridColor = Color();
    cell.GridFontColor = Font().Color();
    cell.CurrentRow = current;
    cell.RecordSelected = selected;
    cell.Highlighted = HighlightCell(ACol, ARow, state, selected);
    cell.FocusedCell = cell.CurrentRow && ACol == Col();
    cell.RowSelect = options.Contains(dgRowSelect);
    cell.Editable = !DataLink().ReadOnly() && !(column && column->ReadOnly()) && options.Contains(dgEditing);
    return cell;
}

// Fills cellProps_, the single record that DrawCell and the Draw helpers read, so it must run for
// a cell before any of them. Every field is reset first because the record is shared by all cells.
// Title rows take their column's title. Data rows are read inside WithRecord. onGetCellParams_ can
// change the record last, and then the fixed-cell colour step runs.
void TvuxDBGrid::PrepareCellProperties(int ACol, int ARow, TGridDrawState state) {
    TDBCellProperties& props = cellProps_;
    auto* column = dynamic_cast<TvuxDBColumn*>(ColumnAt(ACol));
    props.State = state;
    props.YesIsTick = yesIsTick_;
    props.EditableFocus = false;
    props.DrawBorder = false;
    props.BorderColour = gridLineColour_;
    props.BorderWidth = GridLineWidth();
    props.BorderTop = props.BorderBottom = props.BorderLeft = props.BorderRight = false;
    props.NoContent = false;
    props.VerticalAlignment = taVerticalCenter;
    props.CellKind = ckText;
    // Only data columns with eoShowNullCheckState start as null. Check-box columns replace this
    // from their text below.
    props.CheckState = exOptions_.Contains(eoShowNullCheckState) && column ? csNullState : csUnchecked;
    props.TitleEdges = false;
    props.Indicator = indNone;
    props.ColumnFiltered = column && column->Filtered();
    props.SortType = column ? column->SortType() : stNone;
    props.Highlighted = false;
    props.ImageIndex = -1;
    props.Gradient = false;
    props.GraphicAlignment = column ? column->gAlignH() : taCenter;

    if (ARow < TitleOffset()) {
        props.TitleEdges = exOptions_.Contains(eoTitleLines);
        if (column) {
            props.Text = column->Title().Caption();
            cellFont_.Assign(column->Title().Font());
            props.Alignment = column->Title().Alignment();
        } else {
            props.Text.clear();
        }
        props.Gradient = gridStyle_->Title().Direction() != fdNone;
        // When Gradient is false, the fixed-cell step at the end replaces this background with the
        // plain or striped colour.
        props.Background = FixedColor();
    } else {
        const int record = RecordOfRow(ARow);
        const bool current = record == DataLink().ActiveRecord();
        // Every read of the dataset for this row, the bookmark and the field text, happens inside
        // this lambda.
        WithRecord(record, [&] {
            TDataSet* dataSet = ActiveDataSet();
            const bool selected = SelectedRows().Find(dataSet->GetBookmark());
            TCellColouring colouring = Colouring(ACol, ARow, state, selected, current);
            // A cell with no column is treated as the indicator cell: it has no text and is
            // centred. It is coloured like a data cell only with eoFixedLikeColumn.
            if (!column) {
                props.Text.clear();
                if (exOptions_.Contains(eoFixedLikeColumn)) {
                    gridStyle_->ApplyHighlighting(colouring, props.Background, cellFont_, props.EditableFocus,
                                                  props.Highlighted);
                } else {
                    props.Gradient = gridStyle_->Title().Direction() != fdNone;
                    props.Background = FixedColor();
                }
                props.Alignment = taCenter;
                if (exOptions_.Contains(eoCheckBoxSelect)) {
                    // The box stands at the left, the indicator image at the right.
                    props.CellKind = ckCheckBox;
                    props.Alignment = taLeftJustify;
                    // With multi-select, every row's box shows its selection. Otherwise only the
                    // current row's box does, and the others keep csUnchecked.
                    if (multiSelect_ || current) props.CheckState = selected ? csChecked : csUnchecked;
                }
                const bool flag = selected || current;
                // With check-box selection and eoKeepSelection, only the current row gets
                // indSelected, since flag && current equals current.
                if (exOptions_.Contains(eoCheckBoxSelect) && exOptions_.Contains(eoKeepSelection)) {
                    props.Indicator = flag && current ? indSelected : indNone;
                } else if (flag) {
                    // The state belongs to the whole dataset, so in dsEdit or dsInsert every
                    // selected row shows that mark, not only the current one. Any other state
                    // shows no indicator.
                    switch (dataSet->State()) {
                    case dsBrowse:
                        if (exOptions_.Contains(eoKeepSelection)) props.Indicator = current ? indSelected : indSelectedCurrentRow;
                        else props.Indicator = indCurrentRow;
                        break;
                    case dsEdit: props.Indicator = indEdit; break;
                    case dsInsert: props.Indicator = indInsert; break;
                    default: break;
                    }
                }
                // The event gets a null field for the indicator cell. The return leaves only the
                // lambda, so the fixed-cell step below still runs.
                if (onGetCellParams_) onGetCellParams_(this, nullptr, ACol, ARow, props);
                return;
            }
            TField* field = column->Field();
            props.Text = field ? CellText(*column, *field) : AnsiString();
            if (IsCheckBoxColumn(column)) {
                props.CellKind = ckCheckBox;
                // Only the first character counts, in either case. "1", "True" and "yes" give
                // csChecked; empty text, "0", "F" or anything else give csUnchecked.
                const char first = props.Text.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(props.Text[0])));
                props.CheckState = first == '1' || first == 'T' || first == 'Y' ? csChecked : csUnchecked;
            } else if (column->UseImages()) {
                props.CellKind = ckImage;
                try {
                    // "3" gives index 3, and so does "3a", because stoi stops at the first
                    // non-digit. Empty text, non-numeric text or an out-of-range value gives -1,
                    // and DrawImage draws nothing for -1.
                    props.ImageIndex = props.Text.empty() ? -1 : std::stoi(props.Text);
                } catch (const std::exception&) {
                    props.ImageIndex = -1;
                }
            }
            // The column font is assigned before ApplyHighlighting, which recolours it and may add
            // bold. Assigning it afterwards would undo the highlighting.
            cellFont_.Assign(column->Font());
            props.Alignment = column->Alignment();
            gridStyle_->ApplyHighlighting(colouring, props.Background, cellFont_, props.EditableFocus, props.Highlighted);
            if (onGetCellParams_) onGetCellParams_(this, field, ACol, ARow, props);
        });
    }
    // Fixed cells without a gradient take the plain or striped colours, whatever the event did.
    if (!props.Gradient && (ARow < TitleOffset() || ACol < FixedCols())) {
        // Only the row fields are filled, because ApplyRowColours reads nothing else. This also
        // replaces colours that eoFixedLikeColumn highlighting gave a fixed column.
        TCellColouring colouring;
        colouring.GridRow = ARow;
        colouring.TopRow = TitleOffset();
        colouring.GridColor = Color();
        colouring.GridFontColor = Font().Color();
        gridStyle_->ApplyRowColours(colouring, props.Background, cellFont_);
    }
}

// ---- drawing ----

void TvuxDBGrid::Paint() {
    // Row 0 is reset to the wanted title height before the base paint lays the cells out.
    if (TitleOffset() > 0 && RowHeights(0) != WantedTitleHeight()) ApplyTitleHeight();
    TCustomDBGrid::Paint();
    // The keyboard's place: a frame around the grid while it (or its editor) has the focus.
    if (FocusWithin()) {
        TCanvas& canvas = Canvas();
        // FrameRect draws with the brush. The second frame, one pixel inside the first, makes the
        // mark two pixels wide.
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(kFocusMarkColour);
        canvas.FrameRect(ClientRect());
        canvas.FrameRect(ClientRect().Inflate(-1, -1));
    }
    if (ActiveDataSet() || exOptions_.Contains(eoHideNoDataMsg)) return;
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    // bsClear keeps the background that the base paint left behind the message.
    canvas.Brush().SetStyle(bsClear);
    TRect client = ClientRect();
    canvas.DrawText(client, kNoDataMessage, {tfCenter, tfVerticalCenter, tfSingleLine, tfNoPrefix});
}

// The steps draw in order: background, then content by CellKind, title edges, the indicator, grid
// lines, border bars, and finally title marks or the base event. Later steps draw over earlier
// ones, so lines and borders stay on top of the content.
void TvuxDBGrid::DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) {
    const bool titleRow = ARow < TitleOffset();
    const bool hasDataSet = DataSource() && DataSource()->DataSet();
    // A data row is left unpainted when there is no data source or dataset, when the dataset is
    // not active, or when the row lies beyond the last record.
    if (!titleRow && (!hasDataSet || !ActiveDataSet() || RecordOfRow(ARow) < 0)) return;
    // Without a dataset, only title row 0 is painted.
    if (titleRow && !hasDataSet && ARow != 0) return;
    PrepareCellProperties(ACol, ARow, state);
    const TDBCellProperties& props = cellProps_;
    TCanvas& canvas = Canvas();
    if (props.Gradient) {
        TRect fill = rect;
        // With title lines, the gradient stops one pixel short of the bottom, where the edge line
        // is drawn.
        if (titleRow && exOptions_.Contains(eoTitleLines)) --fill.Bottom;
        const TvuxGradientDraw& title = gridStyle_->Title();
        GradientFill(canvas, fill, title.ColorFrom(), title.ColorTo(), title.Direction(), 255);
    } else {
        canvas.Brush().SetColor(props.Background);
        canvas.FillRect(rect);
    }
    canvas.Font().Assign(*props.Font);
    // NoContent is reset for each cell, so only onGetCellParams_ can leave a cell as background
    // alone.
    if (!props.NoContent) {
        if (props.CellKind == ckCheckBox) DrawCheckBox(rect);
        else if (props.CellKind == ckImage) DrawImage(rect);
        else DrawCellText(rect);
    }
    const TDBGridOptions options = TCustomDBGrid::Options();
    // Title edges appear only where the grid's own lines are off. Without column lines, a shadow
    // line is drawn just left of the cell. Without row lines, a shadow line is drawn at the bottom
    // and a highlight line down the left edge.
    if (props.TitleEdges) {
        canvas.Brush().SetColor(clBtnShadow);
        if (!options.Contains(dgColLines)) canvas.FillRect(Rect(rect.Left - 1, rect.Top - 1, rect.Left, rect.Bottom + 1));
        if (!options.Contains(dgRowLines)) {
            canvas.FillRect(Rect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom));
            canvas.Brush().SetColor(clBtnHighlight);
            canvas.FillRect(Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom - 1));
        }
    }
    if (props.Indicator != indNone && ACol == 0 && IndicatorOffset() > 0) DrawIndicator(rect);
    DrawGridLines(rect, titleRow);
    // DrawBorder and the four sides are reset for every cell, so bars appear only where
    // onGetCellParams_ turns them on.
    if (props.DrawBorder) DrawBorderBars(rect);
    if (titleRow) {
        DrawTitleMark(ACol, rect);
        if (ACol == 0 && multiSelect_ && IndicatorOffset() > 0 && !exOptions_.Contains(eoNoQuickSelectAll))
            DrawSelectAllBox(rect);
        if (onDrawColumnTitle_)
            onDrawColumnTitle_(this, rect, ACol, dynamic_cast<TvuxDBColumn*>(ColumnAt(ACol)), state);
    } else {
        // The platform's column-cell event, for the data columns.
        TCustomDBGrid::DrawCell(ACol, ARow, rect, state);
    }
}

void TvuxDBGrid::DrawTitleMark(int ACol, const TRect& rect) {
    const auto* column = dynamic_cast<const TvuxDBColumn*>(ColumnAt(ACol));
    if (!column) return;
    // Right-aligned captions keep the mark out of their way at the left edge.
    const int x = column->Title().Alignment() == taRightJustify ? rect.Left + 2 : rect.Right - 12;
    // The mark sits 5 pixels below the top and shows the filter flag and the sort type. The
    // indicator column has no column, so it gets no mark.
    vux::DrawTitleMark(Canvas(), x, rect.Top + 5, column->Filtered(), column->SortType());
}

// Text that fits is placed by the alignments and clipped to the cell. Text wider than the cell
// goes through DrawText with an end ellipsis.
void TvuxDBGrid::DrawCellText(const TRect& rect) {
    const TDBCellProperties& props = cellProps_;
    TCanvas& canvas = Canvas();
    canvas.Brush().SetStyle(bsClear);
    // A cell is one line: the lines of a value are shown apart by a mark.
    const AnsiString text = WithLineMarks(props.Text);
    const TSize extent = canvas.TextExtent(text);
    const bool overlong = extent.cx > rect.Width();
    const int width = overlong ? rect.Width() - 4 : extent.cx;
    const int height = extent.cy > rect.Height() ? rect.Height() - 2 : extent.cy;
    int x = 2;
    // x and y are offsets from the cell's corner. For a cell 100 wide and text 60 wide, left gives
    // 2, right gives 34 and centre gives 20.
    if (props.Alignment == taRightJustify) x = rect.Width() - width - 6;
    else if (props.Alignment == taCenter) x = (rect.Width() - width) / 2;
    int y = (rect.Height() - height) / 2;
    if (props.VerticalAlignment == taAlignTop) y = 2;
    else if (props.VerticalAlignment == taAlignBottom) y = rect.Height() - height - 2;
    if (!overlong) {
        canvas.TextRect(rect, rect.Left + x, rect.Top + y, text);
        return;
    }
    // For a cell 100 wide and left-aligned text 150 wide, the bounds run from 2 to 98 pixels in,
    // and the text ends with an ellipsis.
    TRect bounds = Rect(rect.Left + x, rect.Top + y, rect.Right - 2, rect.Bottom);
    TTextFormat format{tfExpandTabs, tfNoPrefix, tfVerticalCenter, tfSingleLine, tfEndEllipsis};
    if (props.Alignment == taRightJustify) format.Include(tfRight);
    else if (props.Alignment == taCenter) format.Include(tfCenter);
    canvas.DrawText(bounds, text, format);
}

// Draws a tick or a filled square for checked, depending on YesIsTick. A null box gets a dash, and
// an unchecked box stays empty.
void TvuxDBGrid::DrawCheckBox(const TRect& rect) {
    const TDBCellProperties& props = cellProps_;
    TCanvas& canvas = Canvas();
    const bool enabled = Enabled();
    const int x = AlignedLeft(rect, kCheckBoxSize, props.Alignment, 1, 1);
    const int y = rect.Top + (rect.Height() - kCheckBoxSize) / 2;
    const TRect box = Bounds(x, y, kCheckBoxSize, kCheckBoxSize);
    canvas.Brush().SetColor(props.CheckState == csNullState || !enabled ? kNullCheckFill : props.Background);
    canvas.FillRect(box);
    // The frame and the marks use the font colour, or grey when the grid is disabled.
    const TColor ink = enabled ? props.Font->Color() : clGray;
    canvas.Brush().SetColor(ink);
    canvas.FrameRect(box);
    // The pen is reset to a default one first, so no width or style from earlier drawing carries
    // into the marks.
    canvas.Pen() = TPen();
    canvas.Pen().SetColor(ink);
    if (props.CheckState == csChecked && props.YesIsTick) {
        // The two strokes are drawn one pixel apart vertically, so the tick is two pixels thick.
        for (int stroke = 0; stroke < 2; ++stroke) {
            canvas.MoveTo(x + 3, y + 5 + stroke);
            canvas.LineTo(x + 5, y + 7 + stroke);
            canvas.LineTo(x + 10, y + 2 + stroke);
        }
    } else if (props.CheckState == csChecked) {
        canvas.Brush().SetColor(enabled ? clBlack : clGray);
        canvas.FillRect(Rect(x + 2, y + 2, x + 11, y + 11));
    } else if (props.CheckState == csNullState) {
        canvas.MoveTo(x + 3, y + 6);
        canvas.LineTo(x + 10, y + 6);
    }
}

void TvuxDBGrid::DrawImage(const TRect& rect) {
    const TDBCellProperties& props = cellProps_;
    // Nothing is drawn without an image list or when the index falls outside it, which includes
    // -1.
    if (!images_ || props.ImageIndex < 0 || props.ImageIndex >= images_->Count()) return;
    const int x = AlignedLeft(rect, images_->Width(), props.Alignment, 0, 0);
    const int y = rect.Top + (rect.Height() - images_->Height()) / 2;
    images_->Draw(Canvas(), x, y, props.ImageIndex);
}

void TvuxDBGrid::DrawIndicator(const TRect& rect) {
    const TDBCellProperties& props = cellProps_;
    TCanvas& canvas = Canvas();
    // A handler replaces the grid's own images. It gets a transparent empty bitmap and may draw
    // into it, point to another bitmap, or set the pointer to null. A null or empty result draws
    // nothing.
    if (onGetIndicator_) {
        TBitmap offered;
        offered.SetTransparent(true);
        TBitmap* bitmap = &offered;
        onGetIndicator_(this, bitmap, props.Indicator);
        if (!bitmap || bitmap->Empty()) return;
        canvas.Draw(rect.Left + (rect.Width() - bitmap->Width()) / 2, rect.Top + (rect.Height() - bitmap->Height()) / 2,
                    *bitmap);
        return;
    }
    // With check-box selection the box takes the cell's left side, so the image goes to the right
    // edge with a 1-pixel gap.
    const int x = exOptions_.Contains(eoCheckBoxSelect) ? rect.Right - kIndicatorImageWidth - 1
                                                         : rect.Left + (rect.Width() - kIndicatorImageWidth) / 2;
    indicatorImages_->Draw(canvas, x, rect.Top + (rect.Height() - kIndicatorImageHeight) / 2, props.Indicator);
}

void TvuxDBGrid::DrawGridLines(const TRect& rect, bool titleRow) {
    const TDBGridOptions options = TCustomDBGrid::Options();
    const int width = GridLineWidth();
    if (width <= 0) return;
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(gridLineColour_);
    // Lines lie just outside the cell, to its right and below it. The bottom line runs to Right +
    // width, so it also fills the corner where the two lines meet.
    if (options.Contains(dgColLines)) canvas.FillRect(Rect(rect.Right, rect.Top, rect.Right + width, rect.Bottom + width));
    if (options.Contains(dgRowLines)) canvas.FillRect(Rect(rect.Left, rect.Bottom, rect.Right + width, rect.Bottom + width));
}

void TvuxDBGrid::DrawBorderBars(const TRect& rect) {
    const TDBCellProperties& props = cellProps_;
    const int w = props.BorderWidth;
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(props.BorderColour);
    // Bars lie inside the cell, w pixels thick. The bottom and right bars end one pixel past the
    // edge: with w 2 and Bottom 20, the bottom bar covers rows 19 and 20.
    if (props.BorderTop) canvas.FillRect(Rect(rect.Left, rect.Top, rect.Right + w, rect.Top + w));
    if (props.BorderBottom) canvas.FillRect(Rect(rect.Left, rect.Bottom - w + 1, rect.Right + w, rect.Bottom + 1));
    if (props.BorderLeft) canvas.FillRect(Rect(rect.Left, rect.Top, rect.Left + w, rect.Bottom + 1));
    if (props.BorderRight) canvas.FillRect(Rect(rect.Right - w + 1, rect.Top, rect.Right + 1, rect.Bottom + 1));
}

void TvuxDBGrid::DrawSelectAllBox(const TRect& rect) {
    TCanvas& canvas = Canvas();
    const int left = rect.Left + (rect.Width() - kSelectAllBoxSize) / 2;
    const int top = rect.Top + (rect.Height() - kSelectAllBoxSize) / 2;
    // The box is only a frame, drawn in the grid font's colour.
    canvas.Brush().SetColor(Font().Color());
    canvas.FrameRect(Bounds(left, top, kSelectAllBoxSize, kSelectAllBoxSize));
}

} // namespace vux
