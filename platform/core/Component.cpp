/*
 * Implements component ownership and free notification. Each component keeps a list of the
 * components it owns and a two-way list of free-notification partners. The destructor first
 * notifies and unlinks its partners, then deletes its owned components starting from the last one
 * inserted, and finally leaves its owner's list. Names are checked against the owner's other
 * components when they are set.
 */
#include "Component.h"

#include <algorithm>
#include <typeinfo>

#include "AnsiString.h"
#include "Exceptions.h"

namespace vux {

void TPersistent::Assign(const TPersistent& source) {
    // The base always throws; the message uses the dynamic type names as the runtime reports them.
    throw EConvertError(std::string("Cannot assign a ") + typeid(source).name() + " to a " + typeid(*this).name());
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // csDestroying is set first, so it is already in the state while partners and owned components
    // are notified.
    state_.Include(csDestroying);
    // Tell everyone holding a pointer to this component first, then free what it owns.
    for (TComponent* other : std::vector<TComponent*>(freeNotifies_)) {
        std::erase(other->freeNotifies_, this);
        other->Notification(this, opRemove);
    }
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Each delete shrinks components_ through the child's own destructor, which is what ends
        // the loop.
        delete last; // leaves components_ through RemoveComponent
    }
    // Leaving last sends the owner opRemove for this component.
    if (owner_) owner_->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* component : components_)
        if (SameText(component->Name(), name)) return component;
    return nullptr;
}

// An unchanged name returns at once. Uniqueness is checked without regard to case, so renaming
// "Edit1" to "EDIT1" passes because the match found is this component. An empty name skips the
// identifier check and matches nothing.
void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("Component name \"" + name + "\" is not a valid identifier");
    if (owner_) {
        TComponent* existing = owner_->FindComponent(name);
        if (existing && existing != this) throw EComponentError("A component named " + name + " already exists");
    }
    name_ = name;
}

void TComponent::SetDesigning(bool designing) {
    SetState(csDesigning, designing);
    for (TComponent* component : components_) component->SetDesigning(designing);
}

void TComponent::SetState(TComponentStateItem item, bool on) {
    if (on) state_.Include(item);
    else state_.Exclude(item);
}

// The link is recorded on both sides so either destructor can reach the other. nullptr, this, or a
// partner already linked is ignored.
void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), other) == freeNotifies_.end()) {
        freeNotifies_.push_back(other);
        other->freeNotifies_.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    if (!other) return;
    std::erase(freeNotifies_, other);
    std::erase(other->freeNotifies_, this);
}

void TComponent::InsertComponent(TComponent* component) {
    components_.push_back(component);
    component->owner_ = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    // The owner is notified while the component is still in its list.
    Notification(component, opRemove);
    std::erase(components_, component);
    component->owner_ = nullptr;
}

} // namespace vux
