#pragma once
// TObject, TPersistent and TComponent: the roots of the library's class tree.
//
// A component created with an owner is freed by that owner (in reverse order of insertion)
// unless it is deleted first, in which case it leaves its owner's list. Components that hold a
// plain pointer to another component ask for a free notification and clear the pointer in
// Notification(other, opRemove).

#include <string>
#include <vector>

#include "SetOf.h"

namespace vux {

class TObject {
public:
    virtual ~TObject() = default;
};

class TPersistent : public TObject {
public:
    // Copies the published settings of source into this object. The base refuses with
    // EConvertError "Cannot assign a <source class> to a <this class>".
    virtual void Assign(const TPersistent& source);
};

enum TComponentStateItem { csLoading, csDesigning, csDestroying };
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    // The owned component with this name (compared without regard to case), or nullptr.
    TComponent* FindComponent(const std::string& name) const;

    const std::string& Name() const { return name_; }
    // Names are empty or identifiers (letters, digits, "_", not starting with a digit) and unique
    // among the owner's components without regard to case; otherwise EComponentError
    // ("Component name \"x\" is not a valid identifier" / "A component named x already exists").
    void SetName(const std::string& name);

    const TComponentState& ComponentState() const { return state_; }
    void SetDesigning(bool designing);

    // Asks for Notification(this, opRemove) on other's side when this component is freed.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

protected:
    // Called when a component is inserted into or removed from this owner's list, and on every
    // component that asked for a free notification when it is freed.
    virtual void Notification(TComponent* component, TOperation operation) {}
    void SetState(TComponentStateItem item, bool on);

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::string name_;
    TComponentState state_;
};

} // namespace vux
