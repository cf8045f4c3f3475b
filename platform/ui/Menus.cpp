/*
 * Builds a fresh Qt menu from a TPopupMenu's item tree on each Popup and paints owner-drawn items
 * over it. FillMenu walks the tree recursively, making separators, submenus and actions whose
 * triggered signal runs the item's Click through GuardEvent. Actions of items with OnDrawItem are
 * recorded in the menu widget, whose paintEvent lets each handler draw into a bitmap that is then
 * copied onto the item's area. TPopupMenu owns the current menu and hands the previous one to
 * deleteLater.
 */
#include "Menus.h"

#include <QHash>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <string>

#include "Bitmap.h"
#include "Canvas.h"
#include "EventGuard_p.h"
#include "Exceptions.h"
#include "QtBridge.h"

namespace vux {
namespace {

// A Qt menu whose owner-drawn items are painted by their OnDrawItem handlers over the menu's own
// look, each in a bitmap of the item's size.
class TMenuWidget : public QMenu {
public:
    using QMenu::QMenu;

    void AddItem(QAction* action, TMenuItem* item) {
        if (item->OnDrawItem()) ownerDrawn_.insert(action, item);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QMenu::paintEvent(event);
        QPainter painter(this);
        for (auto it = ownerDrawn_.cbegin(); it != ownerDrawn_.cend(); ++it) {
            const QRect area = actionGeometry(it.key());
            // Items outside the repainted region are skipped, so a partial repaint calls only the
            // handlers it needs.
            if (area.isEmpty() || !event->rect().intersects(area)) continue;
            TBitmap bitmap(area.width(), area.height());
            TMenuItem* item = it.value();
            const bool selected = activeAction() == it.key();
            // The handler draws at (0, 0) in bitmap coordinates; drawImage then places the bitmap
            // at the item's top-left corner.
            GuardEvent([&] { item->OnDrawItem()(item, bitmap.Canvas(), Rect(0, 0, area.width(), area.height()), selected); });
            painter.drawImage(area.topLeft(), bitmap.Image());
        }
    }

private:
    QHash<QAction*, TMenuItem*> ownerDrawn_;
};

void FillMenu(TMenuWidget& menu, const TMenuItem& items) {
    for (int index = 0; index < items.Count(); ++index) {
        TMenuItem* item = items.Items(index);
        if (!item->Visible()) continue;
        if (item->IsLine()) {
            menu.addSeparator();
            continue;
        }
        // An item with sub-items becomes a submenu only, so its own OnClick is never connected.
        if (item->Count() > 0) {
            auto* sub = new TMenuWidget(ToQString(item->Caption()), &menu);
            menu.addMenu(sub);
            sub->setEnabled(item->Enabled());
            FillMenu(*sub, *item);
            continue;
        }
        QAction* action = menu.addAction(ToQString(item->Caption()));
        action->setEnabled(item->Enabled());
        // Only checked items are made checkable, so unchecked ones show no check mark.
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        // The lambda holds the item pointer itself, so the item must still exist when the action
        // fires.
        QObject::connect(action, &QAction::triggered, [item] { GuardEvent([item] { item->Click(); }); });
        menu.AddItem(action, item);
    }
}

} // namespace

TMenuItem::TMenuItem(const AnsiString& caption, TNotifyEvent onClick) : caption_(caption), onClick_(std::move(onClick)) {}

TMenuItem::~TMenuItem() = default;

void TMenuItem::Click() {
    if (onClick_) onClick_(this);
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[index].get();
}

TMenuItem* TMenuItem::Add(const AnsiString& caption, TNotifyEvent onClick) {
    items_.push_back(std::make_unique<TMenuItem>(caption, std::move(onClick)));
    items_.back()->parent_ = this;
    return items_.back().get();
}

void TMenuItem::Delete(int index) {
    // Called only for its bounds check: it throws EListError before anything is erased.
    Items(index);
    items_.erase(items_.begin() + index);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) {
    popupPoint_ = {x, y};
    // OnPopup runs before the menu is built, so items it changes show in this popup.
    if (onPopup_) onPopup_(this);
    // A fresh menu each time: the items may have changed since the last one. The old menu may
    // be the one whose item is being handled now, so it goes when its event is over.
    if (menu_) {
        menu_->hide();
        menu_.release()->deleteLater();
    }
    auto menu = std::make_unique<TMenuWidget>();
    FillMenu(*menu, items_);
    menu_ = std::move(menu);
    menu_->popup(QPoint(x, y));
}

bool TPopupMenu::IsShowing() const { return menu_ && menu_->isVisible(); }

void TPopupMenu::CloseMenu() {
    if (menu_) menu_->hide();
}

} // namespace vux
