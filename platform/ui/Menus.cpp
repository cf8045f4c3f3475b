#include "Menus.h"

#include <QMenu>
#include <string>

#include "EventGuard_p.h"
#include "Exceptions.h"
#include "QtBridge.h"

namespace vux {
namespace {

void FillMenu(QMenu& menu, const TMenuItem& items) {
    for (int index = 0; index < items.Count(); ++index) {
        TMenuItem* item = items.Items(index);
        if (!item->Visible()) continue;
        if (item->IsLine()) {
            menu.addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(ToQString(item->Caption()));
            sub->setEnabled(item->Enabled());
            FillMenu(*sub, *item);
            continue;
        }
        QAction* action = menu.addAction(ToQString(item->Caption()));
        action->setEnabled(item->Enabled());
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        QObject::connect(action, &QAction::triggered, [item] { GuardEvent([item] { item->Click(); }); });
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
    Items(index);
    items_.erase(items_.begin() + index);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) {
    popupPoint_ = {x, y};
    if (onPopup_) onPopup_(this);
    // A fresh menu each time: the items may have changed since the last one. The old menu may
    // be the one whose item is being handled now, so it goes when its event is over.
    if (menu_) {
        menu_->hide();
        menu_.release()->deleteLater();
    }
    menu_ = std::make_unique<QMenu>();
    FillMenu(*menu_, items_);
    menu_->popup(QPoint(x, y));
}

bool TPopupMenu::IsShowing() const { return menu_ && menu_->isVisible(); }

void TPopupMenu::CloseMenu() {
    if (menu_) menu_->hide();
}

} // namespace vux
