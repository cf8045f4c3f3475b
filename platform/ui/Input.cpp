/*
 * Reads and sets the pointer position and posts synthesised clicks and key presses to Qt's event
 * queue. Setting the position reads it back; when the platform does not follow, the target and the
 * reported position are kept in one shared static record, and MouseCursorPos answers from it until
 * the reported position changes.
 */
#include "Input.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "QtBridge.h"

namespace vux {
namespace {

// A position set on a platform whose pointer did not follow (one without a pointer of its own),
// with what the platform reported just after. It holds only until the platform reports anything
// else: then the real pointer has moved and is where the user is now.
struct TPlacedPointer {
    QPoint Placed;
    QPoint Reported;
};

// A function-local static, so every caller shares one record; it is empty while no placed position
// is pending.
std::optional<TPlacedPointer>& PlacedPointer() {
    static std::optional<TPlacedPointer> placed;
    return placed;
}

Qt::MouseButton QtButton(TMouseButton button) {
    if (button == mbRight) return Qt::RightButton;
    if (button == mbMiddle) return Qt::MiddleButton;
    return Qt::LeftButton;
}

} // namespace

TPoint MouseCursorPos() {
    const QPoint pos = QCursor::pos();
    std::optional<TPlacedPointer>& placed = PlacedPointer();
    // Example: after setting (100, 50) on a platform that stays at (10, 10), reads at (10, 10)
    // give (100, 50); the first read anywhere else clears the record and returns the real
    // position.
    if (placed && pos == placed->Reported) return FromQPoint(placed->Placed);
    placed.reset();
    return FromQPoint(pos);
}

void SetMouseCursorPos(TPoint screenPos) {
    const QPoint target = ToQPoint(screenPos);
    QCursor::setPos(target);
    const QPoint reported = QCursor::pos();
    if (reported == target) PlacedPointer().reset();
    else PlacedPointer() = TPlacedPointer{target, reported};
}

void PostMouseClick(TPoint screenPos, TMouseButton button) {
    const QPoint global = ToQPoint(screenPos);
    QWidget* window = QApplication::topLevelAt(global);
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle) return;
    const QPointF local = handle->mapFromGlobal(QPointF(global));
    const Qt::MouseButton qtButton = QtButton(button);
    // The press lists the button as held and the release lists none, matching the button state
    // after each real event; Qt takes ownership of posted events.
    QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonPress, local, QPointF(global), qtButton,
                                                        qtButton, Qt::NoModifier));
    QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonRelease, local, QPointF(global), qtButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

void PostKeyPress(TKey key, TShiftState shift) {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    const int qtKey = QtKeyFromKey(key);
    const Qt::KeyboardModifiers modifiers = QtModifiersFromShift(shift);
    QString text;
    // Text is filled only for digits, space, letters (lower case unless shift contains ssShift),
    // Return, Escape and Backspace; any other key is posted with empty text.
    if ((key >= '0' && key <= '9') || key == VK_SPACE) text = QChar(key);
    else if (key >= 'A' && key <= 'Z') text = QChar(shift.Contains(ssShift) ? key : key + ('a' - 'A'));
    else if (key == VK_RETURN) text = QStringLiteral("\r");
    else if (key == VK_ESCAPE) text = QStringLiteral("\x1b");
    else if (key == VK_BACK) text = QStringLiteral("\b");
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, qtKey, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, qtKey, modifiers, text));
}

} // namespace vux
