/*
 * Tests the notifier form: where its buttons sit, which keys close it and with what result, how
 * each kind sets the title, header colour and icon, and how it paints its message. Each test
 * builds a form, queues its checks with a zero-delay timer and then calls ShowModal, so the checks
 * run inside the modal loop and the result is read once the loop ends. A one-second fallback ends
 * any notifier that the test's input failed to close. The last two tests go through the
 * program-wide ShowNotifier path, with the prompt swapped in and restored around the call.
 */
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "NotifierPrompt.h"
#include "UiTestApp.h"
#include "vuxNotifier.h"

namespace vux {
namespace {

using test::EnsureUiApp;
using test::Grab;
using test::PixelAt;

// Mask of the Yes and No buttons, built like every other mask here by shifting 1 by the button's
// value.
constexpr int kYesNo = 1 << nbYes | 1 << nbNo;

class NotifierTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureUiApp(); }

    // Runs check on the form once its modal loop is running.
    static void WhenModal(TvuxNotifierForm& form, std::function<void()> check) {
        // The zero-delay timer is queued before ShowModal is called, so it fires only once the
        // modal loop processes events. The form is the context object, so the timer is dropped if
        // the form is destroyed first.
        QTimer::singleShot(0, &form, [&form, check] {
            EXPECT_TRUE(form.Modal());
            check();
            // Queued after the check, so a check that left the form open still ends the loop.
            EndIfStillOpen(&form);
        });
    }

    // A notifier that the keys or clicks of a test failed to close ends with mrIgnore, so the
    // test fails instead of waiting for ever.
    static void EndIfStillOpen(TvuxNotifierForm* form) {
        QTimer::singleShot(1000, form, [form] {
            // The form is the context, so this never fires after the form is gone. A form the test
            // already closed is left alone.
            if (form->Modal()) form->SetModalResult(mrIgnore);
        });
    }
};

