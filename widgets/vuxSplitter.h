#pragma once
// TvuxSplitter: the splitter painted with a gradient that changes under the pointer, and a
// dotted grip.
//
// Painting: a splitter aligned left or right is filled left to right, any other top to bottom,
// in 255 colour steps, from Colours().OverFrom() to OverTo() while the pointer is over it and
// from NormalFrom() to NormalTo() otherwise. The grip is nine 2 x 2 dots 4 pixels apart, white
// with a black one a pixel up and to the left: along the middle row of a splitter aligned top
// or bottom (the first white dot at x = (width - 34) div 2 + 1), down the middle column of one
// aligned left or right (x = width div 2 - 1, the first at y = (height - 34) div 2 + 1); a
// splitter aligned otherwise has none.

#include "Splitter.h"

namespace vux {

// The splitter's gradient colours; the control given at construction is repainted when one
// changes to a new value.
class TColours : public TPersistent {
public:
    explicit TColours(TControl* control) : control_(control) {}

    TColor NormalFrom() const { return normalFrom_; }
    void SetNormalFrom(TColor colour) { Change(normalFrom_, colour); }
    TColor NormalTo() const { return normalTo_; }
    void SetNormalTo(TColor colour) { Change(normalTo_, colour); }
    TColor OverFrom() const { return overFrom_; }
    void SetOverFrom(TColor colour) { Change(overFrom_, colour); }
    TColor OverTo() const { return overTo_; }
    void SetOverTo(TColor colour) { Change(overTo_, colour); }

    void Assign(const TPersistent& source) override;

private:
    void Change(TColor& field, TColor colour);

    TControl* control_;
    TColor normalFrom_ = clWhite;
    TColor normalTo_ = clSilver;
    TColor overFrom_ = clYellow;
    TColor overTo_ = clRed;
};

class TvuxSplitter : public TSplitter {
public:
    explicit TvuxSplitter(TComponent* owner) : TSplitter(owner) {}

    TColours& Colours() { return colours_; }
    const TColours& Colours() const { return colours_; }
    // Copies the colours.
    void SetColours(const TColours& colours) { colours_.Assign(colours); }
    bool Hovered() const { return hovered_; }

protected:
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    void PaintGrip();

    TColours colours_{this};
    bool hovered_ = false;
};

} // namespace vux
