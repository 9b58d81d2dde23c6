// The state of the keyboard and the mouse, the cursor, the capture and the focus.
//
// While a mouse or key message is handled, the cursor position and the key state are those of the
// moment it was made, however much input has come in since.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/handle.h"

namespace platform {

// The virtual keys. Those of the letters and digits are their capitals' character codes.
inline constexpr int32_t VK_LBUTTON = 0x01;
inline constexpr int32_t VK_RBUTTON = 0x02;
inline constexpr int32_t VK_MBUTTON = 0x04;
inline constexpr int32_t VK_BACK = 0x08;
inline constexpr int32_t VK_TAB = 0x09;
inline constexpr int32_t VK_RETURN = 0x0D;
inline constexpr int32_t VK_SHIFT = 0x10;
inline constexpr int32_t VK_CONTROL = 0x11;
inline constexpr int32_t VK_MENU = 0x12;  ///< Alt.
inline constexpr int32_t VK_PAUSE = 0x13;
inline constexpr int32_t VK_CAPITAL = 0x14;
inline constexpr int32_t VK_ESCAPE = 0x1B;
inline constexpr int32_t VK_SPACE = 0x20;
inline constexpr int32_t VK_PRIOR = 0x21;
inline constexpr int32_t VK_NEXT = 0x22;
inline constexpr int32_t VK_END = 0x23;
inline constexpr int32_t VK_HOME = 0x24;
inline constexpr int32_t VK_LEFT = 0x25;
inline constexpr int32_t VK_UP = 0x26;
inline constexpr int32_t VK_RIGHT = 0x27;
inline constexpr int32_t VK_DOWN = 0x28;
inline constexpr int32_t VK_INSERT = 0x2D;
inline constexpr int32_t VK_DELETE = 0x2E;
inline constexpr int32_t VK_NUMPAD0 = 0x60;
inline constexpr int32_t VK_MULTIPLY = 0x6A;
inline constexpr int32_t VK_ADD = 0x6B;
inline constexpr int32_t VK_SUBTRACT = 0x6D;
inline constexpr int32_t VK_DECIMAL = 0x6E;
inline constexpr int32_t VK_DIVIDE = 0x6F;
inline constexpr int32_t VK_F1 = 0x70;
inline constexpr int32_t VK_F4 = 0x73;
inline constexpr int32_t VK_F10 = 0x79;
inline constexpr int32_t VK_LSHIFT = 0xA0;
inline constexpr int32_t VK_RSHIFT = 0xA1;
inline constexpr int32_t VK_LCONTROL = 0xA2;
inline constexpr int32_t VK_RCONTROL = 0xA3;
inline constexpr int32_t VK_LMENU = 0xA4;
inline constexpr int32_t VK_RMENU = 0xA5;

/// Negative while the key or button is down. Bit 0: it has been pressed since the last such query.
int16_t GetAsyncKeyState(int32_t key);
/// The key or button at this very moment, even while a message is handled.
bool IsKeyDownNow(int32_t key);

/// On the screen. The cursor never runs ahead of a click that is still in the queue.
Point GetCursorPos();
void SetCursorPos(Point onScreen);
/// Raises or lowers the display count and answers it. The cursor shows while it is not negative.
int32_t ShowCursor(bool show);

/// All mouse messages go to this window, wherever the mouse is, until the capture is released.
bool SetCapture(WindowHandle window);
void ReleaseCapture();
WindowHandle GetCapture();

/// Key messages go to this window.
bool SetFocus(WindowHandle window);
WindowHandle GetFocus();

}  // namespace platform
