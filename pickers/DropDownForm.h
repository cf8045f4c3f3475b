#pragma once
// TfmDropDown: the base of every picker. A borderless pop-up that an opener places beside a
// control and shows with DropDown(), which runs a message loop of its own and returns only when
// the user has accepted, cancelled, pressed Escape, clicked elsewhere or switched to another
// program. To its opener a picker is a modal dialog; to the user it looks like a drop-down list.
//
// Closing: a picker ends itself with Close(). The form then closes with the action WantOnClose
// (its OnClose handler may change it) and posts itself the closed notification, which ends the
// loop. Other ends of the loop may post the form a close request, handled by the opener's loop
// after DropDown() has returned; without one the form is only hidden and keeps its state.
//
// Clicks outside: the first mouse-button event after showing never closes the form, nor does
// the release of a press that began on the form's own surface. A click outside is a left click
// (left press or release) or an other click (right or middle button, a left double click, the
// wheel); CloseMice says which kinds count. What a counted click does depends on CloseMode and
// on whether it lies in the parent area (the parent control's client area on the screen):
//
//   CloseMode        in the parent area        elsewhere
//   ddfAll           stop; close               stop; close
//   ddfNone          let through, go on        let through, go on
//   ddfParentAll     stop; close               stop; close
//   ddfParentSelf    stop; hide only           stop; close
//   ddfParentNone    let through, go on        stop; hide only
//   ddfOutsideAll    stop; close               stop; close
//   ddfOutsideSelf   stop; hide only           stop; hide only
//   ddfOutsideNone   stop; hide only           let through, go on
//
// A click that stops the loop is swallowed, unless ClickOnClose hands it on. Escape ends the
// loop, sets Escaped and closes the form when CloseAllOnEsc is on or CloseMode is ddfAll
// (otherwise hides it). The program losing the activation, or the form closing itself, ends the
// loop and closes the form in mode ddfAll.
//
// Nested drop-downs: when a drop-down opened from this one closes, this one's loop ends too when
// CloseAllOnEsc is on (the chain closes as one); otherwise this form takes the focus back.
//
// An exception escaping a handler while the loop runs ends the loop; the form is hidden (and
// closed or not by the rules above), DropDown() returns normally, and the error is then
// reported through the application.

#include <memory>

#include "Forms.h"
#include "MessageLoop.h"

class QEvent;

namespace vux {

enum TDropDownCloseMode {
    ddfAll, ddfNone, ddfParentAll, ddfParentSelf, ddfParentNone, ddfOutsideAll, ddfOutsideSelf, ddfOutsideNone
};
enum TDropDownMice { ddfEither, ddfLeft, ddfRight };
enum TDropDownPosition { ddpBelow, ddpAbove };

class TActiveLookKeeper;
class TDropDownSizer;

class TfmDropDown : public TForm {
public:
    // The template: 392 x 184 inside a one-pixel border, button-face colour, "MS Sans Serif" 8.
    explicit TfmDropDown(TComponent* owner);
    ~TfmDropDown() override;

    // Places the form with its top-left corner at the screen position (left, top), sizes it
    // (a width or height below 0 keeps the present one), shows it and runs its loop; returns
    // when the form has been hidden or closed. A form that would reach below the work area
    // moves above (DropDownPosition becomes ddpAbove). With UserTopLeft the form keeps the
    // place and size its opener gave it. The parent control gets the focus back at the end.
    // Throws EInvalidOperation "DropDownForm must have a parent form." without a parent, and
    // then shows nothing.
    void DropDown(TControl* parent, int left, int top, int width, int height);

