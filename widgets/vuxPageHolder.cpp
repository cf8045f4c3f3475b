/*
 * Implements the page holder. The tab-bar settings push every real change into the holder's bar.
 * Pages report tab changes to the bar and paint their own border lines. The holder keeps the
 * ordered page list, the active page, a history of activations and which tabs are scrolled into
 * the bar. Pages join through childEvent and AddPage, and leave through RemovePage, called from
 * childEvent or from the page's destructor; until Loaded sets collected_ they are only appended.
 * Every activation, whether from keys, the close path or the page menu, goes through ActivatePage,
 * which asks BeforeChange, records history, scrolls the tab in and raises AfterChange.
 */
#include "vuxPageHolder.h"

#include <QChildEvent>
#include <QPointer>
#include <algorithm>

#include "Menus.h"
#include "vuxTabBar.h"

namespace vux {
namespace {

// The history keeps this many entries before the newest one.
constexpr int kHistoryLimit = 20;
constexpr int kMenuColours = 25;
// Pixels from the item rectangle's top-left corner to the caption text in the page menu.
constexpr int kMenuTextOffset = 2;

} // namespace

// Paint uses this to leave the border along the bar to the bar itself; a value outside the enum
// falls back to pbTop.
TvuxPageBorder BarEdge(TvuxTabAlign align) {
    switch (align) {
    case tbaTop: return pbTop;
    case tbaBottom: return pbBottom;
    case tbaLeft: return pbLeft;
    case tbaRight: return pbRight;
    }
    return pbTop;
}

// --- TvuxTabBarSettings

namespace {

// Writes only on a real change and reports it, so each setter repaints only then; e.g. SetGap(0)
// with a gap of 0 returns false and triggers nothing.
template <typename T>
bool Store(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void TvuxTabBarSettings::SetCornerRounding(int radius) {
    if (Store(cornerRounding_, radius)) Changed();
}

void TvuxTabBarSettings::SetPageBorders(TvuxPageBorders borders) {
    if (Store(pageBorders_, borders)) Changed();
}

void TvuxTabBarSettings::SetStartOffset(int offset) {
    if (Store(startOffset_, offset)) Changed();
}

void TvuxTabBarSettings::SetTopOffset(int offset) {
    if (Store(topOffset_, offset)) Changed();
}

void TvuxTabBarSettings::SetGap(int gap) {
    if (Store(gap_, gap)) Changed();
}

void TvuxTabBarSettings::SetInset(int inset) {
    if (Store(inset_, inset)) Changed();
}

void TvuxTabBarSettings::SetTabAlign(TvuxTabAlign align) {
    if (Store(tabAlign_, align)) Changed();
}

void TvuxTabBarSettings::SetColor(TColor color) {
    if (Store(color_, color)) Changed();
}

void TvuxTabBarSettings::SetTabWidth(int width) {
    if (Store(tabWidth_, width)) Changed();
}

void TvuxTabBarSettings::SetBarSize(int size) {
    // The && short-circuits first, so SetBarSize(20) neither stores nor raises a change.
    if (size >= 24 && Store(barSize_, size)) Changed();
}

// A source of any other type is handed to the base class; a matching one has its ten fields copied
// directly, so the holder is updated by one Changed call instead of one per field.
void TvuxTabBarSettings::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TvuxTabBarSettings*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    cornerRounding_ = other->cornerRounding_;
    pageBorders_ = other->pageBorders_;
    startOffset_ = other->startOffset_;
    topOffset_ = other->topOffset_;
    gap_ = other->gap_;
    inset_ = other->inset_;
    tabAlign_ = other->tabAlign_;
    color_ = other->color_;
    tabWidth_ = other->tabWidth_;
    barSize_ = other->barSize_;
    Changed();
}

void TvuxTabBarSettings::Changed() {
    // Free-standing settings only store their values.
    if (holder_) holder_->ApplySettings();
}

// --- TvuxPage

TvuxPage::TvuxPage(TComponent* owner) : TControl(owner) { SetAlign(alClient); }

TvuxPage::~TvuxPage() {
    // A page freed while in a holder takes itself out of the list, which renumbers the rest and
    // activates another page as RemovePage does.
    if (holder_) holder_->RemovePage(this);
}

void TvuxPage::SetCaption(const AnsiString& caption) {
    if (Store(caption_, caption)) TabChanged();
}

void TvuxPage::SetTabVisible(bool visible) {
    if (Store(tabVisible_, visible)) TabChanged();
}

void TvuxPage::SetImageIndex(int index) {
    if (Store(imageIndex_, index)) TabChanged();
}

void TvuxPage::SetPageIndex(int index) {
    // Before loading, or while the page is still unnumbered (-1), the value is only stored;
    // AddPage and Loaded later use it to place the page.
    if (holder_ && holder_->collected_ && pageIndex_ != -1 && index != -1) holder_->MovePage(this, index);
    else pageIndex_ = index;
}

void TvuxPage::TabChanged() {
    // A page outside any holder has no bar to repaint.
    if (holder_) holder_->bar_->Changed();
}

void TvuxPage::EnabledChanged() {
    // The enabled state chooses the disabled tab style, so the bar must repaint.
    TControl::EnabledChanged();
    TabChanged();
}

// The borders named in PageBorders, except along the bar, which draws that one itself.
void TvuxPage::Paint() {
    if (!holder_) return;
    // Set difference: with PageBorders {pbTop, pbLeft} and the bar on top, only the left line is
    // drawn here.
    const TvuxPageBorders borders = holder_->settings_.PageBorders() - TvuxPageBorders{BarEdge(holder_->settings_.TabAlign())};
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(holder_->tabActive_.BorderColor());
    if (borders.Contains(pbTop)) canvas.FillRect(Rect(0, 0, Width(), 1));
    if (borders.Contains(pbBottom)) canvas.FillRect(Rect(0, Height() - 1, Width(), Height()));
    if (borders.Contains(pbLeft)) canvas.FillRect(Rect(0, 0, 1, Height()));
    if (borders.Contains(pbRight)) canvas.FillRect(Rect(Width() - 1, 0, Width(), Height()));
}

// --- TvuxPageHolder

TvuxPageHolder::TvuxPageHolder(TComponent* owner)
    : TControl(owner), bar_(std::make_unique<TvuxTabBar>(this)), pageMenu_(std::make_unique<TPopupMenu>(nullptr)) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    Font().SetSize(8);
    disabledStyle_.SetColorFrom(clGray);
    disabledStyle_.SetColorTo(clWhite);
    disabledStyle_.SetFontColor(clGray);
    bar_->SetParent(this);
    ApplySettings();
}

TvuxPageHolder::~TvuxPageHolder() {
    // destroying_ makes childEvent ignore leaving children and Destroying() true, so each page's
    // destructor only erases itself from pages_; that erase is what shrinks the list and ends the
    // loop.
    destroying_ = true;
    while (!pages_.empty()) delete pages_.back();
}

TvuxPage* TvuxPageHolder::Pages(int index) const {
    return index >= 0 && index < PageCount() ? pages_[index] : nullptr;
}

bool TvuxPageHolder::Destroying() const {
    if (destroying_) return true;
    // Owners and parents are both walked, since either being freed can take the holder down with
    // it.
    for (const TComponent* owner = this; owner; owner = owner->Owner())
        if (owner->ComponentState().Contains(csDestroying)) return true;
    for (const TControl* parent = Parent(); parent; parent = parent->Parent())
        if (parent->ComponentState().Contains(csDestroying)) return true;
    return false;
}

bool TvuxPageHolder::Contains(const TvuxPage* page) const {
    return std::find(pages_.begin(), pages_.end(), page) != pages_.end();
}

void TvuxPageHolder::ApplySettings() {
    // Indexed by TvuxTabAlign, whose order top, bottom, left, right matches this table.
    static constexpr TAlign kBarAlign[] = {alTop, alBottom, alLeft, alRight};
    bar_->SetAlign(kBarAlign[settings_.TabAlign()]);
    bar_->SetBounds(0, 0, settings_.BarSize(), settings_.BarSize());
    bar_->SetColor(settings_.Color());
    bar_->Changed();
    // Pages repaint because their border lines depend on TabAlign and PageBorders.
    for (TvuxPage* page : pages_) page->Invalidate();
}

void TvuxPageHolder::SetImages(TImageList* images) {
    if (images == images_) return;
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
    bar_->Changed();
}

void TvuxPageHolder::Notification(TComponent* component, TOperation operation) {
    TControl::Notification(component, operation);
    // Clears images_ when the list registered through FreeNotification in SetImages is freed, so
    // the bar never paints from a freed list.
    if (operation == opRemove && component == images_) {
        images_ = nullptr;
        bar_->Changed();
    }
}

void TvuxPageHolder::SetFixedTabs(int count) {
    if (Store(fixedTabs_, count)) bar_->Changed();
}

void TvuxPageHolder::SetCloseButton(bool on) {
    if (Store(closeButton_, on)) bar_->Changed();
}

// Puts the pages parented so far in PageIndex order and numbers them.
void TvuxPageHolder::Loaded() {
    TControl::Loaded();
    // stable_sort keeps parenting order among equal indices: pages given 1, -1, 1 become -1, 1, 1
    // and are renumbered 0, 1, 2.
    std::stable_sort(pages_.begin(), pages_.end(),
                     [](const TvuxPage* a, const TvuxPage* b) { return a->PageIndex() < b->PageIndex(); });
    Renumber();
    for (TvuxPage* page : pages_) page->shown_ = true;
    const auto first = std::find_if(pages_.begin(), pages_.end(), [](const TvuxPage* page) { return page->TabVisible(); });
    // Runs before collected_ is set, so this first activation raises neither BeforeChange nor
    // AfterChange.
    if (!active_ && first != pages_.end()) SetActivePage(*first);
    ShowActivePageOnly();
    collected_ = true;
    bar_->Changed();
}

void TvuxPageHolder::childEvent(QChildEvent* event) {
    TControl::childEvent(event);
    if (destroying_) return;
    if (event->added()) {
        // Contains keeps a page that is already listed from being added twice.
        if (auto* page = dynamic_cast<TvuxPage*>(event->child()); page && !Contains(page)) AddPage(page);
    } else if (event->removed()) {
        // A page that is being freed has left already; this is a page given another parent.
        const auto leaving = std::find_if(pages_.begin(), pages_.end(),
                                          [&](TvuxPage* page) { return static_cast<QObject*>(page) == event->child(); });
        if (leaving != pages_.end()) RemovePage(*leaving);
    }
}

void TvuxPageHolder::AddPage(TvuxPage* page) {
    page->holder_ = this;
    page->shown_ = true;
    // Until loading, pages keep their PageIndex and line up in parenting order.
    if (!collected_) {
        pages_.push_back(page);
        return;
    }
    // With three pages, a PageIndex of 1 inserts at 1, while 5 or -1 appends at 3.
    const int index = page->pageIndex_ >= 0 && page->pageIndex_ < PageCount() ? page->pageIndex_ : PageCount();
    pages_.insert(pages_.begin() + index, page);
    Renumber();
    if (!active_ && page->TabVisible()) SetActivePage(page);
    ShowActivePageOnly();
    bar_->Changed();
}

void TvuxPageHolder::RemovePage(TvuxPage* page) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    pages_.erase(it);
    page->holder_ = nullptr;
    // Empty rectangles make the page report no painted tab, and forgetting the hovered tab keeps
    // the bar from pointing at it.
    page->tabRect_ = page->imageRect_ = {};
    const bool wasActive = page == active_;
    if (wasActive) active_ = nullptr;
    if (bar_->HoveredTab() == page) bar_->ForgetHoveredTab();
    // Renumbering and choosing another page happen only after loading and outside teardown; if no
    // page gets activated, AfterChange still reports -1.
    if (collected_ && !Destroying()) {
        Renumber();
        if (wasActive) {
            ReturnToPreviousPage(page);
            if (!active_) RaiseAfterChange();
        }
        bar_->Changed();
    }
    std::erase(history_, page);
}

