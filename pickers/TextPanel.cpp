/*
 * Draws a single caption line in the control's font and colour after filling the background, and
 * measures how wide the caption is.
 */
#include "TextPanel.h"

#include "Bitmap.h"
#include "Canvas.h"

namespace vux {

TTextPanel::TTextPanel(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 65, 17); }

void TTextPanel::SetCaption(const AnsiString& caption) {
    // An unchanged caption skips the repaint.
    if (caption == caption_) return;
    caption_ = caption;
    Invalidate();
}

void TTextPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

int TTextPanel::CaptionWidth() {
    // A separate 1x1 bitmap carries the font for measuring, so the control's own canvas is not
    // used.
    TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(Font());
    return measure.Canvas().TextWidth(caption_);
}

void TTextPanel::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
    canvas.Font().Assign(Font());
    TRect bounds = ClientRect();
    TTextFormat format{tfVerticalCenter, tfSingleLine, tfNoPrefix, tfEndEllipsis};
    if (alignment_ == taCenter) format.Include(tfCenter);
    else if (alignment_ == taRightJustify) format.Include(tfRight);
    canvas.DrawText(bounds, caption_, format);
}

} // namespace vux
