#pragma once
// A nested message loop that sees the input of every window of the program before it is
// delivered, as a pop-up that keeps its opener waiting needs: the mouse-button events of all
// windows, key events, the program losing the activation, and notifications posted with
// PostNotification. Its filter decides for each whether it is delivered as usual or was
// handled (and so goes nowhere), and may stop the loop.
//
// Only the innermost running loop decides: while a loop runs inside another (a pop-up opened
// from a pop-up), the outer one leaves every event alone. While a modal window or a popup menu
// that opened after the loop is running, the loop sees only notifications: the input (and the
// program's activation) are theirs.
//
// An exception that escapes an event handler while the loop runs (one that the controls would
// report through the application) stops the loop; Run() then reports it as ended by an error,
// and the caller decides what becomes of it (RethrowError).
//
// Mouse events are seen once each, at the first place they arrive (the window, or the control
// for events sent to a control directly); the copies that the window hands on to its controls
// and that controls hand on to their parents are delivered without being shown to the filter.

#include <exception>
#include <functional>

#include "KeyCodes.h"
#include "Types.h"

class QObject;

namespace vux {

class TControl;
class TMessageLoopFilter;

enum TLoopMessageKind {
    lmMouseButton, // a press, release or double click of a mouse button, or a wheel turn
    lmKey,         // a key press or release
    lmDeactivate,  // the program is no longer the active one
    lmNotify       // a notification posted with PostNotification
};

enum TMouseAction { maPress, maRelease, maDoubleClick, maWheel };

struct TLoopMessage {
    TLoopMessageKind Kind = lmMouseButton;
    // Mouse: what happened, with which button (mbMiddle for the wheel), where on the screen.
    TMouseAction Action = maPress;
    TMouseButton Button = mbLeft;
    TPoint ScreenPos;
    // Keys: the virtual key and whether it went down.
    TKey Key = 0;
    bool KeyDown = false;
    // Notifications: the code, the control it was posted to and the control that posted it
    // (nullptr when none was named or it no longer exists).
    int Code = 0;
    TControl* Target = nullptr;
    TControl* Sender = nullptr;
};

enum TLoopVerdict { lvDeliver, lvHandled };

class TMessageLoop {
public:
    using TFilter = std::function<TLoopVerdict(const TLoopMessage& message)>;
    enum TLoopEnd { leStopped, leError };

    explicit TMessageLoop(TFilter filter);
    ~TMessageLoop();
    TMessageLoop(const TMessageLoop&) = delete;
    TMessageLoop& operator=(const TMessageLoop&) = delete;

    // Runs until Stop(), the program's quitting, or an exception escaping a handler. Not
    // re-entrant: a loop runs once at a time.
    TLoopEnd Run();
    // Ends the loop once the event being handled has been dealt with.
    void Stop();
    // Stops the loop and never calls the filter again (for a filter's owner that goes away
    // while the loop runs).
    void Detach();
    bool Running() const { return running_; }
    // After Run() returned leError: throws the exception that ended the loop.
    void RethrowError() const;

private:
    friend class TMessageLoopFilter;
    bool Innermost() const;

    TFilter filter_;
    TMessageLoopFilter* watcher_ = nullptr;
    bool running_ = false;
    std::exception_ptr error_;
    QObject* modalAtStart_ = nullptr;
};

// Posts a notification with code to target; it is delivered when the event loop next runs, and
// the loop running then sees it (lmNotify) before target does. A notification for a control
// freed in the meantime is dropped.
void PostNotification(TControl* target, int code, TControl* sender);

} // namespace vux
