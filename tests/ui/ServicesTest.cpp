/*
 * Tests for services around the controls: timers, the clipboard, synthesised input, the pointer
 * position, the screen work area, file dialogs and popup menus. WaitFor lets queued events run
 * until a condition holds, so tests of queued behaviour wait for the result instead of sleeping a
 * fixed time. The file-dialog test swaps in its own chooser through SetFileChooser and puts the
 * previous one back at the end.
 */
#include <QCursor>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clipboard.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Input.h"
#include "Menus.h"
#include "QtBridge.h"
#include "Timer.h"
#include "UiTestApp.h"

namespace vux {
namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureUiApp(); }
    // Runs the event loop until done() or a generous limit.
    template <typename Done>
    static bool WaitFor(Done done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000) QTest::qWait(5);
        // qWait runs the event loop, so timers and posted events are delivered while polling. The
        // final check lets a condition met on the last wait still count, and gives false after
        // about 5 s.
        return done();
    }
};

TEST_F(ServicesTest, ARepeatingTimerFiresUntilDisabledAndAOneShotOnce) {
    TTimer repeating(nullptr);
    repeating.SetInterval(5);
    int ticks = 0;
    repeating.SetOnTimer([&](TObject*) {
        // Disabling the timer from inside the third tick stops further ticks, so ticks stays at 3.
        if (++ticks == 3) repeating.SetEnabled(false);
    });
    EXPECT_TRUE(WaitFor([&] { return !repeating.Enabled(); }));
    EXPECT_EQ(ticks, 3);

    TTimer once(nullptr);
    once.SetOneShot(true);
    once.SetInterval(5);
    int shots = 0;
    once.SetOnTimer([&](TObject* sender) {
        ++shots;
        // A one-shot timer is already disabled by the time its handler runs.
        EXPECT_FALSE(static_cast<TTimer*>(sender)->Enabled());
    });
    EXPECT_TRUE(WaitFor([&] { return shots == 1; }));
    // Waits six intervals to show that no second shot comes.
    QTest::qWait(30);
    EXPECT_EQ(shots, 1);
    // Enabling it again fires it again; an interval of 0 never fires.
    once.SetEnabled(true);
    EXPECT_TRUE(WaitFor([&] { return shots == 2; }));
    // With an interval of 0, enabling yields no shot, so shots stays at 2.
    once.SetInterval(0);
    once.SetEnabled(true);
    QTest::qWait(30);
    EXPECT_EQ(shots, 2);
}

TEST_F(ServicesTest, ClipboardTextRoundTripsInTheCodePage) {
    // The bytes must come back unchanged, including those above 127, through the code-page
    // conversion both ways.
    Clipboard().SetAsText("Price \xA3" "5 \xA7 note");
    EXPECT_TRUE(Clipboard().HasText());
    EXPECT_EQ(Clipboard().AsText(), "Price \xA3" "5 \xA7 note");
}

// Records clicks and keys.
class TTarget : public TControl {
public:
    using TControl::TControl;
    // Entries are kept in order of arrival. MouseDown logs the button's numeric value and client
    // coordinates.
    std::vector<std::string> log;

protected:
    void Click() override { log.push_back("click"); }
    void MouseDown(TMouseButton button, TShiftState, int x, int y) override {
        log.push_back("down " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void KeyDown(TKey& key, TShiftState) override { log.push_back("key " + std::to_string(key)); }
};

TEST_F(ServicesTest, SynthesisedClicksAndKeysArriveThroughTheEventLoop) {
    TForm form(nullptr);
    form.SetBounds(50, 50, 120, 80);
    auto* target = new TTarget(&form);
    target->SetParent(&form);
    target->SetBounds(10, 10, 40, 30);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The point (4, 5) in target coordinates becomes a screen point, and the click should arrive
    // as "down" at 4,5 and then "click".
    PostMouseClick(target->ClientToScreen({4, 5}));
    EXPECT_TRUE(target->log.empty()); // queued, not delivered yet
    EXPECT_TRUE(WaitFor([&] { return target->log.size() >= 2; }));
    // "0" is the numeric value logged for the left button.
    EXPECT_EQ(target->log, (std::vector<std::string>{"down 0 4,5", "click"}));

    target->log.clear();
    target->SetFocus();
    PostKeyPress(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !target->log.empty(); }));
    // Escape reaches KeyDown as key code 27, the value of VK_ESCAPE.
    EXPECT_EQ(target->log, std::vector<std::string>{"key 27"});

