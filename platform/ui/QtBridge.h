#pragma once
// Conversions between the library's types and Qt's. Include this only from .cpp files of
// platform/ui and of the visual classes: the library's headers speak TColor, TRect, TFont and
// AnsiString, never Qt.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include "AnsiString.h"
#include "Colors.h"
#include "Font.h"
#include "KeyCodes.h"
#include "Region.h"
#include "Types.h"

namespace vux {

// System colours and markers are resolved through ColorToRGB first.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
inline QPoint ToQPoint(TPoint p) { return QPoint(p.X, p.Y); }
inline TPoint FromQPoint(const QPoint& p) { return {p.x(), p.y()}; }

// Windows-1252 text <-> Qt text.
QString ToQString(const AnsiString& text);
AnsiString FromQString(const QString& text);

// The Qt face standing in for a Windows face name: Arial and MS Sans Serif -> Liberation Sans,
// Tahoma, Verdana and Segoe UI -> DejaVu Sans, Courier New -> Liberation Mono, Times New Roman
// -> Liberation Serif; other names pass unchanged.
QString QtFontFamily(const std::string& faceName);
QFont ToQFont(const TFont& font);

QRegion ToQRegion(const TRegion& region);
TRegion FromQRegion(const QRegion& region);

// Keys: Qt key codes <-> the virtual key codes of KeyCodes.h (0 when there is none).
TKey KeyFromQt(int qtKey);
int QtKeyFromKey(TKey key);
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
Qt::KeyboardModifiers QtModifiersFromShift(TShiftState shift);

} // namespace vux
