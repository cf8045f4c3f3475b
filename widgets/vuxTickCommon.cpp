/*
 * Draws the tick box's container and marks, and holds the TTickControl settings that repaint their
 * control when changed. Each setter goes through Change, which ignores equal values and
 * invalidates control_ when there is one. Assign copies every field and invalidates once.
 * DrawTickBox picks the fill from the state and settings, outlines the container, then draws the
 * mark for the state.
 */
#include "vuxTickCommon.h"

namespace vux {
namespace {

// Fill used for the grey state and for any disabled box.
constexpr TColor kGreyFill = 0xEFEFEF;

void Line(TCanvas& canvas, int x0, int y0, int x1, int y1) {
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

void DrawCheckedMark(TCanvas& canvas, int x, int y, TYesTick tick, TColor colour) {
    canvas.Pen().SetColor(colour);
    canvas.Brush().SetColor(colour);
    switch (tick) {
    case tiTick:
        // A short stroke down to the right and a long one up, each two pixels thick.
        for (int thickness = 0; thickness < 2; ++thickness)
            canvas.Polyline({{x + 3, y + 5 + thickness}, {x + 5, y + 7 + thickness}, {x + 10, y + 2 + thickness}});
        break;
    case tiDiamond:
        // Six pairs of rows narrow outwards from row 6. Step 0 spans x+1..x+12 on row 6, and step
        // 5 spans x+6..x+7 on rows 1 and 11.
        for (int step = 0; step <= 5; ++step) {
            Line(canvas, x + 1 + step, y + 6 - step, x + 12 - step, y + 6 - step);
            Line(canvas, x + 1 + step, y + 6 + step, x + 12 - step, y + 6 + step);
        }
        break;
    case tiSquare: canvas.FillRect(Rect(x + 2, y + 2, x + 11, y + 11)); break;
    case tiBlob: canvas.Ellipse(Rect(x + 2, y + 2, x + 11, y + 11)); break;
    case tiStar:
        Line(canvas, x + 3, y + 3, x + 10, y + 10);
        Line(canvas, x + 9, y + 3, x + 2, y + 10);
        Line(canvas, x + 6, y + 2, x + 6, y + 11);
        Line(canvas, x + 2, y + 6, x + 11, y + 6);
        break;
    }
}

} // namespace

template <typename T>
void TTickControl::Change(T& field, T value) {
    // An equal value returns early, so nothing is repainted.
    if (field == value) return;
    field = value;
    if (control_) control_->Invalidate();
}

void TTickControl::SetBox(TColor colour) { Change(box_, colour); }
void TTickControl::SetAllowGrayed(bool on) { Change(allowGrayed_, on); }
void TTickControl::SetPreciseClick(bool on) { Change(preciseClick_, on); }
void TTickControl::SetYesTick(TYesTick tick) { Change(yesTick_, tick); }
void TTickControl::SetNoTick(TNoTick tick) { Change(noTick_, tick); }
void TTickControl::SetContainer(TYesNoContainer container) { Change(container_, container); }
void TTickControl::SetTextOffset(int offset) { Change(textOffset_, offset); }
void TTickControl::SetTextAlign(TTextAlign align) { Change(textAlign_, align); }

void TTickControl::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TTickControl*>(&source);
    // Any other TPersistent goes to the base Assign.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    box_ = other->box_;
    allowGrayed_ = other->allowGrayed_;
    preciseClick_ = other->preciseClick_;
    yesTick_ = other->yesTick_;
    noTick_ = other->noTick_;
    container_ = other->container_;
    textOffset_ = other->textOffset_;
    textAlign_ = other->textAlign_;
    if (control_) control_->Invalidate();
}

void DrawTickBox(TCanvas& canvas, int x, int y, const TTickControl& settings, TTickState state, bool enabled,
                 TColor penColour) {
    // A disabled box draws both its container and its mark in gray.
    const TColor pen = enabled ? penColour : clGray;
    const TRect box = Bounds(x, y, kTickBoxSize, kTickBoxSize);
    // The grey state or a disabled box overrides the Box colour. A Box of clNone leaves the
    // interior unfilled.
    if (state == tiGrayed || !enabled) canvas.Brush().SetColor(kGreyFill);
    else if (settings.Box() == clNone) canvas.Brush().SetStyle(bsClear);
    else canvas.Brush().SetColor(settings.Box());
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(pen);
    // Only tiBox and tiCircle draw a container, and with it the fill; other containers draw
    // neither.
    if (settings.Container() == tiBox) canvas.Rectangle(box);
    else if (settings.Container() == tiCircle) canvas.Ellipse(box);

    switch (state) {
    case tiChecked: DrawCheckedMark(canvas, x, y, settings.YesTick(), pen); break;
    // The grey state is a horizontal dash across the middle row.
    case tiGrayed: Line(canvas, x + 3, y + 6, x + 9, y + 6); break;
    case tiUnchecked:
        // An unchecked box draws nothing unless NoTick is tiCross. The cross is drawn twice, one
        // pixel apart, to make it 2 pixels wide.
        if (settings.NoTick() == tiCross)
            for (int shift = 0; shift < 2; ++shift) {
                Line(canvas, x + 3 + shift, y + 3, x + 9 + shift, y + 9);
                Line(canvas, x + 9 + shift, y + 3, x + 3 + shift, y + 9);
            }
        break;
    }
}

} // namespace vux
