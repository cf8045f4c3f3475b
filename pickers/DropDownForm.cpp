/*
 * A borderless tool-window form that drops down at a given place, optionally rolling down first,
 * and then runs its own message loop until it is dismissed. LoopMessage sees every mouse, key,
 * deactivation and notify message. An Escape press, deactivation, a click outside (filtered by
 * closeMice_ and closeMode_) or a close notification stops the loop with an end reason. Finish
 * then acts on that reason: it may post a close request or replay the ending click, hides the
 * form, drops the sizer and the active-look keeper, and returns focus to the parent. The flags
 * inDropDown_, freeAfterDropDown_ and closedItself_ delay any deletion until DropDown has
 * returned.
 */
#include "DropDownForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "Desktop.h"
#include "Exceptions.h"
#include "Input.h"
#include "QtBridge.h"

namespace vux {
namespace {

// The notification a drop-down posts itself when it closes.
constexpr int kDropDownClosed = 0x8027;
// The smallest width and height that dragging an edge can leave, in pixels.
constexpr int kMinimumSize = 16;

// The roll-down: a window over the form's place showing the bottom rows of the form's image.
class TRollDownCurtain : public QWidget {
public:
    // A frameless tool window that takes no focus and is shown without activation, so the form's
    // opener keeps focus while the curtain grows.
    explicit TRollDownCurtain(const QPixmap& image)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::NoDropShadowWindowHint),
          image_(image) {
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    // It draws the bottom height() rows of the image at its top, so the picture seems to slide
    // down. For an image 186 pixels tall and a curtain 40 tall, the source starts at row 146.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, image_, 0, image_.height() - height(), image_.width(), height());
    }

private:
    QPixmap image_;
};

} // namespace

// While a drop-down is dropped, keeps its parent's window looking active and quiet about
// activation changes.
class TActiveLookKeeper : public QObject {
public:
    explicit TActiveLookKeeper(QWidget* window) : window_(window) { window->installEventFilter(this); }
    ~TActiveLookKeeper() override {
        if (window_) window_->removeEventFilter(this);
    }

protected:
    // Returning true swallows the activation events, so the parent window is never told it lost
    // activation while the drop-down has it.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::WindowDeactivate || event->type() == QEvent::WindowActivate ||
               event->type() == QEvent::ActivationChange;
    }

private:
    // Held weakly, so the destructor skips removing the filter when the window has already gone.
    QPointer<QWidget> window_;
};

// Sizing by the edges that face away from the opener: it sees the mouse at the window, before
// the form's controls do, so that the edges work over them too.
class TDropDownSizer : public QObject {
public:
    // It filters the form's QWindow, which sees mouse events before any child widget does. The
    // handle exists because ShowDropped creates the sizer only after the form is visible.
    explicit TDropDownSizer(TfmDropDown* form) : form_(form), window_(form->windowHandle()) {
        if (window_) window_->installEventFilter(this);
    }
    ~TDropDownSizer() override {
        if (window_) window_->removeEventFilter(this);
    }

protected:
    // While a drag is under way, every move and the release are eaten and the release ends the
    // drag. Otherwise moves only set the cursor and pass on. A left press on an edge starts a drag
    // and is eaten, so the controls underneath never see it.
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const TPoint global = FromQPoint(mouse->globalPosition().toPoint());
        if (sizing_ != TfmDropDown::haNone) {
            if (type == QEvent::MouseMove) Resize(global);
            if (type == QEvent::MouseButtonRelease) sizing_ = TfmDropDown::haNone;
            return true;
        }
        const TfmDropDown::THitArea area = form_->HitTest(global);
        if (type == QEvent::MouseMove) {
            ShowCursor(area);
            return false;
        }
        if (type != QEvent::MouseButtonPress || mouse->button() != Qt::LeftButton || area == TfmDropDown::haNone)
            return false;
        // The press was on an edge and not on the surface, so MouseButton must not treat later
        // outside clicks as the end of an inside press.
        form_->pressedInside_ = false;
        sizing_ = area;
        start_ = global;
        startBounds_ = form_->BoundsRect();
        return true;
    }

