// Window classes, top-level and child windows, and the screen's measures.
//
// Every window keeps its own pixels, and children are composed into their parent, so drawing on one
// window never disturbs another. Drawing itself is in painting.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/handle.h"
#include "platform/windowing/messages.h"

namespace platform {

// Class styles. A window is wholly repainted after a change of height or width if its class asks.
inline constexpr uint32_t CS_VREDRAW = 0x0001;
inline constexpr uint32_t CS_HREDRAW = 0x0002;
inline constexpr uint32_t CS_SAVEBITS = 0x0800;  ///< Holds for every window here.

struct WindowClass {
  std::string name;
  uint32_t style = 0;
  WindowProcedure procedure = DefWindowProc;
  int32_t windowExtraLongs = 0;  ///< How many values a window keeps for SetWindowLong.
  BrushHandle background{};      ///< Null when the window paints all of its area itself.
};

/// False when the name, whatever its case, is taken.
bool RegisterClass(const WindowClass& windowClass);

inline constexpr uint32_t WS_POPUP = 0x80000000;
inline constexpr uint32_t WS_CHILD = 0x40000000;
inline constexpr uint32_t WS_CAPTION = 0x00C00000;  ///< The desktop gives the window a frame.
inline constexpr uint32_t WS_SYSMENU = 0x00080000;
inline constexpr uint32_t WS_THICKFRAME = 0x00040000;  ///< The user may resize it.
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
inline constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

inline constexpr uint32_t WS_EX_TOPMOST = 0x0008;

/// Makes a hidden window and sends it WM_CREATE. `position` and `size` include the caption; a
/// child's position is in its parent's client area. Null for an unknown class, a child without a
/// parent, a size beyond reason, or when there is no display.
WindowHandle CreateWindowEx(uint32_t extendedStyle, std::string_view className,
                            std::string_view title, uint32_t style, Point position, Size size,
                            WindowHandle parent = {});
/// Sends WM_DESTROY to the window and then to its children, which go with it.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

enum ShowCommand {
  SW_HIDE,
  SW_SHOWNORMAL,      ///< A top-level window also comes to the front and takes the keyboard.
  SW_SHOWNOACTIVATE,  ///< The keyboard stays where it is.
};

bool ShowWindow(WindowHandle window, ShowCommand command);
/// True when the window and all of its ancestors are shown.
bool IsWindowVisible(WindowHandle window);

inline constexpr uint32_t SWP_NOSIZE = 0x0001;
inline constexpr uint32_t SWP_NOMOVE = 0x0002;
inline constexpr uint32_t SWP_NOCOPYBITS = 0x0100;  ///< The whole window is to be painted anew.

/// Moves or resizes a window. Its order among the others and the focus stay as they are.
bool SetWindowPos(WindowHandle window, Point position, Size size, uint32_t flags);

/// The window with its caption, on the screen. Empty when there is no such window.
Rect GetWindowRect(WindowHandle window);
/// From (0, 0) to the client area's size. Empty when there is no such window.
Rect GetClientRect(WindowHandle window);
// Without such a window the point comes back unchanged.
Point ClientToScreen(WindowHandle window, Point point);
Point ScreenToClient(WindowHandle window, Point point);

enum WindowProcedureIndex { GWL_WNDPROC };

bool SetWindowLong(WindowHandle window, WindowProcedureIndex index, WindowProcedure procedure);
/// The extra values, which start as 0 and are wide enough for a pointer.
bool SetWindowLong(WindowHandle window, int32_t index, intptr_t value);
intptr_t GetWindowLong(WindowHandle window, int32_t index);

enum SystemMetric {
  SM_CXSCREEN,
  SM_CYSCREEN,
  SM_CXFULLSCREEN,  ///< The client area of a window that fills the screen.
  SM_CYFULLSCREEN,
  SM_CYCAPTION,
  SM_CXFRAME,  ///< 0: the desktop draws its frames outside a window's rectangle.
  SM_CYFRAME,
};

int32_t GetSystemMetrics(SystemMetric metric);

}  // namespace platform
