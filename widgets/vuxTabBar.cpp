/*
 * Lays out, paints and handles the mouse for a page holder's tab strip, reading pages, styles and
 * settings straight from the holder's fields. Layout writes each page's tabRect_ and imageRect_
 * and the bar's closeMark_ and arrow rects. Painting, TabAt, ArrowAt and RoomForTabs all read
 * those results, so Changed and Paint both run Layout first. Mouse moves set hovered_ and
 * hotArrow_, which StyleFor and PaintArrow use to pick styles. Presses are passed on to the
 * holder's page selection, closing, menu and event callbacks.
 */
#include "vuxTabBar.h"

#include <algorithm>

#include "ImageList.h"
#include "RXUtils.h"
#include "vuxPageHolder.h"
#include "vuxTabBarArrows_p.h"

namespace vux {
namespace {

// Length of each arrow button along the bar; when tabs overflow, the two arrows take the last 30
// pixels.
constexpr int kArrowLength = 15;
// Side of the close mark square; PlaceTab adds it plus Inset to the active tab on top and bottom
// bars.
constexpr int kCloseMarkSize = 12;
// Taken off each side of the close mark before the cross is drawn, leaving a 6 x 6 cross (12 - 2 x
// 3).
constexpr int kCloseMarkInset = 3;
constexpr int kMinSideTabHeight = 20;
// Colour steps passed to GradientFill for every tab and arrow fill.
constexpr int kTabColours = 255;

// Close, arrow stepping, the page menu and the tab right-click all require this to be true.
bool WithoutModifiers(TShiftState shift) {
    return !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
}

// Measures on a separate canvas, so layout can size tabs without touching the bar's own canvas.
TSize TextSize(const TFont& font, const AnsiString& text) {
    TCanvas measure;
    measure.Font().Assign(font);
    return measure.TextExtent(text);
}

} // namespace

// Example: a 60 x 24 tab with rounding 8 gives side 24 and 24 * 3 / 10 = 7, within 0..8, so 7. A
// negative rounding makes the upper bound 0, which means square corners.
int TabCornerRadius(int rounding, const TRect& rect) {
    const int side = std::max(0, std::min(rect.Width(), rect.Height()));
    return std::clamp(side * 3 / 10, 0, std::max(rounding, 0));
}

void FillTabStyle(TCanvas& canvas, const TRect& rect, const TvuxBaseButtonStyle& style, TColor barColor, int colors) {
    // Transparency is checked before direction, so a transparent style with a gradient direction
    // still fills with barColor.
    if (style.Transparent() || style.Direction() == fdNone) {
        canvas.Brush().SetColor(style.Transparent() ? barColor : style.SolidColor());
        canvas.FillRect(rect);
        return;
    }
    GradientFill(canvas, rect, style.ColorFrom(), style.ColorTo(), style.Direction(), colors);
}

TvuxTabBar::TvuxTabBar(TvuxPageHolder* holder) : TControl(nullptr), holder_(holder) {
    // The arrow resources must be registered before they are loaded by name; registration happens
    // only once, so every bar can call it.
    RegisterTabBarArrows();
    arrowLeft_.LoadFromResourceName("SDLEFT");
    arrowRight_.LoadFromResourceName("SDRIGHT");
    arrowUp_.LoadFromResourceName("SDUP");
    arrowDown_.LoadFromResourceName("SDDOWN");
}

bool TvuxTabBar::Horizontal() const {
    // Top and bottom bars place tabs along x, left and right bars along y; every length and hit
    // test branches on this.
    const TvuxTabAlign align = holder_->settings_.TabAlign();
    return align == tbaTop || align == tbaBottom;
}

void TvuxTabBar::Changed() {
    // The layout comes before the invalidate so hit tests between now and the paint already see
    // the new rects.
    Layout();
    Invalidate();
}

TRect TvuxTabBar::ArrowRect(TvuxTabArrow arrow) const {
    if (arrow == taPrevious) return previousArrow_;
    // Both rects are empty unless the last layout overflowed, and taNone always gives an empty
    // rect.
    return arrow == taNext ? nextArrow_ : TRect{};
}

bool TvuxTabBar::HasImage(const TvuxPage& page) const {
    const TImageList* images = holder_->images_;
    // A negative ImageIndex, or a holder with no image list, means the tab has no image.
    return images && page.ImageIndex() >= 0 && page.ImageIndex() < images->Count();
}

const TvuxBaseButtonStyle& TvuxTabBar::StyleFor(const TvuxPage& page) const {
    // The order sets precedence: disabled beats active, active beats hovered, and hovered beats
    // fixed. For example, a disabled active page paints in disabledStyle_.
    if (!page.Enabled()) return holder_->disabledStyle_;
    if (&page == holder_->active_) return holder_->tabActive_;
    if (&page == hovered_) return holder_->tabOver_;
    if (page.PageIndex() < holder_->fixedTabs_) return holder_->tabFixedUp_;
    return holder_->tabUp_;
}

// The tab's length as the layout places it, plus Gap and two pixels: the layout keeps a tab
// only when its far edge + Gap + border stays below the limit.
int TvuxTabBar::TabExtent(const TvuxPage& page) {
    const int border = StyleFor(page).BorderStyle() == bsSingle ? 1 : 0;
    // Placed at position 0, so the rect's length is the tab's own length. Example: a 60-pixel tab
    // with Gap 4 gives 60 + 4 + 2 = 66.
    const TRect tab = PlaceTab(page, 0, border);
    return (Horizontal() ? tab.Width() : tab.Height()) + holder_->settings_.Gap() + 2;
}

int TvuxTabBar::RoomForTabs() const {
    // Only the fixed tabs after the first one are looked at.
    int fixedEnd = 0;
    // This reads tabRect_ from the last Layout. With fixedTabs_ of 0 or 1 the loop never runs and
    // fixedEnd stays 0.
    for (int index = 1; index < holder_->fixedTabs_ && index < holder_->PageCount(); ++index) {
        const TvuxPage* page = holder_->pages_[index];
        if (page->TabVisible()) fixedEnd = Horizontal() ? page->tabRect_.Right : page->tabRect_.Bottom;
    }
    // Example: a length of 300, StartOffset 4 and fixedEnd 80 give 216, or 186 once the arrows
    // take 30. The result is not clamped and can be negative.
    int room = Length() - holder_->settings_.StartOffset() - fixedEnd;
    if (overflow_) room -= 2 * kArrowLength;
    return room;
}

// The tab of page starting at position along the bar; border is 1 for a bordered style.
TRect TvuxTabBar::PlaceTab(const TvuxPage& page, int position, int border) {
    const TvuxTabBarSettings& settings = holder_->settings_;
    const TSize text = TextSize(Font(), page.Caption());
    const int inset = settings.Inset();
    switch (settings.TabAlign()) {
    case tbaTop:
    case tbaBottom: {
        // Example on a bordered style: a caption 50 wide with Inset 4 gives 50 + 8 + 2 = 60. A
        // 16-pixel image makes it 80, and the active tab with a close button adds 16 more for 96.
        // With TabWidth set, the image adds nothing but the close mark still does.
        int length = settings.TabWidth() >= 1 ? settings.TabWidth() : text.cx + 2 * inset + 2 * border;
        if (settings.TabWidth() < 1 && HasImage(page)) length += holder_->images_->Width() + inset;
        if (&page == holder_->active_ && holder_->closeButton_) length += kCloseMarkSize + inset;
        // TopOffset leaves a margin on the outer side: top tabs run from TopOffset down to the
        // bar's bottom, bottom tabs from 0 down to Height() - TopOffset, so both touch the pages.
        if (settings.TabAlign() == tbaTop) return Rect(position, settings.TopOffset(), position + length, Height());
        return Rect(position, 0, position + length, Height() - settings.TopOffset());
    }
    case tbaLeft:
    case tbaRight: {
        // Example: a caption 13 high, Inset 4 and no image give max(13, 20) + 8 = 28. The
        // caption's width plays no part on side bars.
        int height = std::max(text.cy, kMinSideTabHeight);
        if (HasImage(page)) height = std::max(height, holder_->images_->Height());
        const int room = Width() - settings.TopOffset();
        // A set TabWidth is capped by the room left after TopOffset; unset, the tab fills that
        // room.
        const int width = settings.TabWidth() >= 1 ? std::min(settings.TabWidth(), room) : room;
        const int bottom = position + height + 2 * inset;
        // Left-bar tabs hug the right edge and right-bar tabs the left edge, the side facing the
        // pages.
        if (settings.TabAlign() == tbaLeft) return Rect(Width() - width, position, Width(), bottom);
        return Rect(0, position, width, bottom);
    }
    }
    // Any align value outside the four gives an empty rect.
    return {};
}

void TvuxTabBar::Layout() {
    const TvuxTabBarSettings& settings = holder_->settings_;
    overflow_ = false;
    // Cleared so that arrows or a close mark from an earlier layout never outlive it.
    previousArrow_ = nextArrow_ = closeMark_ = {};
    const int length = Length();
    // No tab may reach into the last two pixels, nor, once the arrows are shown, into them.
    int limit = length - 2;
    int position = settings.StartOffset();
    TvuxPage* previous = nullptr;
    for (TvuxPage* page : holder_->pages_) {
        // Every page is cleared first, so a skipped or dropped page has empty rects, which TabAt
        // and Paint treat as having no tab.
        page->tabRect_ = page->imageRect_ = {};
        if (!page->TabVisible()) continue;
        const int border = StyleFor(*page).BorderStyle() == bsSingle ? 1 : 0;
        const TRect tab = PlaceTab(*page, position, border);
        const int farEdge = Horizontal() ? tab.Right : tab.Bottom;
        // A tab needs both shown_ (the holder may have scrolled it out) and a far edge + Gap +
        // border strictly below limit. Example: with a length of 300 the limit is 298; a tab
        // ending at 290 with Gap 4 and border 1 gives 295, so it stays.
        if (page->shown_ && farEdge + settings.Gap() + border < limit) {
            page->tabRect_ = tab;
            const int contentLeft = tab.Left + border + settings.Inset();
            // Vertical centre of the tab, used to centre both the image and the close mark.
            const int middle = (tab.Top + tab.Bottom) / 2;
            if (HasImage(*page)) {
                const TImageList& images = *holder_->images_;
                page->imageRect_ = Bounds(contentLeft, middle - images.Height() / 2, images.Width(), images.Height());
            }
            if (page == holder_->active_ && holder_->closeButton_) {
                const int right = tab.Right - settings.Inset();
                // A square of kCloseMarkSize, Inset in from the tab's far end and centred on
                // middle.
                closeMark_ = Rect(right - kCloseMarkSize, middle - kCloseMarkSize / 2, right, middle + kCloseMarkSize / 2);
            }
            // position only advances past tabs that were kept; a dropped tab takes no room.
            position = farEdge + settings.Gap();
            previous = page;
            continue;
        }
        // Layout itself never sets shown_ back to true.
        page->shown_ = false;
        // Only the first failure switches to arrows. Later pages are still tried against the
        // reduced limit, so a shorter one can still get a tab.
        if (overflow_) continue;
        overflow_ = true;
        // Example: a length of 300 gives a limit of 270, where the previous arrow starts.
        limit = length - 2 * kArrowLength;
        // Only the last kept tab is checked again, by its far edge alone without Gap or border. If
        // it reaches past the arrows it is dropped, along with its close mark when it is the
        // active page.
        if (previous && (Horizontal() ? previous->tabRect_.Right : previous->tabRect_.Bottom) > limit) {
            previous->shown_ = false;
            previous->tabRect_ = previous->imageRect_ = {};
            if (previous == holder_->active_) closeMark_ = {};
        }
    }
    if (!overflow_) return;
    const int offset = settings.TopOffset();
    switch (settings.TabAlign()) {
    case tbaTop:
        // Example: with a length of 300 the previous arrow spans 270..285 and the next arrow
        // 285..300. Across the bar they take the same extent as the tabs.
        previousArrow_ = Rect(length - 2 * kArrowLength, offset, length - kArrowLength, Height());
        break;
    case tbaBottom:
        previousArrow_ = Rect(length - 2 * kArrowLength, 0, length - kArrowLength, Height() - offset);
        break;
    case tbaLeft:
        previousArrow_ = Rect(offset, length - 2 * kArrowLength, Width(), length - kArrowLength);
        break;
    case tbaRight:
        previousArrow_ = Rect(0, length - 2 * kArrowLength, Width() - offset, length - kArrowLength);
        break;
    }
    // The next arrow is the previous one moved one arrow length further along the bar.
    nextArrow_ = Horizontal() ? previousArrow_.Offset(kArrowLength, 0) : previousArrow_.Offset(0, kArrowLength);
}

TvuxPage* TvuxTabBar::TabAt(TPoint point) const {
    // Points in the TopOffset margin on the outer side are rejected first. After that only the
    // position along the bar is tested, since tabs span the rest of the bar's depth.
    const int offset = holder_->settings_.TopOffset();
    switch (holder_->settings_.TabAlign()) {
    case tbaTop:
        if (point.Y < offset) return nullptr;
        break;
    case tbaBottom:
        if (point.Y >= Height() - offset) return nullptr;
        break;
    case tbaLeft:
        if (point.X < offset) return nullptr;
        break;
    case tbaRight:
        if (point.X >= Width() - offset) return nullptr;
        break;
    }
    for (TvuxPage* page : holder_->pages_) {
        const TRect& tab = page->tabRect_;
        // Pages without a tab are skipped, and points in the Gap between tabs return nullptr.
        if (tab.IsEmpty()) continue;
        const bool along = Horizontal() ? point.X >= tab.Left && point.X < tab.Right
                                        : point.Y >= tab.Top && point.Y < tab.Bottom;
        if (along) return page;
    }
    return nullptr;
}

TvuxTabArrow TvuxTabBar::ArrowAt(TPoint point) const {
    // The previous arrow is tested first; the two rects do not overlap.
    if (previousArrow_.Contains(point)) return taPrevious;
    return nextArrow_.Contains(point) ? taNext : taNone;
}

TRoundCorners TvuxTabBar::OuterCorners() const {
    // Only the corners on the outer side are rounded, so the side facing the pages stays square.
    switch (holder_->settings_.TabAlign()) {
    case tbaTop: return {rcTopLeft, rcTopRight};
    case tbaBottom: return {rcBottomLeft, rcBottomRight};
    case tbaLeft: return {rcTopLeft, rcBottomLeft};
    case tbaRight: return {rcTopRight, rcBottomRight};
    }
    return kAllCorners;
}

// The tab's outline reaches one pixel past the edge towards the pages, so that its frame leaves
// that edge open.
TRect TvuxTabBar::ShapeOf(const TRect& tab) const {
    switch (holder_->settings_.TabAlign()) {
    // Example: a top tab of (10, 5, 70, 30) gets the shape (10, 5, 70, 31).
    case tbaTop: return {tab.Left, tab.Top, tab.Right, tab.Bottom + 1};
    case tbaBottom: return {tab.Left, tab.Top - 1, tab.Right, tab.Bottom};
    case tbaLeft: return {tab.Left, tab.Top, tab.Right + 1, tab.Bottom};
    case tbaRight: return {tab.Left - 1, tab.Top, tab.Right, tab.Bottom};
    }
    return tab;
}

// Fills rect, cut to shape, in style and outlines the shape's border when the style has one.
void TvuxTabBar::PaintShape(const TRect& rect, const TRect& shape, int radius, TRoundCorners corners,
                            const TvuxBaseButtonStyle& style) {
    TCanvas& canvas = Canvas();
    // Clipped to the rounded shape intersected with rect, so the fill keeps the rounded corners
    // but never goes past rect, even though the shape reaches one pixel further.
    canvas.SetClipRegion(TRegion::FromRoundRect(shape, radius, corners).Intersected(TRegion::FromRect(rect)));
    FillTabStyle(canvas, rect, style, Color(), kTabColours);
    // The clip is reset before outlining, so the outline covers the whole shape.
    canvas.ResetClip();
    if (style.BorderStyle() != bsSingle) return;
    canvas.Pen().SetColor(style.BorderColor());
    // A clear brush makes RoundRect draw only the outline over the fill.
    canvas.Brush().SetStyle(bsClear);
    canvas.RoundRect(shape, radius, corners);
}

void TvuxTabBar::PaintTab(const TvuxPage& page) {
    const TvuxBaseButtonStyle& style = StyleFor(page);
    const TRect& tab = page.tabRect_;
    PaintShape(tab, ShapeOf(tab), TabCornerRadius(holder_->settings_.CornerRounding(), tab), OuterCorners(), style);
    TCanvas& canvas = Canvas();
    const int border = style.BorderStyle() == bsSingle ? 1 : 0;
    int textLeft = tab.Left + border + holder_->settings_.Inset();
    // Layout sets imageRect_ only when the page has an image, so after one the caption starts
    // Inset past the image.
    if (!page.imageRect_.IsEmpty()) {
        holder_->images_->Draw(canvas, page.imageRect_.Left, page.imageRect_.Top, page.ImageIndex(), page.Enabled());
        textLeft = page.imageRect_.Right + holder_->settings_.Inset();
    }
    canvas.Font().Assign(Font());
    canvas.Font().SetColor(style.FontColor());
    canvas.Brush().SetStyle(bsClear);
    // Example: a tab from 5 to 31 with text 13 high gives a top of (36 - 13) / 2 = 11.
    const int textTop = (tab.Top + tab.Bottom - canvas.TextHeight(page.Caption())) / 2;
    canvas.TextRect(tab, textLeft, textTop, page.Caption());
    // The keyboard's place: the active tab of a holder that has the focus.
    if (&page == holder_->active_ && holder_->hasFocus()) canvas.DrawFocusRect(tab.Inflate(-3, -3), style.FontColor());
}

void TvuxTabBar::PaintCloseMark() {
    TCanvas& canvas = Canvas();
    const TRect cross = closeMark_.Inflate(-kCloseMarkInset, -kCloseMarkInset);
    canvas.Pen().SetColor(clBlack);
    // The cross is drawn 2 pixels wide, and the width is set back to 1 afterwards so later drawing
    // is not thick.
    canvas.Pen().SetWidth(2);
    canvas.MoveTo(cross.Left, cross.Top);
    canvas.LineTo(cross.Right, cross.Bottom);
    canvas.MoveTo(cross.Right, cross.Top);
    canvas.LineTo(cross.Left, cross.Bottom);
    canvas.Pen().SetWidth(1);
}

void TvuxTabBar::PaintArrow(TvuxTabArrow arrow) {
    const TRect rect = ArrowRect(arrow);
    // Arrows only ever use the hover style or the plain up style, never the active or disabled
    // ones.
    const TvuxBaseButtonStyle& style = arrow == hotArrow_ ? holder_->tabOver_ : holder_->tabUp_;
    const TRoundCorners corners =
        holder_->settings_.TabAlign() == tbaBottom ? TRoundCorners{rcTopLeft, rcTopRight} : kAllCorners;
    PaintShape(rect, rect, TabCornerRadius(holder_->settings_.CornerRounding(), rect), corners, style);
    TBitmap& picture = Horizontal() ? (arrow == taPrevious ? arrowLeft_ : arrowRight_)
                                    : (arrow == taPrevious ? arrowUp_ : arrowDown_);
    // The picture is centred. Example: a 15-wide rect and a 7-wide picture give an offset of (15 -
    // 7) / 2 = 4.
    DrawTransparentBitmap(Canvas(), rect.Left + (rect.Width() - picture.Width()) / 2,
                          rect.Top + (rect.Height() - picture.Height()) / 2, picture, clDefault);
}

// The pages' border along the bar's inner edge, open across the active tab.
void TvuxTabBar::PaintBarBorder() {
    const TvuxPageBorder edge = BarEdge(holder_->settings_.TabAlign());
    // The line is drawn only when the holder's PageBorders include the edge facing this bar.
    if (!holder_->settings_.PageBorders().Contains(edge)) return;
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(holder_->tabActive_.BorderColor());
    // A one-pixel line on the bar's inner edge; for a top bar (pbTop) it is the bottom row.
    const TRect line = edge == pbTop      ? Rect(0, Height() - 1, Width(), Height())
                       : edge == pbBottom ? Rect(0, 0, Width(), 1)
                       : edge == pbLeft   ? Rect(Width() - 1, 0, Width(), Height())
                                          : Rect(0, 0, 1, Height());
    // With no active page, or an active page whose tab was not placed, the line is drawn unbroken.
    const TRect gap = holder_->active_ ? holder_->active_->tabRect_ : TRect{};
    if (gap.IsEmpty()) {
        canvas.FillRect(line);
    } else if (Horizontal()) {
        // Two segments, one on each side of the active tab, so that tab stays open onto its page.
        canvas.FillRect(Rect(line.Left, line.Top, gap.Left, line.Bottom));
        canvas.FillRect(Rect(gap.Right, line.Top, line.Right, line.Bottom));
    } else {
        canvas.FillRect(Rect(line.Left, line.Top, line.Right, gap.Top));
        canvas.FillRect(Rect(line.Left, gap.Bottom, line.Right, line.Bottom));
    }
}

void TvuxTabBar::Paint() {
    // Laid out again first: the tab styles only ask for a repaint when they change, and a
    // style's border changes the size of its tabs.
    Layout();
    // Tabs are painted in page order, then the close mark over them, then the arrows, and the
    // border line last.
    for (const TvuxPage* page : holder_->pages_)
        if (!page->tabRect_.IsEmpty()) PaintTab(*page);
    if (!closeMark_.IsEmpty()) PaintCloseMark();
    if (overflow_) {
        PaintArrow(taPrevious);
        PaintArrow(taNext);
    }
    PaintBarBorder();
}

void TvuxTabBar::MouseMove(TShiftState shift, int x, int y) {
    TControl::MouseMove(shift, x, y);
    const TvuxTabArrow arrow = ArrowAt({x, y});
    // An arrow takes precedence over a tab, so hovered_ is null while over an arrow.
    TvuxPage* tab = arrow == taNone ? TabAt({x, y}) : nullptr;
    // Nothing happens while the arrow and tab stay the same, which avoids a layout on every move.
    // A change calls Changed, since the hover style's border can change the tab's size.
    if (arrow == hotArrow_ && tab == hovered_) return;
    hotArrow_ = arrow;
    hovered_ = tab;
    Changed();
}

void TvuxTabBar::MouseLeave() {
    TControl::MouseLeave();
    // Only relays out when something was hot or hovered.
    if (hotArrow_ == taNone && !hovered_) return;
    hotArrow_ = taNone;
    hovered_ = nullptr;
    Changed();
}

void TvuxTabBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TControl::MouseDown(button, shift, x, y);
    // Focus is taken first, so the active tab gets its focus rect in the next paint.
    if (holder_->CanFocus()) holder_->SetFocus();
    const TPoint point{x, y};
    const bool plain = WithoutModifiers(shift);
    if (const TvuxTabArrow arrow = ArrowAt(point); arrow != taNone) {
        // Any other button or modifier combination on an arrow does nothing, and the press still
        // never reaches the tabs.
        if (plain && button == mbLeft) holder_->SelectNextPage(arrow == taNext);
        else if (plain && button == mbRight) holder_->PopupPageMenu(ClientToScreen(point));
        return;
    }
    TvuxPage* tab = TabAt(point);
    if (!tab) return;
    // A press on another tab activates it with any button or modifiers. So the close mark, image
    // and right-click actions only work on a tab that is already active.
    if (tab != holder_->active_) {
        if (tab->Enabled()) holder_->SetActivePage(tab);
        return;
    }
    // The callbacks are given the page's PageIndex.
    const int index = tab->PageIndex();
    // The close mark is tested before the image. The image click accepts modifiers, while closing
    // and the right-click need none.
    if (button == mbLeft && plain && closeMark_.Contains(point)) {
        holder_->CloseActivePage();
    } else if (button == mbLeft && tab->imageRect_.Contains(point)) {
        if (holder_->onPageGlyphClick_) holder_->onPageGlyphClick_(holder_, index);
    } else if (button == mbRight && plain) {
        if (holder_->onTabRightClick_) holder_->onTabRightClick_(holder_, index);
    }
}

} // namespace vux