private:
    void ShowCursor(TfmDropDown::THitArea area) {
        switch (area) {
        case TfmDropDown::haBottomRight: window_->setCursor(Qt::SizeFDiagCursor); break;
        case TfmDropDown::haTopRight: window_->setCursor(Qt::SizeBDiagCursor); break;
        case TfmDropDown::haBottom:
        case TfmDropDown::haTop: window_->setCursor(Qt::SizeVerCursor); break;
        case TfmDropDown::haRight: window_->setCursor(Qt::SizeHorCursor); break;
        case TfmDropDown::haNone: window_->unsetCursor(); break;
        }
    }

    // Each move is measured from the bounds and point saved at the press rather than from the last
    // move, so no rounding accumulates. Dragging the right edge 400 pixels left of a 394-wide form
    // gives Right = max(Left + 16, Right - 400), a width of 16.
    void Resize(TPoint global) {
        const int dx = global.X - start_.X, dy = global.Y - start_.Y;
        TRect bounds = startBounds_;
        if (sizing_ == TfmDropDown::haBottomRight || sizing_ == TfmDropDown::haRight || sizing_ == TfmDropDown::haTopRight)
            bounds.Right = std::max(bounds.Left + kMinimumSize, bounds.Right + dx);
        if (sizing_ == TfmDropDown::haBottomRight || sizing_ == TfmDropDown::haBottom)
            bounds.Bottom = std::max(bounds.Top + kMinimumSize, bounds.Bottom + dy);
        // The top edge moves while the bottom stays put, and it never comes within 16 pixels of
        // the bottom.
        if (sizing_ == TfmDropDown::haTop || sizing_ == TfmDropDown::haTopRight)
            bounds.Top = std::min(bounds.Bottom - kMinimumSize, bounds.Top + dy);
        form_->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    }

    TfmDropDown* form_;
    QPointer<QWindow> window_;
    // The edge being dragged, haNone when no drag is under way.
    TfmDropDown::THitArea sizing_ = TfmDropDown::haNone;
    TPoint start_;
    TRect startBounds_;
};

// The window is a frameless tool window from the start, and its bounds include a one-pixel frame
// on each side.
TfmDropDown::TfmDropDown(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsNone);
    ApplyPopupFlags();
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    // A client area of 392 x 184 inside the border.
    SetBounds(0, 0, 392 + 2, 184 + 2);
}

TfmDropDown::~TfmDropDown() {
    // Freed while its loop runs: the loop must not call back into this form.
    if (loop_) loop_->Detach();
}

// Qt hides a visible widget when its window flags change, so a form that was shown is shown again.
void TfmDropDown::ApplyPopupFlags() {
    const bool shown = isVisible();
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (!dropShadow_) flags |= Qt::NoDropShadowWindowHint;
    setWindowFlags(flags);
    if (shown) QWidget::show();
}

// Resolutions below 1 are stored as 1, so RollDownSteps never divides by zero.
void TfmDropDown::SetAnimationResolution(int steps) { animationResolution_ = std::max(steps, 1); }

void TfmDropDown::SetDropShadow(bool on) {
    if (on == dropShadow_) return;
    dropShadow_ = on;
    ApplyPopupFlags();
}

// Height 186 at resolution 10 gives a step of lrint(18.6) = 19 and lrint(9.79) = 10 steps. Height
// 5 gives lrint(0.5) = 0, so it becomes five steps of one row. The steps times the step height can
// overshoot: height 100 at 6 gives 6 x 17 = 102, so RollDown clamps to Height().
TfmDropDown::TRollDownSteps TfmDropDown::RollDownSteps(int height, int resolution) {
    // Rounded to the nearest integer, halves to even.
    const int step = static_cast<int>(std::lrint(double(height) / std::max(resolution, 1)));
    if (step < 1) return {1, height};
    return {step, static_cast<int>(std::lrint(double(height) / step))};
}

