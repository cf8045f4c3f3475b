/*
 * Implements the grid style objects. Each Assign copies settings only from an object of its own
 * kind and passes any other source to TPersistent::Assign. The setters store a value and repaint
 * the grid through Changed or Invalidate. The two colouring steps take a TCellColouring and write
 * a cell's background and font colour.
 */
#include "vuxGridSupport.h"

namespace vux {

void TRowParams::Assign(const TPersistent& source) {
    const auto* params = dynamic_cast<const TRowParams*>(&source);
    if (!params) {
        TPersistent::Assign(source);
        return;
    }
    color_ = params->color_;
    fontColor_ = params->fontColor_;
}

void TActiveRowParams::Assign(const TPersistent& source) {
    // The base class copies the two colours first; Bold is then copied only when the source is
    // itself an active-row parameter set.
    TRowParams::Assign(source);
    if (const auto* active = dynamic_cast<const TActiveRowParams*>(&source)) bold_ = active->bold_;
}

void TvuxDBGridHighlighting::SetUseSelected(bool on) {
    // An unchanged value returns early, so it causes no repaint.
    if (on == useSelected_) return;
    useSelected_ = on;
    // A grid being designed is not repainted.
    if (grid_ && !grid_->ComponentState().Contains(csDesigning)) grid_->Invalidate();
}

void TvuxDBGridHighlighting::Assign(const TPersistent& source) {
    const auto* highlighting = dynamic_cast<const TvuxDBGridHighlighting*>(&source);
    if (!highlighting) {
        TPersistent::Assign(source);
        return;
    }
    useSelected_ = highlighting->useSelected_;
    selected_.Assign(highlighting->selected_);
    active_.Assign(highlighting->active_);
}

void TvuxDBGridStripes::Assign(const TPersistent& source) {
    const auto* stripes = dynamic_cast<const TvuxDBGridStripes*>(&source);
    if (!stripes) {
        TPersistent::Assign(source);
        return;
    }
    evenRows_.Assign(stripes->evenRows_);
    oddRows_.Assign(stripes->oddRows_);
}

// The title and the highlighting keep the grid so that they can repaint it; the stripes do not.
TvuxGridStyle::TvuxGridStyle(TControl* grid) : grid_(grid), title_(grid), highlighting_(grid) {}

void TvuxGridStyle::Changed() {
    if (grid_) grid_->Invalidate();
}

void TvuxGridStyle::SetUseStripes(bool on) {
    if (on == useStripes_) return;
    useStripes_ = on;
    Changed();
}

void TvuxGridStyle::SetTitle(const TvuxGradientDraw& title) {
    title_.Assign(title);
    Changed();
}

void TvuxGridStyle::SetHighlighting(const TvuxDBGridHighlighting& highlighting) {
    highlighting_.Assign(highlighting);
    Changed();
}

void TvuxGridStyle::SetStripes(const TvuxDBGridStripes& stripes) {
    stripes_.Assign(stripes);
    Changed();
}

void TvuxGridStyle::ApplyRowColours(const TCellColouring& cell, TColor& background, TFont& font) const {
    if (useStripes_) {
        // Parity is counted from TopRow. With TopRow 1, row 4 is at distance 3 and takes the odd
        // colours, and row 1 takes the even ones. A title row 0 gives -1, whose remainder -1 is
        // not zero, so it also takes the odd colours.
        const int distance = cell.GridRow - cell.TopRow;
        const TRowParams& params = distance % 2 != 0 ? static_cast<const TRowParams&>(stripes_.OddRows())
                                                     : static_cast<const TRowParams&>(stripes_.EvenRows());
        background = params.Color();
        font.SetColor(params.FontColor());
        return;
    }
    background = cell.GridColor;
    font.SetColor(cell.GridFontColor);
}

void TvuxGridStyle::ApplyHighlighting(const TCellColouring& cell, TColor& background, TFont& font,
                                      bool& editableFocus, bool& highlighted) const {
    // Highlighted is passed out on every path, including the plain one.
    highlighted = cell.Highlighted;
    if (!(cell.CurrentRow || cell.RecordSelected || highlighted)) {
        ApplyRowColours(cell, background, font);
        return;
    }
    if (cell.FocusedCell && !cell.RowSelect && highlighting_.UseSelected()) {
        background = highlighting_.Selected().Color();
        font.SetColor(highlighting_.Selected().FontColor());
        // EditableFocus is written only on this branch; on the others it keeps the caller's value.
        editableFocus = cell.Editable;
        return;
    }
    background = highlighting_.Active().Color();
    font.SetColor(highlighting_.Active().FontColor());
    // Bold is added to the font's existing style, not set in its place.
    if (highlighting_.Active().Bold()) font.SetStyle(font.Style() + TFontStyles{fsBold});
}

void TvuxGridStyle::Assign(const TPersistent& source) {
    const auto* style = dynamic_cast<const TvuxGridStyle*>(&source);
    if (!style) {
        TPersistent::Assign(source);
        return;
    }
    useStripes_ = style->useStripes_;
    title_.Assign(style->title_);
    highlighting_.Assign(style->highlighting_);
    stripes_.Assign(style->stripes_);
    // One repaint follows all the copies, instead of one per setter.
    Changed();
}

void TvuxDBGridStyle::SetTitleHeight(int height) {
    // For example, 15 is stored as 20.
    titleHeight_ = height < 20 ? 20 : height;
    Changed();
}

void TvuxDBGridStyle::Assign(const TPersistent& source) {
    // The grid style's own fields are copied first, so the repaint in the base Assign already sees
    // the new title height.
    if (const auto* style = dynamic_cast<const TvuxDBGridStyle*>(&source)) {
        titleHeight_ = style->titleHeight_;
        vScroller_ = style->vScroller_;
    }
    TvuxGridStyle::Assign(source);
}

} // namespace vux
