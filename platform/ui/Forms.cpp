/*
 * Builds forms, the application object and screen queries on Qt widgets and event loops. ShowModal
 * runs a nested QEventLoop that SetModalResult, Close, hiding or destruction ends; Close and the
 * close box go through CloseQuery and the OnClose action. A form is placed on the work area when
 * shown, and placed again once the window system reports its frame. The one TApplication sits in a
 * file-level pointer that Application() and the free HandleException read. Its run loop ends on
 * Terminate or when the main form is destroyed.
 */
#include "Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMoveEvent>
#include <QEventLoop>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "EventGuard_p.h"
#include "QtBridge.h"
#include "QtUserPrompt.h"

namespace vux {
namespace {

// The one TApplication: set by its constructor, cleared by its destructor, nullptr otherwise.
TApplication* gApplication = nullptr;

} // namespace

// ---- TForm ----

TForm::TForm(TComponent* owner) : TControl(owner) {
    // A form keeps its own colour, font and hint settings and starts hidden.
    SetParentColor(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetParentShowHint(false);
    SetVisible(false);
    ApplyWindowFlags();
    resize(320, 240);
}

TForm::~TForm() {
    // Ends the nested loop that ShowModal is waiting in.
    if (modalLoop_) modalLoop_->quit();
}

void TForm::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    setWindowTitle(ToQString(caption));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
    const bool shown = isVisible();
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    // A dialog replaces the plain window flag and asks for a fixed-size frame.
    case bsDialog: flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool; break;
    case bsSingle:
    case bsSizeable: break;
    }
    setWindowFlags(flags);
    // Changing the flags hides a visible window, so a window that was shown is shown again.
    if (shown) QWidget::show();
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    // The loop ends only for a result other than mrNone that CloseModal accepts; a refused close
    // leaves mrNone.
    if (modalLoop_ && result != mrNone && CloseModal()) modalLoop_->quit();
}

bool TForm::CloseModal() {
    // caHide unless OnClose changes it; caNone keeps the form open.
    TCloseAction action = caHide;
    if (CloseQuery()) {
        DoClose(action);
        if (action != caNone) return true;
    }
    modalResult_ = mrNone;
    return false;
}