// Zones are 5 pixels deep inside the edges away from the opener, with a 10-pixel bottom-right
// corner when below; the tests are strict. A form at L = 100, W = 394 has its right zone for X
// from 490 to 493.
TfmDropDown::THitArea TfmDropDown::HitTest(TPoint screenPos) const {
    if (!sizable_) return haNone;
    const int L = Left(), T = Top(), W = Width(), H = Height(), X = screenPos.X, Y = screenPos.Y;
    const bool rightEdge = L + W - 5 < X && X < L + W;
    if (dropDownPosition_ == ddpBelow) {
        if (T + H - 10 < Y && Y < T + H && L + W - 10 < X && X < L + W) return haBottomRight;
        if (T + H - 5 < Y && Y < T + H) return haBottom;
        return rightEdge ? haRight : haNone;
    }
    const bool topEdge = T < Y && Y < T + 5;
    if (topEdge && rightEdge) return haTopRight;
    if (topEdge) return haTop;
    return rightEdge ? haRight : haNone;
}

// Child controls are aligned inside the one-pixel frame that Paint draws.
TRect TfmDropDown::AlignRect() const { return ClientRect().Inflate(-1, -1); }

void TfmDropDown::Paint() {
    Canvas().Brush().SetColor(clWindowFrame);
    Canvas().FrameRect(ClientRect());
}

void TfmDropDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // A press on the form's own surface: its release outside must not close the form.
    if (button == mbLeft) pressedInside_ = HitTest(ClientToScreen({x, y})) == haNone;
    TForm::MouseDown(button, shift, x, y);
}

void TfmDropDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) pressedInside_ = false;
    TForm::MouseUp(button, shift, x, y);
}

bool TfmDropDown::event(QEvent* event) {
    // The form's code still runs until DropDown() returns; freeing waits for that.
    if (event->type() == QEvent::DeferredDelete && inDropDown_) {
        freeAfterDropDown_ = true;
        return true;
    }
    return TForm::event(event);
}

void TfmDropDown::DoClose(TCloseAction& action) {
    // The action is preset from wantOnClose_ before the OnClose handler can change it.
    action = wantOnClose_;
    TForm::DoClose(action);
    // A close the handler refused (caNone) leaves the form open and its loop running.
    if (action == caNone) return;
    // A form that freed itself is deleted in Finish, after the loop, rather than at once.
    if (inDropDown_) closedItself_ = action == caFree;
    // Posted, not sent, so the running loop receives it as lmNotify and Closed ends the loop.
    PostNotification(this, kDropDownClosed, this);
}

