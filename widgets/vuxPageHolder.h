#pragma once
// TvuxPageHolder: a container of pages (TvuxPage) with a painted tab bar (TvuxTabBar) along one
// of its edges. One page is active and visible at a time; the others are hidden.
//
// Pages join a holder by being given it as parent, and leave it when they are freed or given
// another parent. Until the holder is loaded (TControl::Loaded, before it is first shown or
// painted) the pages line up in parenting order and keep the PageIndex they were given; loading
// sorts them by PageIndex (parenting order where it is equal), renumbers them 0, 1, 2 ... and,
// unless a page was made active before, activates the first page whose tab is visible. Once
// loaded, a page joins at its PageIndex when that lies within the list, else at the end, and
// becomes active when the holder has no active page. When the active page leaves, the holder
// returns to the page used before it (below), or to the first page.
//
// The holder remembers the pages activated most recently (up to 21). Closing the active page
// (F4 on the holder, or a left click on the close mark of the active tab) asks OnPageClose: with
// CloseButton on and the action left at pcaClose the page is freed and the holder returns to the
// page used before it; the action pcaDeStack keeps the page and returns to the page used before.
//
// Keyboard: while the holder has the focus its active tab shows a dotted frame, and the arrow
// keys step to the previous (Left, Up) or next (Right, Down) page.
//
// BeforeChange and AfterChange are raised outside the designer once the holder is loaded;
// BeforeChange may refuse a change by setting CanChange to false.

#include <functional>
#include <memory>
#include <vector>

#include "Controls.h"
#include "ImageList.h"
#include "RXUtils.h"
#include "SetOf.h"

namespace vux {

class TvuxPageHolder;
class TvuxTabBar;
class TPopupMenu;

enum TvuxPageBorder { pbTop, pbLeft, pbBottom, pbRight };
using TvuxPageBorders = TSet<TvuxPageBorder>;
enum TvuxTabAlign { tbaTop, tbaBottom, tbaLeft, tbaRight };
enum TvuxPageCloseAction { pcaNone, pcaClose, pcaDeStack };

// The pages' edge that touches a bar along align.
TvuxPageBorder BarEdge(TvuxTabAlign align);

// PageIndex is -1 when there is no page.
using TvuxPageChangingEvent = std::function<void(TObject* Sender, int PageIndex, int PageWanted, bool& CanChange)>;
using TvuxPageEvent = std::function<void(TObject* Sender, int PageIndex)>;
using TvuxPageCloseEvent = std::function<void(TObject* Sender, int PageIndex, TvuxPageCloseAction& PageCloseAction)>;

// The tab bar's geometry and colour, owned by a holder; every change is applied to the holder's
// bar at once.
class TvuxTabBarSettings : public TPersistent {
public:
    // holder may be nullptr: free-standing settings to assign to a holder.
    explicit TvuxTabBarSettings(TvuxPageHolder* holder) : holder_(holder) {}

    // The radius of the tabs' rounded corners, limited when painting to 30 % (truncated) of the
    // smaller side of the tab.
    int CornerRounding() const { return cornerRounding_; }
    void SetCornerRounding(int radius);
    // The edges of the pages that get a border line, in TabActive's border colour.
    TvuxPageBorders PageBorders() const { return pageBorders_; }
    void SetPageBorders(TvuxPageBorders borders);
    // Space before the first tab.
    int StartOffset() const { return startOffset_; }
    void SetStartOffset(int offset);
    // Space between the bar's outer edge and the tabs.
    int TopOffset() const { return topOffset_; }
    void SetTopOffset(int offset);
    // Space between tabs.
    int Gap() const { return gap_; }
    void SetGap(int gap);
    // Inner margin of a tab.
    int Inset() const { return inset_; }
    void SetInset(int inset);
    // The holder's edge that carries the bar.
    TvuxTabAlign TabAlign() const { return tabAlign_; }
    void SetTabAlign(TvuxTabAlign align);
    // The bar's background.
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // A fixed tab length; 0 makes each tab as long as its content.
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int width);
    // The bar's thickness; values below 24 are refused (the setting keeps its value).
    int BarSize() const { return barSize_; }
    void SetBarSize(int size);

    // Copies all ten settings of another TvuxTabBarSettings and applies them once.
    void Assign(const TPersistent& source) override;

private:
    void Changed();