TEST_F(NotifierTest, WarningWithOkAloneClosesOnEnterButNotOnEscape) {
    TvuxNotifierForm form(nullptr);
    form.ApplyKind(0);
    form.ApplyButtons(1 << nbOK);
    form.SetMsg("A field must be defined before the test or criteria are specified.");

    EXPECT_EQ(form.Width(), 424);
    EXPECT_EQ(form.Height(), 159);
    EXPECT_EQ(form.Overview(), "Warning");
    EXPECT_TRUE(form.IconShown());
    EXPECT_EQ(form.OverviewPanel()->Color(), TColor(0x7AA0FF));
    for (TNotifierButton other : {nbYes, nbNo, nbCancel, nbAbort, nbRetry})
        EXPECT_FALSE(form.Button(other)->Visible()) << other;
    TvuxButton* ok = form.Button(nbOK);
    EXPECT_TRUE(ok->Visible());
    // Worked layout: OK is 60 wide with a 5-pixel margin on a 424-wide form, so it spans 359 to
    // 419, at top 120 and bottom 150.
    EXPECT_EQ(ok->BoundsRect(), Rect(424 - 60 - 5, 120, 424 - 5, 150));

    bool escapeKeptItOpen = false;
    WhenModal(form, [&] {
        QTest::keyClick(&form, Qt::Key_Escape);
        // Read between the two keys, so it records the state after Escape and before Return.
        escapeKeptItOpen = form.isVisible() && form.ModalResult() == mrNone;
        QTest::keyClick(&form, Qt::Key_Return);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(escapeKeptItOpen);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(NotifierTest, YesAndNoStandRightToLeftAndNeitherKeyClosesIt) {
    TvuxNotifierForm form(nullptr);
    form.ApplyKind(3);
    form.ApplyButtons(kYesNo);
    EXPECT_EQ(form.Button(nbNo)->Left(), 424 - 60 - 5);
    // No sits at the right edge (359), and Yes sits one gap and one width to its left: 359 - 5 -
    // 60 = 294.
    EXPECT_EQ(form.Button(nbYes)->Left(), form.Button(nbNo)->Left() - 5 - 60);
    EXPECT_FALSE(form.Button(nbOK)->Visible());

    bool keysKeptItOpen = false;
    WhenModal(form, [&] {
        QTest::keyClick(&form, Qt::Key_Return);
        QTest::keyClick(&form, Qt::Key_Escape);
        keysKeptItOpen = form.isVisible() && form.ModalResult() == mrNone;
        // Neither key closes a Yes/No notifier, so a click is needed to end the loop with mrNo.
        QTest::mouseClick(form.Button(nbNo), Qt::LeftButton);
    });
    EXPECT_EQ(form.ShowModal(), mrNo);
    EXPECT_TRUE(keysKeptItOpen);
}

TEST_F(NotifierTest, EveryButtonTakesItsPlaceFromTheRightEdge) {
    TvuxNotifierForm form(nullptr);
    // The mask is expected to show every button in the order below.
    form.ApplyButtons(0x3F);
    const TNotifierButton order[] = {nbAbort, nbRetry, nbCancel, nbOK, nbNo, nbYes};
    int left = 424 - 5;
    // Each step moves left by one button width and then one gap. Abort lands at 359, Retry at 294,
    // Cancel at 229, and so on.
    for (TNotifierButton button : order) {
        left -= 60;
        EXPECT_TRUE(form.Button(button)->Visible()) << button;
        EXPECT_EQ(form.Button(button)->Left(), left) << button;
        EXPECT_EQ(form.Button(button)->Top(), 120) << button;
        left -= 5;
    }
}

TEST_F(NotifierTest, EscapeCancelsWhenCancelIsOfferedElseAborts) {
    struct TCase {
        int buttons;
        int result;
    };
    // Cancel wins over Abort when both are offered. Without Cancel, Escape gives mrAbort.
    const TCase cases[] = {
        {1 << nbCancel | 1 << nbAbort, mrCancel},
        {1 << nbAbort | 1 << nbRetry, mrAbort},
        {1 << nbOK | 1 << nbCancel, mrCancel},
    };
    for (const TCase& test : cases) {
        TvuxNotifierForm form(nullptr);
        form.ApplyButtons(test.buttons);
        WhenModal(form, [&] { QTest::keyClick(&form, Qt::Key_Escape); });
        EXPECT_EQ(form.ShowModal(), test.result) << test.buttons;
    }
}

TEST_F(NotifierTest, EnterClosesOnlyWhenOkIsTheOnlyButton) {
    TvuxNotifierForm form(nullptr);
    form.ApplyButtons(1 << nbOK | 1 << nbCancel);
    bool enterKeptItOpen = false;
    WhenModal(form, [&] {
        // With Cancel also offered, Enter leaves the form open, so the click on OK is what gives
        // mrOk.
        QTest::keyClick(&form, Qt::Key_Enter);
        enterKeptItOpen = form.isVisible() && form.ModalResult() == mrNone;
        QTest::mouseClick(form.Button(nbOK), Qt::LeftButton);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(enterKeptItOpen);
}

TEST_F(NotifierTest, KindsSetTitleAndHeaderColourAndUnknownKindsChangeNothing) {
    struct TCase {
        int kind;
        const char* title;
        TColor header;
        bool icon;
    };
    // Kinds 4 and -1 expect the untouched defaults: title "Warning", a white header and no icon.
    // Only kind 0 gives the 0x7AA0FF header.
    const TCase cases[] = {
        {0, "Warning", 0x7AA0FF, true},   {1, "Error", clRed, true},      {2, "Information", clWhite, true},
        {3, "Confirm", clAqua, true},     {4, "Warning", clWhite, false}, {-1, "Warning", clWhite, false},
    };
    for (const TCase& test : cases) {
        TvuxNotifierForm form(nullptr);
        form.ApplyKind(test.kind);
        form.ApplyButtons(1 << nbOK);
        EXPECT_EQ(form.Overview(), test.title) << test.kind;
        EXPECT_EQ(form.IconShown(), test.icon) << test.kind;
        const QImage image = Grab(form);
        // Two points inside the header band: one near the top middle and one at the left edge
        // below the icon area.
        EXPECT_EQ(PixelAt(image, 200, 2), test.header) << test.kind;
        EXPECT_EQ(PixelAt(image, 3, 20), test.header) << test.kind;
        // The icon's place shows the icon or nothing but the header.
        bool iconPainted = false;
        // Any pixel in the icon's square (x 4 to 35, y 3 to 34) that differs from the header
        // colour counts as a painted icon.
        for (int y = 3; y < 35; ++y)
            for (int x = 4; x < 36; ++x) iconPainted = iconPainted || PixelAt(image, x, y) != test.header;
        EXPECT_EQ(iconPainted, test.icon) << test.kind;
    }
}

TEST_F(NotifierTest, PaintsPaleYellowBodyHeaderLineAndWrappedMessage) {
    TvuxNotifierForm form(nullptr);
    form.ApplyKind(3);
    form.ApplyButtons(1 << nbOK);
    form.SetMsg("A long message that does not fit on one line of the notifier, so it goes on over "
                "a second line and a third line below the first one, word by word.");
    const QImage image = Grab(form);
    EXPECT_EQ(PixelAt(image, 200, 20), clAqua);
    // The line under the header, at y 39, is drawn in the button-shadow colour resolved to RGB.
    EXPECT_EQ(PixelAt(image, 200, 39), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelAt(image, 4, 60), TColor(0xD9FBFF));
    EXPECT_EQ(PixelAt(image, 420, 155), TColor(0xD9FBFF));
    // Text lies on more than one line of the message area.
    auto rowHasText = [&](int y) {
        // Scans the body between x 8 and 416 for any pixel that is not the body colour.
        for (int x = 8; x < 417; ++x)
            if (PixelAt(image, x, y) != TColor(0xD9FBFF)) return true;
        return false;
    };
    int textRows = 0, bands = 0;
    bool previous = false;
    // A band starts wherever a text row follows a blank one. For example, rows 50 to 62 with text,
    // 63 to 66 blank and 67 to 79 with text give two bands, which shows the message wrapped.
    for (int y = 48; y < 113; ++y) {
        const bool text = rowHasText(y);
        textRows += text;
        bands += text && !previous;
        previous = text;
    }
    EXPECT_GT(textRows, 0);
    EXPECT_GE(bands, 2);
}

TEST_F(NotifierTest, TheProgramsPromptShowsTheNotifierAndFreesIt) {
    // SetUserPrompt returns the prompt it replaces, and that prompt is put back at the end of the
    // test.
    auto previous = SetUserPrompt(MakeNotifierPrompt());
    QWidget* shown = nullptr;
    AnsiString title, text;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        auto* form = dynamic_cast<TvuxNotifierForm*>(shown);
        ASSERT_NE(form, nullptr);
        title = form->Overview();
        text = form->Msg();
        QTest::keyClick(form, Qt::Key_Return);
        // Stops the test from hanging if Return did not close the notifier.
        EndIfStillOpen(form);
    });
    // Kind 1 is expected to show the "Error" title.
    EXPECT_EQ(ShowNotifier("No rows match.", 1, 1 << nbOK), mrOk);
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(text, "No rows match.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Only the pointer value is compared. The form is expected to have been freed and gone from
    // the top-level list after ShowNotifier returns.
    EXPECT_TRUE(QApplication::topLevelWidgets().indexOf(shown) < 0);
    SetUserPrompt(std::move(previous));
}

TEST_F(NotifierTest, ASetWithoutKnownButtonsOffersOk) {
    int okShown = -1;
    QTimer::singleShot(0, [&] {
        auto* form = dynamic_cast<TvuxNotifierForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        okShown = form->Button(nbOK)->Visible();
        QTest::keyClick(form, Qt::Key_Return);
        EndIfStillOpen(form);
    });
    // The test's name says this mask holds no known button. The notifier is expected to fall back
    // to a visible OK, which Return then closes with mrOk.
    EXPECT_EQ(TvuxNotifierForm::ShowNotifier("Nothing to answer", 2, 1 << 6), mrOk);
    EXPECT_EQ(okShown, 1);
}

} // namespace
} // namespace vux