void TvuxPageHolder::MovePage(TvuxPage* page, int index) {
    // Clamped to the list: with four pages, 9 becomes 3.
    index = std::clamp(index, 0, PageCount() - 1);
    pages_.erase(std::find(pages_.begin(), pages_.end(), page));
    pages_.insert(pages_.begin() + index, page);
    Renumber();
    bar_->Changed();
}

void TvuxPageHolder::Renumber() {
    for (int index = 0; index < PageCount(); ++index) pages_[index]->pageIndex_ = index;
}

void TvuxPageHolder::ShowActivePageOnly() {
    for (TvuxPage* page : pages_) page->SetVisible(page == active_);
}

// No change events before loading or in the designer.
bool TvuxPageHolder::RaisesChangeEvents() const { return collected_ && !ComponentState().Contains(csDesigning); }

void TvuxPageHolder::RaiseAfterChange() {
    if (RaisesChangeEvents() && afterChange_) afterChange_(this, ActivePageIndex());
}

void TvuxPageHolder::SetActivePage(TvuxPage* page) { ActivatePage(page, soBeforeThenAfter); }

void TvuxPageHolder::ActivatePage(TvuxPage* page, TScrollOrder order) {
    // Same page, another holder's page, or teardown: nothing happens and no event is raised.
    if (page == active_ || (page && page->holder_ != this) || Destroying()) return;
    if (RaisesChangeEvents() && beforeChange_) {
        bool canChange = true;
        beforeChange_(this, ActivePageIndex(), page ? page->PageIndex() : -1, canChange);
        if (!canChange) return;
    }
    active_ = page;
    if (page) {
        // Drops the oldest entry once the size exceeds 20, so the history holds at most 21
        // entries; the same page may appear more than once.
        if (static_cast<int>(history_.size()) > kHistoryLimit) history_.erase(history_.begin());
        history_.push_back(page);
        page->BringToFront();
        bar_->ForgetHoveredTab();
        // Only a tab scrolled out of the bar makes the tabs scroll.
        if (!page->shown_) ScrollTabsTo(page, order);
    }
    ShowActivePageOnly();
    bar_->Changed();
    RaiseAfterChange();
}

