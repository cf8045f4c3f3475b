#pragma once
// Pop-up menus: TPopupMenu holds a tree of TMenuItem. A caption of "-" is a separator line.
// Popup(X, Y) shows the menu at a screen position and returns at once; choosing an item later
// raises its OnClick. Each Popup shows the items as they are at that moment.
// An item with an OnDrawItem handler is owner-drawn: the menu gives it its usual size and lets the
// handler paint the whole item area.

#include <memory>
#include <vector>

#include "AnsiString.h"
#include "Component.h"
#include "Events.h"
#include "Types.h"

class QMenu;

namespace vux {

class TCanvas;

// Paints an owner-drawn menu item: ARect is the item's area on ACanvas; Selected while the item
// is highlighted.
using TMenuDrawItemEvent = std::function<void(TObject* Sender, TCanvas& ACanvas, const TRect& ARect, bool Selected)>;

class TMenuItem : public TPersistent {
public:
    TMenuItem() = default;
    TMenuItem(const AnsiString& caption, TNotifyEvent onClick);
    ~TMenuItem() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption) { caption_ = caption; }
    bool IsLine() const { return caption_ == "-"; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool Visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    bool Checked() const { return checked_; }
    void SetChecked(bool on) { checked_ = on; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    // Raises OnClick (the item itself is the Sender).
    void Click();
    const TMenuDrawItemEvent& OnDrawItem() const { return onDrawItem_; }
    void SetOnDrawItem(TMenuDrawItemEvent handler) { onDrawItem_ = std::move(handler); }

    // Sub-items, owned by this item. Items(index) throws EListError "List index out of bounds
    // (<index>)" outside 0..Count()-1.
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Add(const AnsiString& caption, TNotifyEvent onClick = {});
    void Delete(int index);
    void Clear() { items_.clear(); }
    TMenuItem* Parent() const { return parent_; }

private:
    AnsiString caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    int tag_ = 0;
    TNotifyEvent onClick_;
    TMenuDrawItemEvent onDrawItem_;
    TMenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    TMenuItem& Items() { return items_; }
    // Raises OnPopup, then shows the visible items at the screen position (x, y). Descendants
    // may show something else in the menu's place.
    virtual void Popup(int x, int y);
    // Where the menu was last shown (screen coordinates).
    TPoint PopupPoint() const { return popupPoint_; }
    bool IsShowing() const;
    // Hides the menu when it is showing.
    void CloseMenu();
    const TNotifyEvent& OnPopup() const { return onPopup_; }
    void SetOnPopup(TNotifyEvent handler) { onPopup_ = std::move(handler); }

private:
    TMenuItem items_;
    TPoint popupPoint_;
    TNotifyEvent onPopup_;
    std::unique_ptr<QMenu> menu_;
};

} // namespace vux