    SetMouseCursorPos({70, 64});
    EXPECT_EQ(MouseCursorPos(), (TPoint{70, 64}));
}

TEST_F(ServicesTest, ThePointerPositionFollowsThePointerAfterTheProgramMovedIt) {
    // A pick list moves the pointer onto its first item; the next drop-down must open where the
    // user has moved the pointer since, not where the pick list put it.
    for (const TPoint moved : {TPoint{300, 200}, TPoint{40, 30}}) {
        SetMouseCursorPos({120, 90});
        ASSERT_EQ(MouseCursorPos(), (TPoint{120, 90}));
        // Moves the real pointer without SetMouseCursorPos, as a user would.
        QCursor::setPos(ToQPoint(moved));
        EXPECT_EQ(MouseCursorPos(), moved);
        // Asked twice, so both reads must report the real position.
        EXPECT_EQ(MouseCursorPos(), moved);
    }
}

TEST_F(ServicesTest, TheScreenHasAWorkArea) {
    const TRect area = Screen().WorkAreaRect();
    EXPECT_FALSE(area.IsEmpty());
    EXPECT_LE(area.Width(), Screen().Width());
}

TEST_F(ServicesTest, FileDialogsAskTheChooserAndAddTheDefaultExtension) {
    std::vector<TFileDialogRequest> asked;
    bool answer = true;
    // The chooser records each request and answers with a name that has no extension, and with
    // filter 2.
    const TFileChooser previous = SetFileChooser([&](TFileDialogRequest& request) {
        asked.push_back(request);
        request.FileName = "/tmp/spec";
        request.FilterIndex = 2;
        return answer;
    });
    TSaveDialog save(nullptr);
    save.SetFilter("Specifications (*.eufr)|*.eufr|All files (*.*)|*.*");
    save.SetDefaultExt("eufr");
    save.SetTitle("Save specification");
    ASSERT_TRUE(save.Execute());
    // The dialog appended "." and DefaultExt to the chooser's name because it had no extension.
    EXPECT_EQ(save.FileName(), "/tmp/spec.eufr");
    EXPECT_EQ(save.FilterIndex(), 2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].Save);
    EXPECT_EQ(asked[0].Title, "Save specification");

    TOpenDialog open(nullptr);
    open.SetFileName("kept");
    answer = false;
    // A chooser that answers false makes Execute false and leaves FileName untouched.
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName(), "kept");
    EXPECT_FALSE(asked.back().Save);
    // Restores the previous chooser for later tests.
    SetFileChooser(previous);
}

TEST_F(ServicesTest, PopupMenusShowTheirItemsAndClickThem) {
    TPopupMenu menu(nullptr);
    std::vector<std::string> chosen;
    menu.Items().Add("First", [&](TObject*) { chosen.push_back("first"); });
    menu.Items().Add("-");
    TMenuItem* sub = menu.Items().Add("More");
    sub->Add("Deeper", [&](TObject* sender) { chosen.push_back(static_cast<TMenuItem*>(sender)->Caption()); });
    // An item captioned "-" becomes a separator line.
    EXPECT_TRUE(menu.Items().Items(1)->IsLine());
    EXPECT_EQ(sub->Items(0)->Parent(), sub);
    try {
        // Index 3 is one past the three top-level items: First, the line and More.
        menu.Items().Items(3);
        FAIL();
    } catch (const EListError& error) {
        EXPECT_EQ(error.Message(), "List index out of bounds (3)");
    }
    int popups = 0;
    menu.SetOnPopup([&](TObject*) { ++popups; });
    // OnPopup is raised inside Popup, before it returns.
    menu.Popup(30, 40);
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(menu.IsShowing());
    EXPECT_EQ(menu.PopupPoint(), (TPoint{30, 40}));
    // Choosing the shown item raises its OnClick.
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    // The three actions are First, the separator and the More submenu.
    ASSERT_EQ(shown->actions().size(), 3);
    shown->actions()[0]->trigger();
    // Click passes the item itself as sender, so the handler records its caption.
    sub->Items(0)->Click();
    EXPECT_EQ(chosen, (std::vector<std::string>{"first", "Deeper"}));
    menu.CloseMenu();
    EXPECT_FALSE(menu.IsShowing());
}

} // namespace
} // namespace vux