    TvuxPageHolder* holder_;
    int cornerRounding_ = 0;
    TvuxPageBorders pageBorders_{pbTop};
    int startOffset_ = 0;
    int topOffset_ = 2;
    int gap_ = 0;
    int inset_ = 8;
    TvuxTabAlign tabAlign_ = tbaTop;
    TColor color_ = clBtnFace;
    int tabWidth_ = 0;
    int barSize_ = 24;
};

// A page of a holder, filling the holder's area beside the bar. Changing its caption, image or
// tab visibility repaints the bar.
class TvuxPage : public TControl {
public:
    explicit TvuxPage(TComponent* owner);
    ~TvuxPage() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    // An image of the holder's Images, or -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    // The page's place among its holder's pages. On a page of a loaded holder whose index is not
    // -1, setting a value other than -1 moves the page there (limited to 0 and the last index)
    // and renumbers the pages; otherwise the value is only stored.
    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index);

    TvuxPageHolder* PageHolder() const { return holder_; }
    // Where the tab was painted last (empty while it is not painted), and its image within it.
    TRect TabRect() const { return tabRect_; }
    TRect ImageRect() const { return imageRect_; }
    // False while the tab is scrolled out of the bar.
    bool TabShown() const { return shown_; }

protected:
    void Paint() override;
    void EnabledChanged() override;

private:
    friend class TvuxPageHolder;
    friend class TvuxTabBar;
    void TabChanged();

    AnsiString caption_;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
    int pageIndex_ = -1;
    TvuxPageHolder* holder_ = nullptr;
    TRect tabRect_;
    TRect imageRect_;
    bool shown_ = true;
};

class TvuxPageHolder : public TControl {
public:
    // 289 x 193, tab stop, font size 8, no pages.
    explicit TvuxPageHolder(TComponent* owner);
    // Frees every page still in the list.
    ~TvuxPageHolder() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The page at index; nullptr outside 0..PageCount()-1.
    TvuxPage* Pages(int index) const;
    TvuxPage* ActivePage() const { return active_; }
    int ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }
    // Makes page the active page (nullptr: none), scrolling its tab into the bar. Does nothing
    // when the page is already active, belongs to another holder, or BeforeChange refuses.
    void SetActivePage(TvuxPage* page);
    // Steps to the next (previous) page whose tab is visible and that is enabled, wrapping round
    // at the ends; the tabs below FixedTabs are stepped over, except that "next" from one of
    // them goes to the first page after them.
    void SelectNextPage(bool goForward);
    // What F4 does: closes the active page as the header describes.
    void CloseActivePage();
    // The pages activated most recently, oldest first.
    const std::vector<TvuxPage*>& History() const { return history_; }
    TvuxPageCloseAction LastCloseAction() const { return lastCloseAction_; }

    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    TvuxTabBarSettings& Settings() { return settings_; }
    const TvuxTabBarSettings& Settings() const { return settings_; }
    void SetSettings(const TvuxTabBarSettings& settings) { settings_.Assign(settings); }
    // The pages below this index are fixed: they stay in the bar while the others scroll.
    int FixedTabs() const { return fixedTabs_; }
    void SetFixedTabs(int count);
    // Shows the close mark on the active tab and lets F4 free the active page.
    bool CloseButton() const { return closeButton_; }
    void SetCloseButton(bool on);

    // The tab styles: the active tab, a hovered tab, other tabs, fixed tabs. Setting one copies
    // the given style.
    TvuxTabStyle& TabActive() { return tabActive_; }
    TvuxTabStyle& TabOver() { return tabOver_; }
    TvuxTabStyle& TabUp() { return tabUp_; }
    TvuxTabStyle& TabFixedUp() { return tabFixedUp_; }
    const TvuxTabStyle& TabActive() const { return tabActive_; }
    const TvuxTabStyle& TabOver() const { return tabOver_; }
    const TvuxTabStyle& TabUp() const { return tabUp_; }
    const TvuxTabStyle& TabFixedUp() const { return tabFixedUp_; }
    void SetTabActive(const TvuxTabStyle& style) { tabActive_.Assign(style); }
    void SetTabOver(const TvuxTabStyle& style) { tabOver_.Assign(style); }
    void SetTabUp(const TvuxTabStyle& style) { tabUp_.Assign(style); }
    void SetTabFixedUp(const TvuxTabStyle& style) { tabFixedUp_.Assign(style); }
    // The look of disabled tabs: grey to white with grey text.
    const TvuxTabStyle& DisabledStyle() const { return disabledStyle_; }

    TvuxTabBar& TabBar() { return *bar_; }
    // The menu of all pages that a right click on an arrow button opens.
    TPopupMenu& PageMenu() { return *pageMenu_; }

    const TvuxPageChangingEvent& BeforeChange() const { return beforeChange_; }
    void SetBeforeChange(TvuxPageChangingEvent handler) { beforeChange_ = std::move(handler); }
    const TvuxPageEvent& AfterChange() const { return afterChange_; }
    void SetAfterChange(TvuxPageEvent handler) { afterChange_ = std::move(handler); }
    const TvuxPageCloseEvent& OnPageClose() const { return onPageClose_; }
    void SetOnPageClose(TvuxPageCloseEvent handler) { onPageClose_ = std::move(handler); }
    // A left click on the image of the active tab.
    const TvuxPageEvent& OnPageGlyphClick() const { return onPageGlyphClick_; }
    void SetOnPageGlyphClick(TvuxPageEvent handler) { onPageGlyphClick_ = std::move(handler); }
    // A right click on the active tab.
    const TvuxPageEvent& OnTabRightClick() const { return onTabRightClick_; }
    void SetOnTabRightClick(TvuxPageEvent handler) { onTabRightClick_ = std::move(handler); }