    // When the loop ends for any reason but Escape, the click that ended it (or, without one, a
    // click at the pointer) reaches the control under the pointer after all.
    bool ClickOnClose() const { return clickOnClose_; }
    void SetClickOnClose(bool on) { clickOnClose_ = on; }
    // The close action the form reports whenever it closes (caFree by default).
    TCloseAction WantOnClose() const { return wantOnClose_; }
    void SetWantOnClose(TCloseAction action) { wantOnClose_ = action; }
    TDropDownCloseMode CloseMode() const { return closeMode_; }
    void SetCloseMode(TDropDownCloseMode mode) { closeMode_ = mode; }
    TDropDownMice CloseMice() const { return closeMice_; }
    void SetCloseMice(TDropDownMice mice) { closeMice_ = mice; }
    bool CloseAllOnEsc() const { return closeAllOnEsc_; }
    void SetCloseAllOnEsc(bool on) { closeAllOnEsc_ = on; }
    bool UserTopLeft() const { return userTopLeft_; }
    void SetUserTopLeft(bool on) { userTopLeft_ = on; }
    // While dropped, the parent's window keeps its active look and is not told of activation
    // changes.
    bool PassMessagesOn() const { return passMessagesOn_; }
    void SetPassMessagesOn(bool on) { passMessagesOn_ = on; }
    bool AnimateDropDown() const { return animateDropDown_; }
    void SetAnimateDropDown(bool on) { animateDropDown_ = on; }
    // The number of steps of the roll-down; a value below 1 is stored as 1.
    int AnimationResolution() const { return animationResolution_; }
    void SetAnimationResolution(int steps);
    // The pause after each step of the roll-down, in milliseconds.
    int RollDownSpeed() const { return rollDownSpeed_; }
    void SetRollDownSpeed(int milliseconds) { rollDownSpeed_ = milliseconds; }
    // Set to ddpAbove by DropDown() when the form had to move above; never set back.
    TDropDownPosition DropDownPosition() const { return dropDownPosition_; }
    // The window casts the platform's drop shadow (where the platform draws one).
    bool DropShadow() const { return dropShadow_; }
    void SetDropShadow(bool on);
    // The edges facing away from the opener can be dragged: bottom and right (below the
    // opener) or top and right (above it), and the corner between them.
    bool Sizable() const { return sizable_; }
    void SetSizable(bool on) { sizable_ = on; }
    // Escape ended the last loop. Descendants read it in their OnClose handlers.
    bool Escaped() const { return escaped_; }

    // The roll-down's step height and number of steps for a form of the given height.
    struct TRollDownSteps {
        int StepHeight;
        int Steps;
    };
    static TRollDownSteps RollDownSteps(int height, int resolution);

    // Where a point on the screen lies for sizing: on a sizing edge or corner, or not.
    enum THitArea { haNone, haBottomRight, haBottom, haRight, haTopRight, haTop };
    THitArea HitTest(TPoint screenPos) const;

protected:
    // Closes with WantOnClose, raises OnClose, then posts the closed notification (none when
    // the handler refused with caNone: the form stays open).
    void DoClose(TCloseAction& action) override;
    // Inside the one-pixel border.
    TRect AlignRect() const override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class TDropDownSizer;
    enum TEndReason { erNormal, erEscape, erLeftOutside, erOtherOutside, erClosed };

    void Place(int left, int top, int width, int height);
    void RollDown();
    void ShowDropped();
    // What DropDown() does after the loop: the close request, the click handed on, hiding, the
    // parent's focus.
    void Finish(TControl* parent);
    TLoopVerdict LoopMessage(const TLoopMessage& message);
    TLoopVerdict MouseButton(const TLoopMessage& message);
    TLoopVerdict Closed(const TLoopMessage& message);
    void TakeFocusBack();
    void EndLoop(TEndReason reason);
    bool Outside(TPoint screenPos) const;
    bool CloseRequested() const;
    void PostCloseRequest();
    void GiveParentFocus(TControl* parent);
    void ApplyPopupFlags();

    bool clickOnClose_ = false;
    TCloseAction wantOnClose_ = caFree;
    TDropDownCloseMode closeMode_ = ddfAll;
    TDropDownMice closeMice_ = ddfEither;
    bool closeAllOnEsc_ = false;
    bool userTopLeft_ = false;
    bool passMessagesOn_ = false;
    bool animateDropDown_ = false;
    int animationResolution_ = 16;
    int rollDownSpeed_ = 10;
    TDropDownPosition dropDownPosition_ = ddpBelow;
    bool dropShadow_ = false;
    bool sizable_ = true;
    bool escaped_ = false;

    // Where the program last put the form, on the screen.
    TPoint placed_;

    // The loop's state.
    TMessageLoop* loop_ = nullptr;
    bool firstClick_ = false;
    bool pressedInside_ = false;
    TEndReason endReason_ = erNormal;
    bool inParentArea_ = true;
    TPoint endingClick_;
    bool endedByClick_ = false;
    TRect parentArea_;
    std::unique_ptr<TDropDownSizer> sizer_;
    std::unique_ptr<TActiveLookKeeper> lookKeeper_;
    // Between the start and the end of DropDown(); a request to free the form waits until then.
    bool inDropDown_ = false;
    bool freeAfterDropDown_ = false;
    // The form closed itself for good (caFree) while dropped.
    bool closedItself_ = false;
};

} // namespace vux
