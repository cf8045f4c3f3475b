#pragma once
// TvuxTabBar: the strip of tabs along an edge of a TvuxPageHolder, created and owned by the
// holder. It lays the tabs out, paints them in the holder's tab styles and turns mouse input
// into the holder's page changes.
//
// Layout, along the bar from StartOffset: every page whose tab is visible and shown gets a tab
// while it fits (a gap of Gap between tabs); a tab that does not fit, and a tab scrolled out by
// the holder, is marked not shown, and then two 15-pixel arrow buttons take the end of the bar
// (a tab reaching into them is taken out as well). On a top or bottom bar a tab is as long as
// its caption plus 2 x Inset and its border (TabWidth when set), plus the image and Inset, plus
// 12 + Inset for the close mark of the active tab; on a left or right bar it is as high as its
// caption, at least 20, plus 2 x Inset.
//
// Mouse: moving over a tab makes it the hovered tab, over an arrow the hot arrow. A press on
// another tab activates its page (disabled pages excepted). On the active tab, a left click on
// the close mark closes the page, a left click on its image raises OnPageGlyphClick and a right
// click OnTabRightClick. A left click on an arrow steps to the previous or next page, a right
// click opens the page menu. Clicks with Shift, Ctrl or Alt held do not close, step or open
// the menu.

#include "Bitmap.h"
#include "Controls.h"

namespace vux {

class TvuxPage;
class TvuxPageHolder;
class TvuxBaseButtonStyle;

enum TvuxTabArrow { taNone, taPrevious, taNext };

class TvuxTabBar : public TControl {
public:
    explicit TvuxTabBar(TvuxPageHolder* holder);

    // Lays the tabs out again and repaints the bar.
    void Changed();

    // True when tabs do not fit and the arrow buttons are shown.
    bool Overflow() const { return overflow_; }
    TRect ArrowRect(TvuxTabArrow arrow) const;
    TvuxTabArrow HotArrow() const { return hotArrow_; }
    TvuxPage* HoveredTab() const { return hovered_; }
    void ForgetHoveredTab() { hovered_ = nullptr; }
    // The close mark on the active tab (empty without one).
    TRect CloseMarkRect() const { return closeMark_; }
    // The tab under a point of the bar, or nullptr.
    TvuxPage* TabAt(TPoint point) const;

    // The room a page's tab takes along the bar, as the holder uses it to decide what to scroll.
    int TabExtent(const TvuxPage& page);
    // The length of bar the scrolling tabs can use.
    int RoomForTabs() const;
    bool Horizontal() const;

protected:
    void Paint() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Resize() override { Changed(); }
    void FontChanged() override { Changed(); }

private:
    void Layout();
    TRect PlaceTab(const TvuxPage& page, int position, int border);
    int Length() const { return Horizontal() ? Width() : Height(); }
    bool HasImage(const TvuxPage& page) const;
    const TvuxBaseButtonStyle& StyleFor(const TvuxPage& page) const;
    TRoundCorners OuterCorners() const;
    TRect ShapeOf(const TRect& tab) const;
    void PaintShape(const TRect& rect, const TRect& shape, int radius, TRoundCorners corners,
                    const TvuxBaseButtonStyle& style);
    void PaintTab(const TvuxPage& page);
    void PaintCloseMark();
    void PaintArrow(TvuxTabArrow arrow);
    void PaintBarBorder();
    TvuxTabArrow ArrowAt(TPoint point) const;

    TvuxPageHolder* holder_;
    bool overflow_ = false;
    TRect previousArrow_;
    TRect nextArrow_;
    TRect closeMark_;
    TvuxTabArrow hotArrow_ = taNone;
    TvuxPage* hovered_ = nullptr;
    TBitmap arrowLeft_, arrowRight_, arrowUp_, arrowDown_;
};

// Fills rect in a tab style: barColor when the style is transparent, the style's gradient in
// colors steps when it has a direction, else its solid colour.
void FillTabStyle(TCanvas& canvas, const TRect& rect, const TvuxBaseButtonStyle& style, TColor barColor, int colors);

// The radius of a tab's rounded corners: the smaller of rounding and 30 % (truncated) of the
// smaller side of rect.
int TabCornerRadius(int rounding, const TRect& rect);

} // namespace vux
