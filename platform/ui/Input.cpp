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

std::optional<QPoint>& PlacedPointer() {
    static std::optional<QPoint> placed;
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
    // A platform without a pointer of its own reports a fixed position; what was set wins.
    if (PlacedPointer() && pos != *PlacedPointer()) return FromQPoint(*PlacedPointer());
    return FromQPoint(pos);
}

void SetMouseCursorPos(TPoint screenPos) {
    PlacedPointer() = ToQPoint(screenPos);
    QCursor::setPos(ToQPoint(screenPos));
}

void PostMouseClick(TPoint screenPos, TMouseButton button) {
    const QPoint global = ToQPoint(screenPos);
    QWidget* window = QApplication::topLevelAt(global);
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle) return;
    const QPointF local = handle->mapFromGlobal(QPointF(global));
    const Qt::MouseButton qtButton = QtButton(button);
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
    if ((key >= '0' && key <= '9') || key == VK_SPACE) text = QChar(key);
    else if (key >= 'A' && key <= 'Z') text = QChar(shift.Contains(ssShift) ? key : key + ('a' - 'A'));
    else if (key == VK_RETURN) text = QStringLiteral("\r");
    else if (key == VK_ESCAPE) text = QStringLiteral("\x1b");
    else if (key == VK_BACK) text = QStringLiteral("\b");
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, qtKey, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, qtKey, modifiers, text));
}

} // namespace vux
