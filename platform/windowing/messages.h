// The program's one message queue, and the messages that windows receive.
//
// Posted messages come first, then the quit message, then input, and WM_PAINT only when nothing
// else waits. An exception thrown by a window procedure passes through to the caller.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/geometry.h"
#include "platform/handle.h"

namespace platform {

using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;
using WindowProcedure = LResult (*)(WindowHandle window, uint32_t message, WParam wParam,
                                    LParam lParam);

inline constexpr uint32_t WM_CREATE = 0x0001;
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_PAINT = 0x000F;  ///< Comes again until the window is validated.
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_ACTIVATEAPP = 0x001C;  ///< wParam: whether the program is active now.

// wParam is the virtual key, or for WM_CHAR the Latin-1 character. F10, Alt and the keys pressed
// with Alt are the system keys.
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;

inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;  ///< wParam is one of the following.
inline constexpr WParam SC_CLOSE = 0xF060;
inline constexpr WParam SC_KEYMENU = 0xF100;  ///< F10, or Alt pressed alone.
inline constexpr WParam SC_SCREENSAVE = 0xF140;

// Where the mouse was is in the message's `point`, and GetCursorPos answers the same.
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;

/// The first number that a program may use for messages of its own.
inline constexpr uint32_t WM_USER = 0x0400;

struct Message {
  WindowHandle window{};
  uint32_t message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  Point point{};             ///< With input: the cursor on the screen.
  uint8_t character = 0;     ///< With WM_KEYDOWN: what the key types, for TranslateMessage.
  uint64_t inputSerial = 0;  ///< With input: tells DispatchMessage which moment it belongs to.
};

enum PeekMode { PM_NOREMOVE, PM_REMOVE };

/// The next message, WM_QUIT included. This is where a polling program gives the processor to
/// others: on an empty queue it waits for input, for 4 ms at most.
std::optional<Message> PeekMessage(PeekMode mode);
/// Waits for the next message and takes it. Nothing when it is WM_QUIT.
std::optional<Message> GetMessage();

/// Posts WM_CHAR for a key press that types a character.
void TranslateMessage(const Message& message);
LResult DispatchMessage(const Message& message);

/// Calls the window's procedure at once. 0 when there is no such window.
LResult SendMessage(WindowHandle window, uint32_t message, WParam wParam = 0, LParam lParam = 0);
/// False when there is no such window. A message is dropped when its window goes before its turn.
bool PostMessage(WindowHandle window, uint32_t message, WParam wParam = 0, LParam lParam = 0);
/// Takes every such message out of the queue again.
void WithdrawMessage(WindowHandle window, uint32_t message, WParam wParam);
void PostQuitMessage(int32_t exitCode);

/// Paints the background, destroys the window on WM_CLOSE, and turns system keys into commands.
LResult DefWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);

/// True while a request from outside to end the program waits in the queue, where it will become
/// WM_CLOSE for every top-level window. A wait with no end of its own should give up then.
bool IsEndRequested();

}  // namespace platform