void TvuxPageHolder::ScrollTabsTo(TvuxPage* page, TScrollOrder order) {
    // Fixed tabs below first are never taken out. Example: 100 pixels of room left after page,
    // neighbours 60 and 50 wide: the first leaves 40 and is shown, the second leaves -10 and stays
    // out, and every later one is skipped.
    const int first = FirstScrollingTab();
    for (int index = first; index < PageCount(); ++index) pages_[index]->shown_ = false;
    page->shown_ = true;
    int room = bar_->RoomForTabs() - bar_->TabExtent(*page);
    const auto takeIn = [&](int index) {
        TvuxPage* beside = pages_[index];
        // Hidden tabs take no room and are passed over.
        if (room <= 0 || !beside->TabVisible()) return;
        room -= bar_->TabExtent(*beside);
        if (room > 0) beside->shown_ = true;
    };
    const auto before = [&] {
        for (int index = page->PageIndex() - 1; index >= first; --index) takeIn(index);
    };
    const auto after = [&] {
        for (int index = page->PageIndex() + 1; index < PageCount(); ++index) takeIn(index);
    };
    switch (order) {
    case soBeforeThenAfter:
        before();
        after();
        break;
    case soAfterThenBefore:
        after();
        before();
        break;
    // Forward stepping uses this, so tabs after the page stay out of the bar.
    case soBeforeOnly: before(); break;
    }
}

