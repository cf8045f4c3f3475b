/*
 * Connects an action to the controls that use it. The action records each client control and
 * pushes its properties to that control through TControl::ActionChange, first when the control
 * attaches and again after every real change. TControl, a friend of this class, calls AddClient
 * and RemoveClient, and the action clears each client's back pointer when it is destroyed.
 */
#include "Actions.h"

#include <algorithm>

#include "Controls.h"

namespace vux {

TAction::~TAction() {
    // Clearing the back pointer keeps a surviving control from reaching a freed action, for
    // example when it later detaches through RemoveClient.
    for (TControl* control : clients_) control->action_ = nullptr;
}

void TAction::SetCaption(const AnsiString& caption) {
    // Each setter returns early when the value is unchanged, so clients are notified only about
    // real changes.
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

void TAction::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed();
}

void TAction::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed();
}

void TAction::SetHint(const AnsiString& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    Changed();
}

bool TAction::Execute(TObject* sender) {
    if (!enabled_ || !onExecute_) return false;
    // When no sender is given, the action passes itself as the Sender.
    onExecute_(sender ? sender : this);
    return true;
}

void TAction::AddClient(TControl* control) {
    clients_.push_back(control);
    // A control that has just attached gets the current caption, enabled, visible and hint state
    // at once, without waiting for the next change.
    control->ActionChange(*this);
}

// This removes every entry for the control, so a control added twice is dropped completely.
void TAction::RemoveClient(TControl* control) { std::erase(clients_, control); }

void TAction::Changed() {
    // A client's handler may not change the list, but copy it so that one could set its action.
    const std::vector<TControl*> clients = clients_;
    for (TControl* control : clients) control->ActionChange(*this);
}

} // namespace vux
