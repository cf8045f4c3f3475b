/*
 * Tests for a TAction linked to both a TvuxButton and a TvuxTickBox on one form. SetUp links both
 * controls to the same action and records every sender that OnExecute receives. The tests check
 * that caption, hint and enabled state flow from the action to both controls, and that clicks flow
 * back as executions. The last test checks that the link survives when either side is freed.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "Actions.h"
#include "Forms.h"
#include "UiTestApp.h"
#include "vuxButtons.h"
#include "vuxTickBase.h"

namespace vux {
namespace {

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 100);
        action = new TAction(form.get());
        action->SetCaption("Filter On / Off");
        action->SetOnExecute([this](TObject* sender) { senders.push_back(sender); });
        button = new TvuxButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 10, 100, 25);
        box = new TvuxTickBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(10, 50, 120, 17);
        // The caption is already set when the controls are linked, so they take it over at link
        // time.
        button->SetAction(action);
        box->SetAction(action);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void ClickOn(TControl* control) {
        // (5, 5) lies inside both the 100 x 25 button and the 120 x 17 box. processEvents then
        // lets any queued result of the click run.
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QApplication::processEvents();
    }

    std::unique_ptr<TForm> form;
    TAction* action = nullptr;
    TvuxButton* button = nullptr;
    TvuxTickBox* box = nullptr;
    std::vector<TObject*> senders;
};

TEST_F(ActionsTest, BothControlsShowTheActionsCaptionAndFollowItsChanges) {
    EXPECT_EQ(button->Caption(), "Filter On / Off");
    EXPECT_EQ(box->Caption(), "Filter On / Off");
    action->SetCaption("Create query");
    action->SetHint("Runs the statement");
    EXPECT_EQ(button->Caption(), "Create query");
    EXPECT_EQ(box->Caption(), "Create query");
    EXPECT_EQ(box->Hint(), "Runs the statement");
}

TEST_F(ActionsTest, AClickOnEitherControlExecutesTheActionWithThatControlAsSender) {
    ClickOn(button);
    ClickOn(box);
    EXPECT_EQ(senders, (std::vector<TObject*>{button, box}));

    // A control's own OnClick takes the click instead.
    int ownClicks = 0;
    // A control's own OnClick replaces the action's execution, so senders stays at two entries.
    button->SetOnClick([&](TObject*) { ++ownClicks; });
    ClickOn(button);
    EXPECT_EQ(ownClicks, 1);
    EXPECT_EQ(senders.size(), 2u);
}

TEST_F(ActionsTest, DisablingTheActionDisablesBothControlsAndTheirClicks) {
    action->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(box->Enabled());
    ClickOn(button);
    EXPECT_TRUE(senders.empty());
    // Execute on a disabled action does nothing and reports false.
    EXPECT_FALSE(action->Execute());

    action->SetEnabled(true);
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(action->Execute());
    ASSERT_EQ(senders.size(), 1u);
    // Called directly, the action is its own sender.
    EXPECT_EQ(senders[0], action);
}

TEST_F(ActionsTest, FreeingEitherSideLeavesTheOtherWhole) {
    // The form owns the box, so deleting it here must also unlink it from the action.
    delete box;
    action->SetCaption("After the box"); // must not reach the freed box
    EXPECT_EQ(button->Caption(), "After the box");
    delete action;
    // Deleting the action clears the button's link to it.
    EXPECT_EQ(button->Action(), nullptr);
    ClickOn(button); // no action to execute, nothing happens
    EXPECT_TRUE(senders.empty());
}

} // namespace
} // namespace vux