void TvuxPageHolder::ShowAllTabs() {
    // Without overflow every tab is already in the bar.
    if (!bar_->Overflow()) return;
    for (TvuxPage* page : pages_) page->shown_ = true;
}

void TvuxPageHolder::SelectNextPage(bool goForward) {
    const int count = PageCount();
    if (count == 0) return;
    const bool designing = ComponentState().Contains(csDesigning);
    // Clamped so that a FixedTabs of at least count still starts on an existing page.
    const int first = std::min(FirstScrollingTab(), count - 1);
    // With no active page, forward starts at the last index so that its first step wraps to first,
    // and backward starts at first so that its first step wraps to the last.
    int index = active_ ? active_->PageIndex() : (goForward ? count - 1 : first);
    TvuxPage* found = nullptr;
    // "Next" from a fixed tab goes to the first scrolling one.
    if (goForward && !designing && index < fixedTabs_ && fixedTabs_ < count) found = pages_[fixedTabs_];
    // Example: five pages, FixedTabs 2, active index 4, forward: index becomes 5, wraps to 2, and
    // the bar scrolls back to its start. In the designer disabled pages count too.
    for (int step = 0; !found && step < count; ++step) {
        if (!goForward) {
            if (--index < first) index = count - 1;
        } else if (++index >= count) {
            index = first;
            ShowAllTabs();
        }
        TvuxPage* page = pages_[index];
        if (page->TabVisible() && (page->Enabled() || designing)) found = page;
    }
    if (found) ActivatePage(found, goForward ? soBeforeOnly : soAfterThenBefore);
}

bool TvuxPageHolder::PageCloseQuery() {
    // Reset before the handler runs, so with no handler the answer is to close.
    lastCloseAction_ = pcaClose;
    if (onPageClose_) onPageClose_(this, ActivePageIndex(), lastCloseAction_);
    return lastCloseAction_ == pcaClose;
}

