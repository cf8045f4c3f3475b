/*
 * Tests how components are owned, notified and named. An owner deletes the children it still holds
 * when it is destroyed, and a child deleted earlier leaves its owner's list. A registered watcher
 * is told when the watched component goes, and is forgotten if it goes first. Names are
 * identifiers, unique within an owner without regard to case. The two helper classes log the order
 * of destruction and hold a plain pointer that notifications clear.
 */
#include "Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Exceptions.h"

namespace vux {
namespace {

// Records its own destruction into a shared log.
class TLoggedComponent : public TComponent {
public:
    TLoggedComponent(TComponent* owner, std::string tag, std::vector<std::string>& log)
        : TComponent(owner), tag_(std::move(tag)), log_(log) {}
    // Logs before the base destructor runs, so a component's own tag comes before the tags of the
    // children its base frees.
    ~TLoggedComponent() override { log_.push_back(tag_); }

private:
    std::string tag_;
    // The log must outlive every component that writes to it.
    std::vector<std::string>& log_;
};

// Holds a plain pointer to a component owned elsewhere.
class TWatcher : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* watched = nullptr;
    void Watch(TComponent* component) {
        watched = component;
        // Registers for notice of component's destruction; without it, watched would be left
        // dangling.
        FreeNotification(component);
    }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        // Only the removal of the watched component clears the pointer; other notifications are
        // ignored.
        if (operation == opRemove && component == watched) watched = nullptr;
    }
};

TEST(Component, OwnerFreesItsChildrenInReverseOrder) {
    std::vector<std::string> log;
    {
        TLoggedComponent owner(nullptr, "owner", log);
        // The owner takes these and deletes them, so the test keeps no pointer to free.
        new TLoggedComponent(&owner, "first", log);
        auto* second = new TLoggedComponent(&owner, "second", log);
        new TLoggedComponent(second, "grandchild", log);
        // Counts direct children only; the grandchild belongs to second.
        EXPECT_EQ(owner.ComponentCount(), 2);
    }
    // owner logs first from its own destructor. Its base then frees the children last-added first,
    // and second logs before it frees grandchild.
    EXPECT_EQ(log, (std::vector<std::string>{"owner", "second", "grandchild", "first"}));
}

TEST(Component, ChildDeletedFirstLeavesItsOwnersList) {
    std::vector<std::string> log;
    TComponent owner;
    auto* child = new TLoggedComponent(&owner, "child", log);
    EXPECT_EQ(child->Owner(), &owner);
    delete child;
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"child"});
}

TEST(Component, FreeNotificationClearsThePointerOfTheWatcher) {
    TWatcher watcher;
    auto watched = std::make_unique<TComponent>();
    watcher.Watch(watched.get());
    // Destroying watched sends the watcher opRemove, which clears its pointer.
    watched.reset();
    EXPECT_EQ(watcher.watched, nullptr);

    // A watcher freed first must not be notified later.
    auto other = std::make_unique<TComponent>();
    {
        TWatcher shortLived;
        shortLived.Watch(other.get());
    }
    other.reset(); // would touch the freed watcher if it were still registered
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwnerWithoutRegardToCase) {
    TComponent owner;
    auto* grid = new TComponent(&owner);
    grid->SetName("Grid1");
    auto* edit = new TComponent(&owner);
    edit->SetName("Edit1");
    EXPECT_EQ(owner.FindComponent("grid1"), grid);
    EXPECT_EQ(owner.FindComponent("Missing"), nullptr);

    try {
        // Names compare without case, so GRID1 clashes with Grid1; the failed rename leaves Edit1
        // in place, as checked below.
        edit->SetName("GRID1");
        ADD_FAILURE();
    } catch (const EComponentError& error) {
        EXPECT_EQ(error.Message(), "A component named GRID1 already exists");
    }
    try {
        edit->SetName("1st");
        ADD_FAILURE();
    } catch (const EComponentError& error) {
        EXPECT_EQ(error.Message(), "Component name \"1st\" is not a valid identifier");
    }
    EXPECT_EQ(edit->Name(), "Edit1");
    grid->SetName("grid1"); // renaming itself in another case is allowed
    EXPECT_EQ(grid->Name(), "grid1");
    // An empty name is accepted even though IsValidIdent refuses an empty text.
    edit->SetName("");
    EXPECT_EQ(edit->Name(), "");
}

} // namespace
} // namespace vux