int TForm::ShowModal() {
    if (isVisible()) throw EInvalidOperation("Cannot make a visible window modal");
    modalResult_ = mrNone;
    // Input to the program's other windows is blocked while the loop runs.
    setWindowModality(Qt::ApplicationModal);
    SetVisible(true);
    activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    // Returns when SetModalResult, a hide or the form's destruction quits the loop.
    loop.exec();
    modalLoop_ = nullptr;
    SetVisible(false);
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::Close() {
    // A modal form closes through its result, mrCancel, with CloseQuery and OnClose asked in
    // CloseModal.
    if (modalLoop_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    switch (action) {
    case caNone: return;
    case caHide: SetVisible(false); break;
    case caMinimize: showMinimized(); break;
    case caFree:
        SetVisible(false);
        Release();
        break;
    }
    // Closing the main form with any action but caNone, minimising included, ends the application.
    if (Application() && Application()->MainForm() == this) Application()->Terminate();
}

void TForm::Release() { deleteLater(); }

bool TForm::Active() const { return isActiveWindow(); }

TControl* TForm::ActiveControl() const {
    // Walks up to the nearest library control below this form.
    QWidget* focus = focusWidget();
    while (focus && focus != this) {
        if (auto* control = dynamic_cast<TControl*>(focus)) return control;
        focus = focus->parentWidget();
    }
    return nullptr;
}

void TForm::SetActiveControl(TControl* control) {
    if (control) control->SetFocus();
}

void TForm::DoClose(TCloseAction& action) {
    if (onClose_) onClose_(this, action);
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (onCloseQuery_) onCloseQuery_(this, canClose);
    return canClose;
}

void TForm::closeEvent(QCloseEvent* event) {
    // The window's close box: the form decides through Close().
    event->ignore();
    GuardEvent([&] { Close(); });
}

void TForm::PlaceOnShow() {
    const TForm* centre = nullptr;
    if (position_ == poMainFormCenter && Application()) centre = Application()->MainForm();
    if (position_ == poOwnerFormCenter) centre = dynamic_cast<const TForm*>(Owner());
    const TRect work = Screen().WorkAreaRect();
    TRect area = work;
    // The reference form's bounds are used only when it is another form; otherwise the work area.
    if (centre && centre != this) area = centre->BoundsRect();
    // poMainFormCenter with no main form, or with this form as main form, centres on the work
    // area.
    const bool centred = (centre && centre != this) || position_ == poScreenCenter || position_ == poMainFormCenter;
    if (borderStyle_ == bsNone) {
        // A frameless window has no frame to wait for, so it is centred directly and not clamped:
        // a 320-pixel form on a 1920-pixel area at 0 goes to (1920 - 320) / 2 = 800.
        if (centred) move(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2);
        return;
    }
    // While Qt reports no frame (frame and client geometry equal), framePending_ makes moveEvent
    // place the window again once framed.
    framePending_ = frameGeometry() == geometry();
    PlaceFrame(centred ? std::optional<TRect>(area) : std::nullopt);
}

void TForm::PlaceFrame(std::optional<TRect> centreOn) {
    // The position is the frame's, and the frame (title bar included) stays on the work area,
    // so that the window can be seen and dragged.
    const TRect work = Screen().WorkAreaRect();
    const QRect frame = frameGeometry();
    TPoint place{frame.x(), frame.y()};
    if (centreOn)
        place = {centreOn->Left + (centreOn->Width() - frame.width()) / 2,
                 centreOn->Top + (centreOn->Height() - frame.height()) / 2};
    // Keeps the whole frame on the work area: a 400-pixel frame at X 1700 with Right 1920 moves to
    // 1520; a frame wider than the area goes to Left.
    place.X = std::max(work.Left, std::min(place.X, work.Right - frame.width()));
    place.Y = std::max(work.Top, std::min(place.Y, work.Bottom - frame.height()));
    if (QPoint(place.X, place.Y) == frame.topLeft() && !framePending_) return;
    // The window system is told that the point is the frame's, not the client area's; the
    // widget's own geometry agrees, so that showing the window does not undo it.
    move(place.X, place.Y);
    if (QWindow* handle = windowHandle()) handle->setFramePosition(ToQPoint(place));
}

void TForm::moveEvent(QMoveEvent* event) {
    TControl::moveEvent(event);
    // The window system has framed the window since it was placed: now that the frame's size is
    // known, it is kept on the work area.
    if (!framePending_ || frameGeometry() == geometry()) return;
    // Cleared first, so the move PlaceFrame makes does not place the window again.
    framePending_ = false;
    PlaceFrame(std::nullopt);
}

void TForm::showEvent(QShowEvent* event) {
    TControl::showEvent(event);
    // Only shows the program makes place the form and raise OnShow.
    if (event->spontaneous()) return;
    PlaceOnShow();
    GuardEvent([&] {
        if (OnShow()) OnShow()(this);
    });
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    GuardEvent([&] {
        if (OnHide()) OnHide()(this);
    });
    // A modal form hidden by other means ends its loop as cancelled.
    if (modalLoop_) {
        // A result already set is kept.
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        modalLoop_->quit();
    }
}

void TForm::changeEvent(QEvent* event) {
    TControl::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    GuardEvent([&] {
        // The handler is chosen by whether the form is active after the change.
        const TNotifyEvent& handler = isActiveWindow() ? OnActivate() : OnDeactivate();
        if (handler) handler(this);
    });
}

TForm* GetParentForm(const TControl* control) {
    for (QWidget* widget = const_cast<TControl*>(control); widget; widget = widget->parentWidget())
        if (auto* form = dynamic_cast<TForm*>(widget)) return form;
    return nullptr;
}

// ---- TApplication ----

namespace {
// Windows, their paint buffers and the tables behind lists take and give back blocks of a few
// megabytes each time one opens and closes. Served from the heap and kept there once freed, the
// next window reuses memory already touched instead of mapping fresh pages and faulting each in.
void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks under 32 MiB (32 << 20 bytes) come from the heap, and free heap top is given back
    // only above 64 MiB.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}
} // namespace

TApplication::TApplication(int& argc, char** argv) {
    if (gApplication) throw EInvalidOperation("Only one application object may exist");
    KeepFreedMemoryForReuse();
    // An existing QApplication is used and not owned; only one created here is destroyed with this
    // object.
    if (!QApplication::instance()) ownApp_ = std::make_unique<QApplication>(argc, argv);
    gApplication = this;
}

TApplication::~TApplication() {
    // Owned components (pickers, forms) go first, while Qt's application still exists.
    while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
    gApplication = nullptr;
}

void TApplication::Initialize() { SetUserPrompt(MakeQtUserPrompt()); }

void TApplication::SetMainForm(TForm* form) {
    // The free notification makes the main form's destruction reach Notification.
    if (mainForm_) mainForm_->RemoveFreeNotification(this);
    mainForm_ = form;
    if (form) form->FreeNotification(this);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == mainForm_) {
        mainForm_ = nullptr;
        Terminate();
    }
}

void TApplication::Run() {
    if (mainForm_) mainForm_->Show();
    // terminated_ is never cleared, so after any Terminate, Run shows the main form and returns.
    if (terminated_) return;
    QEventLoop loop;
    runLoop_ = &loop;
    loop.exec();
    runLoop_ = nullptr;
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::Terminate() {
    terminated_ = true;
    if (runLoop_) runLoop_->quit();
}

AnsiString TApplication::ExeName() const { return FromQString(QCoreApplication::applicationFilePath()); }

void TApplication::HandleException(const std::exception& error) {
    if (onException_) {
        onException_(this, error);
        return;
    }
    ShowMessage(error.what());
}

TApplication* Application() { return gApplication; }

void HandleException(const std::exception& error) {
    if (gApplication) gApplication->HandleException(error);
    else ShowMessage(error.what());
}

// ---- TScreen ----

namespace {

QScreen* PrimaryScreen() { return QGuiApplication::primaryScreen(); }

} // namespace

int TScreen::Width() const { return PrimaryScreen() ? PrimaryScreen()->geometry().width() : 0; }

int TScreen::Height() const { return PrimaryScreen() ? PrimaryScreen()->geometry().height() : 0; }

TRect TScreen::WorkAreaRect() const { return PrimaryScreen() ? FromQRect(PrimaryScreen()->availableGeometry()) : TRect{}; }

TForm* TScreen::ActiveForm() const { return dynamic_cast<TForm*>(QApplication::activeWindow()); }

TScreen& Screen() {
    static TScreen screen;
    return screen;
}

} // namespace vux