void TvuxPageHolder::CloseActivePage() {
    if (!active_) return;
    // QPointer becomes null if the handler frees the page; deleting it runs ~TvuxPage and thus
    // RemovePage's return to the previous page.
    const QPointer<TvuxPage> page = active_;
    if (closeButton_ && PageCloseQuery()) {
        // The handler may have changed or freed the page itself.
        if (page && page == active_) delete page.data();
    } else if (lastCloseAction_ == pcaDeStack) {
        ReturnToPreviousPage(active_);
    }
}

void TvuxPageHolder::ReturnToPreviousPage(const TvuxPage* left) {
    if (ComponentState().Contains(csDesigning) || history_.empty()) return;
    while (!history_.empty() && (history_.back() == left || !Contains(history_.back()))) history_.pop_back();
    SetActivePage(history_.empty() ? Pages(0) : history_.back());
}

void TvuxPageHolder::KeyDown(TKey& key, TShiftState shift) {
    TControl::KeyDown(key, shift);
    // Only unmodified keys are handled; handled keys are set to 0 so they go no further, and
    // others return untouched.
    if (shift.Contains(ssShift) || shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return;
    switch (key) {
    case VK_F4: CloseActivePage(); break;
    // The arrows step through the pages, as a click on the tab bar's arrows does.
    case VK_LEFT: case VK_UP: SelectNextPage(false); break;
    case VK_RIGHT: case VK_DOWN: SelectNextPage(true); break;
    default: return;
    }
    key = 0;
}

void TvuxPageHolder::DoEnter() {
    TControl::DoEnter();
    // Repaints the bar so the active tab's focus frame appears.
    bar_->Invalidate();
}

void TvuxPageHolder::DoExit() {
    TControl::DoExit();
    bar_->Invalidate();
}

void TvuxPageHolder::Resize() {
    TControl::Resize();
    // A new size changes the room for tabs, so an overflowing bar starts from its first tab again.
    ShowAllTabs();
    bar_->Changed();
}

void TvuxPageHolder::PopupPageMenu(TPoint screenPos) {
    TMenuItem& items = pageMenu_->Items();
    // Rebuilt on every popup so the menu matches the current pages.
    items.Clear();
    const auto paintItem = [this](TvuxPage* page) {
        return [this, page](TObject* sender, TCanvas& canvas, const TRect& rect, bool selected) {
            // Checked at draw time because the page may have left the holder after the menu was
            // built; the click handler checks the same.
            PaintMenuItem(Contains(page) ? page : nullptr, static_cast<TMenuItem*>(sender)->Caption(), canvas, rect,
                          selected);
        };
    };
    TMenuItem* reset = items.Add("Reset", [this](TObject*) {
        ShowAllTabs();
        SetActivePage(Pages(0));
    });
    reset->SetOnDrawItem(paintItem(nullptr));
    items.Add("-");
    for (TvuxPage* page : pages_) {
        if (!page->TabVisible()) continue;
        TMenuItem* item = items.Add(page->Caption(), [this, page](TObject*) {
            if (Contains(page)) SetActivePage(page);
        });
        item->SetEnabled(page->Enabled());
        item->SetOnDrawItem(paintItem(page));
    }
    pageMenu_->Popup(screenPos.X, screenPos.Y);
}

// A menu item in the style its page's tab has (page is nullptr for "Reset").
void TvuxPageHolder::PaintMenuItem(const TvuxPage* page, const AnsiString& caption, TCanvas& canvas,
                                   const TRect& rect, bool selected) {
    // Precedence: disabled, then the selected item, active, hovered, fixed, plain; Reset is plain,
    // or hovered-style when selected.
    const TvuxBaseButtonStyle* style = &tabUp_;
    if (page && !page->Enabled()) style = &disabledStyle_;
    else if (selected) style = &tabOver_;
    else if (page && page == active_) style = &tabActive_;
    else if (page && page == bar_->HoveredTab()) style = &tabOver_;
    else if (page && page->PageIndex() < fixedTabs_) style = &tabFixedUp_;
    FillTabStyle(canvas, rect, *style, settings_.Color(), kMenuColours);
    canvas.Font().Assign(Font());
    canvas.Font().SetColor(style->FontColor());
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(rect.Left + kMenuTextOffset, rect.Top + kMenuTextOffset, caption);
}

} // namespace vux
