#pragma once
// Forms (top-level windows), the application object with the main message loop, and the screen.
//
// A form is a window: it is shown without a parent. Show() shows it and returns; ShowModal()
// shows it and runs a nested message loop until its ModalResult becomes other than mrNone (a
// button with a ModalResult sets it, Close() sets mrCancel), then hides it and returns that
// result. Close() asks OnCloseQuery, then raises OnClose with the action caHide (the handler
// may change it): caNone keeps the form, caHide hides it, caFree frees it once the current event
// has been handled, caMinimize minimises it. Closing the application's main form ends Run().

#include <functional>
#include <memory>
#include <optional>

#include "Controls.h"
#include "UserPrompt.h"

class QApplication;
class QEventLoop;

namespace vux {

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TControl {
public:
    // A hidden window of 320 x 240 with the button-face colour and "Tahoma" 8.
    explicit TForm(TComponent* owner);
    ~TForm() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    // Where Show / ShowModal place the form: as set (poDesigned) or centred on the work area,
    // the main form or the owner form.
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    // The client area's size (the same as Width and Height: the frame belongs to the system).
    void SetClientSize(int width, int height) { SetBounds(Left(), Top(), width, height); }

    int ModalResult() const { return modalResult_; }
    // On a form in ShowModal, a result other than mrNone closes it (subject to OnCloseQuery and
    // OnClose; caNone keeps it open and resets the result).
    void SetModalResult(int result);
    bool Modal() const { return modalLoop_ != nullptr; }
    // Throws EInvalidOperation "Cannot make a visible window modal" when already shown.
    int ShowModal();
    void Close();
    // Frees the form once the current event has been handled.
    void Release();
    bool Active() const;
    TControl* ActiveControl() const;
    void SetActiveControl(TControl* control);

    const TCloseEvent& OnClose() const { return onClose_; }
    void SetOnClose(TCloseEvent handler) { onClose_ = std::move(handler); }
    const TCloseQueryEvent& OnCloseQuery() const { return onCloseQuery_; }
    void SetOnCloseQuery(TCloseQueryEvent handler) { onCloseQuery_ = std::move(handler); }
    const TNotifyEvent& OnShow() const { return onShow_; }
    void SetOnShow(TNotifyEvent handler) { onShow_ = std::move(handler); }
    const TNotifyEvent& OnHide() const { return onHide_; }
    void SetOnHide(TNotifyEvent handler) { onHide_ = std::move(handler); }
    const TNotifyEvent& OnActivate() const { return onActivate_; }
    void SetOnActivate(TNotifyEvent handler) { onActivate_ = std::move(handler); }
    const TNotifyEvent& OnDeactivate() const { return onDeactivate_; }
    void SetOnDeactivate(TNotifyEvent handler) { onDeactivate_ = std::move(handler); }

protected:
    // Raises OnClose; descendants may change the action before or after.
    virtual void DoClose(TCloseAction& action);
    // Raises OnCloseQuery; false keeps the form open.
    virtual bool CloseQuery();
    bool IsWindow() const override { return true; }

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void ApplyWindowFlags();
    void PlaceOnShow();
    // Moves a framed window's frame to the centre of the area when one is given, and inside the
    // work area.
    void PlaceFrame(std::optional<TRect> centreOn);
    bool CloseModal();

    AnsiString caption_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    int modalResult_ = mrNone;
    // Shown before the window system told the frame's size: placed again once it has.
    bool framePending_ = false;
    QEventLoop* modalLoop_ = nullptr;
    TCloseEvent onClose_;
    TCloseQueryEvent onCloseQuery_;
    TNotifyEvent onShow_, onHide_, onActivate_, onDeactivate_;
};

// The form a control lies on (the control itself when it is a form), or nullptr.
TForm* GetParentForm(const TControl* control);

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

// The application: creates Qt's application object when there is none, runs the main loop and
// reports exceptions that escape event handlers. Exactly one exists at a time; Application()
// returns it (nullptr when there is none). It owns components given it as owner (pickers) and
// frees them at the end.
class TApplication : public TComponent {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Installs the Qt message boxes as the library's way of asking the user (UserPrompt.h).
    // Programs call it at start; tests leave it out and install a recording prompt instead.
    void Initialize();
    // The main form is shown by Run(); closing it ends Run().
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* form);
    // Shows the main form (when there is one) and runs the message loop until Terminate().
    void Run();
    // Handles the events waiting now and returns.
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return terminated_; }
    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& title) { title_ = title; }
    // The program file's full path.
    AnsiString ExeName() const;

    // Reports an error that escaped an event handler: OnException when assigned, else its
    // message through ShowMessage.
    void HandleException(const std::exception& error);
    const TExceptionEvent& OnException() const { return onException_; }
    void SetOnException(TExceptionEvent handler) { onException_ = std::move(handler); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::unique_ptr<QApplication> ownApp_;
    QEventLoop* runLoop_ = nullptr;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    AnsiString title_ = "vux";
    TExceptionEvent onException_;
};

TApplication* Application();
// Application()->HandleException, or ShowMessage of the error's message without an application.
void HandleException(const std::exception& error);

// The screen: its size and the work area (the screen less the system's panels).
class TScreen {
public:
    int Width() const;
    int Height() const;
    TRect WorkAreaRect() const;
    // The form that has the focus, or nullptr.
    TForm* ActiveForm() const;
};
TScreen& Screen();

} // namespace vux