// The QPointers tell whether the form or the parent was destroyed while the loop ran. The per-drop
// flags are reset before the form is shown. parentArea_ is taken in screen coordinates so click
// positions can be tested against it.
void TfmDropDown::DropDown(TControl* parent, int left, int top, int width, int height) {
    if (!parent) throw EInvalidOperation("DropDownForm must have a parent form.");
    QPointer<TfmDropDown> self(this);
    QPointer<TControl> parentControl(parent);
    firstClick_ = true;
    inDropDown_ = true;
    closedItself_ = false;
    escaped_ = false;
    pressedInside_ = false;
    if (passMessagesOn_) lookKeeper_ = std::make_unique<TActiveLookKeeper>(parent->window());
    if (!userTopLeft_) Place(left, top, width, height);
    if (animateDropDown_) RollDown();
    ShowDropped();
    const TPoint parentOrigin = parent->ClientToScreen({0, 0});
    parentArea_ = Bounds(parentOrigin.X, parentOrigin.Y, parent->ClientWidth(), parent->ClientHeight());

    endReason_ = erNormal;
    inParentArea_ = true;
    endedByClick_ = false;
    TMessageLoop loop([this](const TLoopMessage& message) { return LoopMessage(message); });
    // loop_ points at this stack object only until Finish clears it, so EndLoop and MouseButton
    // must only run while the loop runs.
    loop_ = &loop;
    const bool failed = loop.Run() == TMessageLoop::leError;
    // Freed while the loop ran (by its owner, or by a handler): nothing more is done to it.
    if (self) Finish(parentControl);
    if (!failed) return;
    try {
        // The loop's error is rethrown only after Finish, so the form is already hidden and focus
        // is back with the parent when the error is reported.
        loop.RethrowError();
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

// The order matters. The close request and the replayed click are posted before hiding, the
// helpers are dropped, and focus returns to the parent. Only after the flags are cleared is
// deleteLater called, since event() lets a deferred delete through only once inDropDown_ is false.
void TfmDropDown::Finish(TControl* parent) {
    loop_ = nullptr;
    if (endReason_ == erEscape) escaped_ = true;
    if (CloseRequested()) PostCloseRequest();
    // The click that ended the drop was swallowed by MouseButton, so it is replayed at its own
    // point; otherwise a click goes at the pointer. Escape never replays one.
    if (clickOnClose_ && endReason_ != erEscape) PostMouseClick(endedByClick_ ? endingClick_ : MouseCursorPos());

    SetVisible(false);
    sizer_.reset();
    lookKeeper_.reset();
    if (parent) GiveParentFocus(parent);
    firstClick_ = false;
    inDropDown_ = false;
    if (freeAfterDropDown_ || closedItself_) {
        freeAfterDropDown_ = false;
        deleteLater();
    }
}

void TfmDropDown::moveEvent(QMoveEvent* event) {
    TForm::moveEvent(event);
    const TPoint now{x(), y()};
    if (!event->spontaneous()) {
        // Moves the program makes record the place that spontaneous moves are checked against.
        placed_ = now;
        return;
    }
    // A window manager that frames the form can report it at a corner the program never chose
    // (its frame's, while it was being framed) though the form stands where it was put: the
    // toolkit is told the place again, or it would map the pointer onto the form wrongly.
    if (inDropDown_ && now != placed_) move(placed_.X, placed_.Y);
}

// A negative width or height keeps the current size.
void TfmDropDown::Place(int left, int top, int width, int height) {
    SetBounds(left, top, width >= 0 ? width : Width(), height >= 0 ? height : Height());
    // Only the bottom edge is tested; openers keep the form inside the right edge themselves.
    const TRect workArea = WorkAreaAt({left, top});
    if (Top() + Height() <= workArea.Bottom) return;
    // A form that would pass the work area's bottom goes above the given top. Top 700 with height
    // 186 and a bottom of 800 gives 514. If that still overflows, the form is pinned to the
    // bottom.
    SetTop(top - Height());
    if (Top() + Height() > workArea.Bottom) SetTop(workArea.Bottom - Height());
    dropDownPosition_ = ddpAbove;
}

void TfmDropDown::RollDown() {
    // The image is taken before the form is shown, so the curtain can show it row by row in place
    // of the form.
    const QPixmap image = grab();
    const TRollDownSteps steps = RollDownSteps(Height(), animationResolution_);
    TRollDownCurtain curtain(image);
    for (int step = 1; step <= steps.Steps; ++step) {
        const int rows = std::min(step * steps.StepHeight, Height());
        curtain.setGeometry(Left(), Top(), Width(), rows);
        if (!curtain.isVisible()) curtain.show();
        curtain.repaint();
        // Each step blocks the thread for rollDownSpeed_ milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(rollDownSpeed_));
    }
    // The form takes the curtain's place before the curtain goes.
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetVisible(true);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

// The sizer is made after the form is shown so that its window handle exists.
void TfmDropDown::ShowDropped() {
    SetVisible(true);
    activateWindow();
    sizer_ = std::make_unique<TDropDownSizer>(this);
}

TLoopVerdict TfmDropDown::LoopMessage(const TLoopMessage& message) {
    switch (message.Kind) {
    case lmMouseButton: return MouseButton(message);
    case lmKey:
        // Escape ends the drop and is eaten; other keys go on to the form.
        if (message.KeyDown && message.Key == VK_ESCAPE) {
            EndLoop(erEscape);
            return lvHandled;
        }
        return lvDeliver;
    // Losing activation ends the drop, but the message is still delivered.
    case lmDeactivate: EndLoop(erNormal); return lvDeliver;
    case lmNotify: return message.Code == kDropDownClosed ? Closed(message) : lvDeliver;
    }
    return lvDeliver;
}

// Any mouse message uses up the first-click flag, even one inside the form.
TLoopVerdict TfmDropDown::MouseButton(const TLoopMessage& message) {
    const bool firstClick = firstClick_;
    firstClick_ = false;
    if (!Outside(message.ScreenPos)) return lvDeliver;
    // The first click after dropping, or the release of a press that began inside, is passed
    // through and does not close the form.
    if (firstClick || pressedInside_) {
        if (message.Button == mbLeft && message.Action == maRelease) pressedInside_ = false;
        return lvDeliver;
    }
    const bool leftClick = message.Button == mbLeft && (message.Action == maPress || message.Action == maRelease);
    // closeMice_ keeps only left clicks (ddfLeft) or only other buttons (ddfRight) as clicks that
    // can close the form.
    if ((closeMice_ == ddfLeft && !leftClick) || (closeMice_ == ddfRight && leftClick)) {
        endReason_ = erNormal;
        return lvDeliver;
    }
    endReason_ = leftClick ? erLeftOutside : erOtherOutside;
    inParentArea_ = parentArea_.Contains(message.ScreenPos);
    // ddfNone never ends by a click. ddfParentSelf ends with erNormal inside the parent, so
    // CloseRequested asks no close for the parent then. ddfParentNone ignores clicks inside the
    // parent and ddfOutsideNone those outside it.
    switch (closeMode_) {
    case ddfNone: return lvDeliver;
    case ddfParentSelf:
        if (inParentArea_) endReason_ = erNormal;
        break;
    case ddfParentNone:
        if (inParentArea_) return lvDeliver;
        break;
    case ddfOutsideNone:
        if (!inParentArea_) return lvDeliver;
        break;
    default: break;
    }
    endedByClick_ = true;
    endingClick_ = message.ScreenPos;
    // The ending click is eaten; Finish replays it when clickOnClose_ is set.
    loop_->Stop();
    return lvHandled;
}

TLoopVerdict TfmDropDown::Closed(const TLoopMessage& message) {
    const bool fromOtherDropDown =
        message.Sender && message.Sender != this && dynamic_cast<TfmDropDown*>(message.Sender) != nullptr;
    // A notice from this form or from a control that is no drop-down ends the loop. One from
    // another drop-down only wins focus back, unless closeAllOnEsc_ is set.
    if (closeAllOnEsc_ || !fromOtherDropDown) EndLoop(erClosed);
    else TakeFocusBack();
    return lvHandled;
}

void TfmDropDown::TakeFocusBack() {
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    // The pointer is moved to client point (1, 1) and a click is posted there, so that point
    // inside the form takes the click.
    const TPoint corner = ClientToScreen({1, 1});
    SetMouseCursorPos(corner);
    PostMouseClick(corner);
}

void TfmDropDown::EndLoop(TEndReason reason) {
    endReason_ = reason;
    loop_->Stop();
}

bool TfmDropDown::Outside(TPoint screenPos) const {
    // The window found at the point is walked up through its parents, so windows owned by this
    // form count as inside it.
    if (isVisible() && BoundsRect().Contains(screenPos)) return false;
    for (QWidget* window = WindowAt(screenPos); window; window = window->parentWidget())
        if (window == this) return false;
    return true;
}

bool TfmDropDown::CloseRequested() const {
    // A form that has closed itself for good needs no request.
    if (freeAfterDropDown_ || closedItself_) return false;
    switch (endReason_) {
    case erEscape: return closeAllOnEsc_ || closeMode_ == ddfAll;
    case erLeftOutside:
    case erOtherOutside:
        return closeMode_ == ddfAll || closeMode_ == ddfParentAll || closeMode_ == ddfOutsideAll ||
               (closeMode_ == ddfParentSelf && !inParentArea_);
    default: return closeMode_ == ddfAll;
    }
}

// The close event is posted, so the form closes only after Finish and DropDown have finished.
void TfmDropDown::PostCloseRequest() { QCoreApplication::postEvent(this, new QCloseEvent); }

void TfmDropDown::GiveParentFocus(TControl* parent) {
    parent->window()->activateWindow();
    // A parent that is a top-level window is only activated; a child control also gets the focus.
    if (!parent->isWindow()) parent->SetFocus();
}

} // namespace vux
