/*
 * Looks up, through Qt, the top-level window under a screen point and the available geometry of
 * the screen at a point, falling back to the primary screen.
 */
#include "Desktop.h"

#include <QApplication>
#include <QScreen>

#include "Controls.h"
#include "QtBridge.h"

namespace vux {

TControl* WindowAt(TPoint screenPos) { return dynamic_cast<TControl*>(QApplication::topLevelAt(ToQPoint(screenPos))); }

TRect WorkAreaAt(TPoint screenPos) {
    QScreen* screen = QGuiApplication::screenAt(ToQPoint(screenPos));
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? FromQRect(screen->availableGeometry()) : TRect{};
}

} // namespace vux