protected:
    void Loaded() override;
    void KeyDown(TKey& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    void Notification(TComponent* component, TOperation operation) override;
    void childEvent(QChildEvent* event) override;

private:
    friend class TvuxPage;
    friend class TvuxTabBar;
    friend class TvuxTabBarSettings;

    enum TScrollOrder { soBeforeThenAfter, soAfterThenBefore, soBeforeOnly };

    void ApplySettings();
    // Activation, bringing the tab into the bar in order when it is scrolled out.
    void ActivatePage(TvuxPage* page, TScrollOrder order);
    void AddPage(TvuxPage* page);
    void RemovePage(TvuxPage* page);
    void MovePage(TvuxPage* page, int index);
    void Renumber();
    void ShowActivePageOnly();
    bool RaisesChangeEvents() const;
    void RaiseAfterChange();
    // Brings page's tab into the bar: the scrolling tabs are taken out, then the tabs beside
    // page are taken in while there is room, on the sides in order.
    void ScrollTabsTo(TvuxPage* page, TScrollOrder order);
    // While the bar overflows, takes every tab into it again (the bar scrolls back to its start).
    void ShowAllTabs();
    bool PageCloseQuery();
    // Activates the page used before left (the first page when there is none).
    void ReturnToPreviousPage(const TvuxPage* left);
    // Opens the page menu at the screen position.
    void PopupPageMenu(TPoint screenPos);
    void PaintMenuItem(const TvuxPage* page, const AnsiString& caption, TCanvas& canvas, const TRect& rect,
                       bool selected);
    bool Contains(const TvuxPage* page) const;
    // True while the holder, a component that owns it or a control that holds it is being freed:
    // pages that leave then change nothing else.
    bool Destroying() const;
    int FirstScrollingTab() const { return std::max(fixedTabs_, 0); }

    std::vector<TvuxPage*> pages_;
    TvuxPage* active_ = nullptr;
    std::vector<TvuxPage*> history_;
    TvuxPageCloseAction lastCloseAction_ = pcaNone;
    bool collected_ = false;
    bool destroying_ = false;
    TImageList* images_ = nullptr;
    TvuxTabBarSettings settings_{this};
    int fixedTabs_ = -1;
    bool closeButton_ = false;
    TvuxTabStyle tabActive_{this};
    TvuxTabStyle tabOver_{this};
    TvuxTabStyle tabUp_{this};
    TvuxTabStyle tabFixedUp_{this};
    TvuxTabStyle disabledStyle_{this};
    std::unique_ptr<TvuxTabBar> bar_;
    std::unique_ptr<TPopupMenu> pageMenu_;
    TvuxPageChangingEvent beforeChange_;
    TvuxPageEvent afterChange_, onPageGlyphClick_, onTabRightClick_;
    TvuxPageCloseEvent onPageClose_;
};

} // namespace vux
