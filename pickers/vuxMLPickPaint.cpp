// How the multi-level pick list paints its rows.

#include "RXUtils.h"
#include "vuxMLPick.h"
#include "vuxMLPickGlyphs_p.h"

namespace vux {
namespace {

constexpr TColor kTickBox = 0x00A6FFFF; // light yellow: red FF, green FF, blue A6

// enabled is passed on to Draw, so a disabled item's picture is drawn in the image list's disabled
// form.
void DrawCentred(TCanvas& canvas, const TImageList& images, const TRect& rect, int index, bool enabled = true) {
    images.Draw(canvas, rect.Left + (rect.Width() - images.Width()) / 2, rect.Top + (rect.Height() - images.Height()) / 2,
                index, enabled);
}

// The path as it fits in width: leading segments dropped and "..\" put in front while it does not.
AnsiString FittedPath(TCanvas& canvas, const AnsiString& path, int width) {
    // For example, "A\B\C" that is too wide becomes "..\B\C" and then "..\C". Once no "\" is left,
    // the text stays as it is and TextRect clips it.
    AnsiString shown = path;
    AnsiString rest = path;
    while (canvas.TextWidth(shown) > width) {
        const std::size_t slash = rest.find('\\');
        if (slash == AnsiString::npos) break;
        rest = rest.substr(slash + 1);
        shown = "..\\" + rest;
    }
    return shown;
}

void TextCentredVertically(TCanvas& canvas, const TRect& clip, int left, const AnsiString& text) {
    canvas.Brush().SetStyle(bsClear);
    // The clear brush lets the gradient or hot colour already painted in the cell show behind the
    // text.
    canvas.TextRect(clip, left, clip.Top + (clip.Height() - canvas.TextHeight(text)) / 2, text);
}

} // namespace

void TvuxMLPickForm::DrawCell(int col, int row, const TRect& rect) {
    TCanvas& canvas = Selections->Canvas();
    canvas.Brush().SetColor(Selections->Color());
    // Every cell is first filled with the grid colour, so each early return below leaves it blank.
    // Before Setup nothing more is drawn.
    canvas.FillRect(rect);
    if (!setUp_) return;
    // With a header, FirstItemRow is 1, so only row 0 is painted as the header. Without one, no
    // row is.
    if (row < FirstItemRow()) return DrawHeaderCell(col, rect);
    const TvuxPickRecord* record = RowRecord(row);
    if (!record) return; // rows past the last item stay blank
    // Each column's cell draws its own piece of the separator, so the line runs across the whole
    // row.
    if (record->Separator()) return DrawSeparator(*record, rect);
    switch (col) {
    case 0: DrawMarkColumn(*record, rect); break;
    case 1: DrawCaption(row, *record, rect); break;
    default: DrawArrowColumn(row, *record, rect); break;
    }
}

void TvuxMLPickForm::DrawHeaderCell(int col, const TRect& rect) {
    TCanvas& canvas = Selections->Canvas();
    const TvuxGradientDraw& title = gridStyle_->Title();
    // The header uses the title's own gradient direction. The image column below it uses
    // left-to-right whatever the title's direction.
    GradientFill(canvas, rect, title.ColorFrom(), title.ColorTo(), title.Direction(), 255);
    if (col == 1) {
        // The path spans the image column too, which is painted before this one.
        const TRect span{Selections->CellRect(0, 0).Left, rect.Top, rect.Right, rect.Bottom};
        TFontStyles bold = canvas.Font().Style();
        bold.Include(fsBold);
        canvas.Font().SetStyle(bold);
        canvas.Font().SetColor(clBlack);
        // The path is drawn 2 pixels in from the span's left edge and fitted to the span width
        // less 4 pixels.
        TextCentredVertically(canvas, span, span.Left + 2, FittedPath(canvas, path_, span.Width() - 4));
    } else if (col == 2 && !path_.empty()) {
        // The back arrow appears only below the top level, where the path is not empty.
        DrawCentred(canvas, *Glyphs, rect, mgBack);
    }
}

void TvuxMLPickForm::DrawSeparator(const TvuxPickRecord& record, const TRect& rect) {
    TCanvas& canvas = Selections->Canvas();
    const int middle = rect.Top + rect.Height() / 2;
    if (record.Caption == "==") {
        canvas.Brush().SetColor(canvas.Pen().Color());
        canvas.FillRect({rect.Left, middle - 1, rect.Right, middle + 1});
        return;
    }
    canvas.Pen().SetColor(clGray);
    canvas.MoveTo(rect.Left, middle);
    canvas.LineTo(rect.Right, middle);
}

void TvuxMLPickForm::DrawMarkColumn(const TvuxPickRecord& record, const TRect& rect) {
    TCanvas& canvas = Selections->Canvas();
    const TvuxGradientDraw& title = gridStyle_->Title();
    GradientFill(canvas, rect, title.ColorFrom(), title.ColorTo(), fdLeftToRight, 255);
    if (record.Ticked && allowTicking_) {
        canvas.Brush().SetColor(kTickBox);
        // The box is inset from the cell, leaving the gradient showing around it.
        canvas.FillRect(rect.Inflate(-3, -2));
    }
    // An image index outside the image list counts as no image. A ticked leaf then shows the tick
    // glyph instead.
    const bool hasImage = images_ && record.Image >= 0 && record.Image < images_->Count();
    if (hasImage) DrawCentred(canvas, *images_, rect, record.Image, record.Enabled);
    else if (record.Ticked) DrawCentred(canvas, *Glyphs, rect, mgTick, record.Enabled);
}

void TvuxMLPickForm::DrawCaption(int row, const TvuxPickRecord& record, const TRect& rect) {
    TCanvas& canvas = Selections->Canvas();
    const bool hot = row == hotRow_;
    const TSelectedRowParams& selected = gridStyle_->Highlighting().Selected();
    if (hot) {
        canvas.Brush().SetColor(selected.Color());
        canvas.FillRect(rect);
    }
    // Gray for a disabled item takes precedence over the hot font colour.
    canvas.Font().SetColor(!record.Enabled ? clGray : hot ? selected.FontColor() : clBlack);
    TextCentredVertically(canvas, rect, rect.Left + 2, record.Caption);
}

void TvuxMLPickForm::DrawArrowColumn(int row, const TvuxPickRecord& record, const TRect& rect) {
    TCanvas& canvas = Selections->Canvas();
    const bool hot = row == hotRow_;
    if (hot) {
        canvas.Brush().SetColor(gridStyle_->Highlighting().Selected().Color());
        canvas.FillRect(rect);
    }
    // The sub-level arrow is drawn only for items with children.
    if (!record.Leaf) DrawCentred(canvas, *Glyphs, rect, mgSubLevel, record.Enabled);
    if (hot) {
        // The frame of the hot row, drawn with its last cell, spans the whole row.
        canvas.Brush().SetColor(clBlack);
        canvas.FrameRect({Selections->CellRect(0, row).Left, rect.Top, rect.Right, rect.Bottom});
    }
}

} // namespace vux
