#pragma once
// Keys and modifier states as the controls' key and mouse events report them: the Windows
// virtual key codes (letters and digits are their capital ASCII codes) and TShiftState.

#include <cstdint>

#include "SetOf.h"

namespace vux {

using TKey = std::uint16_t;

inline constexpr TKey VK_BACK = 0x08;
inline constexpr TKey VK_TAB = 0x09;
inline constexpr TKey VK_RETURN = 0x0D;
inline constexpr TKey VK_SHIFT = 0x10;
inline constexpr TKey VK_CONTROL = 0x11;
inline constexpr TKey VK_MENU = 0x12; // Alt
inline constexpr TKey VK_PAUSE = 0x13;
inline constexpr TKey VK_ESCAPE = 0x1B;
inline constexpr TKey VK_SPACE = 0x20;
inline constexpr TKey VK_PRIOR = 0x21; // Page Up
inline constexpr TKey VK_NEXT = 0x22;  // Page Down
inline constexpr TKey VK_END = 0x23;
inline constexpr TKey VK_HOME = 0x24;
inline constexpr TKey VK_LEFT = 0x25;
inline constexpr TKey VK_UP = 0x26;
inline constexpr TKey VK_RIGHT = 0x27;
inline constexpr TKey VK_DOWN = 0x28;
inline constexpr TKey VK_INSERT = 0x2D;
inline constexpr TKey VK_DELETE = 0x2E;
inline constexpr TKey VK_F1 = 0x70; // VK_F1 + n - 1 up to VK_F12
inline constexpr TKey VK_F4 = 0x73;
inline constexpr TKey VK_F12 = 0x7B;
inline constexpr TKey VK_ADD = 0x6B;
inline constexpr TKey VK_SUBTRACT = 0x6D;
inline constexpr TKey VK_MULTIPLY = 0x6A;
inline constexpr TKey VK_DIVIDE = 0x6F;
inline constexpr TKey VK_DECIMAL = 0x6E;

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

} // namespace vux
