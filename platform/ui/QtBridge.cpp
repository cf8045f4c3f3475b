/*
 * Converts values between the library's types and Qt's: colours, strings, fonts, keys and modifier
 * sets. Each conversion is a free function with no shared state. The key tables are used in both
 * directions, so a key code that appears twice maps back to its first entry. Text passes through
 * UTF-8 on the way between AnsiString and QString.
 */
#include "QtBridge.h"

#include <array>
#include <utility>

namespace vux {

QColor ToQColor(TColor color) {
    // ColorToRGB comes first so that system colours and other markers become a concrete RGB before
    // their channels are read.
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Alpha is dropped, since TColor carries only the three channels.
TColor FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

QString ToQString(const AnsiString& text) { return QString::fromStdString(AnsiToUtf8(text)); }

AnsiString FromQString(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

// Windows face names are compared with SameText against the table below. A match is replaced by
// the listed Qt face, and any other name passes through ToQString unchanged.
QString QtFontFamily(const std::string& faceName) {
    static const std::array<std::pair<const char*, const char*>, 9> kStandIns = {{
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},
        {"Segoe UI", "DejaVu Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"MS Serif", "Liberation Serif"},
    }};
    for (const auto& [windowsFace, standIn] : kStandIns)
        if (SameText(faceName, windowsFace)) return QString::fromLatin1(standIn);
    return ToQString(faceName);
}

QFont ToQFont(const TFont& font) {
    // Height is passed to Qt as a pixel size, not a point size.
    QFont result(QtFontFamily(font.Name()));
    result.setPixelSize(font.Height());
    result.setBold(font.Style().Contains(fsBold));
    result.setItalic(font.Style().Contains(fsItalic));
    result.setUnderline(font.Style().Contains(fsUnderline));
    result.setStrikeOut(font.Style().Contains(fsStrikeOut));
    result.setHintingPreference(QFont::PreferFullHinting);
    result.setKerning(false);
    // Only fqNonAntialiased turns antialiasing off; every other quality prefers it.
    if (font.Quality() == fqNonAntialiased) result.setStyleStrategy(QFont::NoAntialias);
    else result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

namespace {

// One row of the two-way key table, pairing a Qt key code with a virtual key.
struct TKeyPair {
    int qt;
    TKey vk;
};

constexpr std::array<TKeyPair, 30> kKeys = {{
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},         {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Plus, VK_ADD},        {Qt::Key_Minus, VK_SUBTRACT},   {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Slash, VK_DIVIDE},    {Qt::Key_Period, 0xBE},         {Qt::Key_Comma, 0xBC},
    {Qt::Key_Semicolon, 0xBA},     {Qt::Key_Equal, 0xBB},          {Qt::Key_Apostrophe, 0xDE},
}};

} // namespace

TKey KeyFromQt(int qtKey) {
    // Letters, digits and F1..F12 are contiguous in both code sets, so an offset maps them without
    // the table. For example, Qt::Key_F3 gives VK_F1 + 2.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<TKey>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<TKey>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<TKey>(VK_F1 + (qtKey - Qt::Key_F1));
    // Keys in neither range are looked up in kKeys. Anything unmatched yields 0.
    for (const TKeyPair& pair : kKeys)
        if (pair.qt == qtKey) return pair.vk;
    return 0;
}

int QtKeyFromKey(TKey key) {
    if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
    if (key >= '0' && key <= '9') return Qt::Key_0 + (key - '0');
    if (key >= VK_F1 && key <= VK_F12) return Qt::Key_F1 + (key - VK_F1);
    // The first matching row wins. VK_TAB therefore maps back to Key_Tab, never Key_Backtab, and
    // VK_RETURN maps to Key_Return, not Key_Enter.
    for (const TKeyPair& pair : kKeys)
        if (pair.vk == key) return pair.qt;
    return 0;
}

// Folds keyboard modifiers and held mouse buttons into one TShiftState.
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier) shift.Include(ssShift);
    if (modifiers & Qt::AltModifier) shift.Include(ssAlt);
    if (modifiers & Qt::ControlModifier) shift.Include(ssCtrl);
    if (buttons & Qt::LeftButton) shift.Include(ssLeft);
    if (buttons & Qt::RightButton) shift.Include(ssRight);
    if (buttons & Qt::MiddleButton) shift.Include(ssMiddle);
    return shift;
}

// Only Shift, Alt and Ctrl are carried over. Mouse-button members of the set have no Qt modifier
// and are dropped.
Qt::KeyboardModifiers QtModifiersFromShift(TShiftState shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift.Contains(ssShift)) modifiers |= Qt::ShiftModifier;
    if (shift.Contains(ssAlt)) modifiers |= Qt::AltModifier;
    if (shift.Contains(ssCtrl)) modifiers |= Qt::ControlModifier;
    return modifiers;
}

} // namespace vux
