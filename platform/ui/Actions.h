#pragma once
// TAction: one command shared by several controls. The controls that name it (TControl::SetAction)
// show its Caption, Enabled, Visible and Hint, and follow every later change; a click on one of
// them executes the action (OnExecute) unless the control has an OnClick of its own. Freeing the
// action leaves its controls without one; freeing a control removes it from the action.

#include <vector>

#include "AnsiString.h"
#include "Component.h"
#include "Events.h"

namespace vux {

class TControl;

class TAction : public TComponent {
public:
    explicit TAction(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TAction() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& hint);

    const TNotifyEvent& OnExecute() const { return onExecute_; }
    void SetOnExecute(TNotifyEvent handler) { onExecute_ = std::move(handler); }
    // Runs OnExecute with sender as the Sender when the action is enabled and the handler is
    // assigned; returns whether it ran.
    bool Execute(TObject* sender = nullptr);

private:
    friend class TControl;
    void AddClient(TControl* control);
    void RemoveClient(TControl* control);
    void Changed();

    AnsiString caption_;
    bool enabled_ = true;
    bool visible_ = true;
    AnsiString hint_;
    TNotifyEvent onExecute_;
    std::vector<TControl*> clients_;
};

} // namespace vux
