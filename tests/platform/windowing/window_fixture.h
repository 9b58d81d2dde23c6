// Windows whose procedure records what it is sent.
#pragma once

#include <functional>
#include <vector>

#include "platform/graphics/drawing.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/windows.h"
#include "tests/support/host_fixture.h"

namespace platform {

// An omitted wParam is compared as 0, not ignored.
struct Received {
  WindowHandle window;
  uint32_t message = 0;
  WParam wParam = 0;

  bool operator==(const Received&) const = default;
  // Found by GoogleTest for failure messages. The stream is set back to decimal so that later
  // numbers print normally.
  friend void PrintTo(const Received& each, std::ostream* out) {
    *out << "window " << each.window.id << " 0x" << std::hex << each.message << " 0x" << each.wParam
         << std::dec;
  }
};

class WindowingTest : public HostTest {
 protected:
  WindowingTest() {
    // Set before a window can exist, since the procedure is static and reaches the fixture only
    // through this pointer.
    sCurrent = this;
    RegisterClass({.name = "Plain", .procedure = Procedure, .windowExtraLongs = 1});
  }

  /// Shown and painted, with nothing on record.
  WindowHandle Open(const Rect& place, WindowHandle parent = {}, uint32_t extendedStyle = 0) {
    const WindowHandle window =
        CreateWindowEx(extendedStyle, "Plain", "", parent ? WS_CHILD : WS_POPUP,
                       {place.left, place.top}, {place.Width(), place.Height()}, parent);
    ShowWindow(window, SW_SHOWNORMAL);
    // Drops the messages of creation and showing, but also handles and drops whatever was waiting
    // for earlier windows, so open windows before queuing anything a test expects.
    Pump();
    return window;
  }

  /// What the windows have received since the last call, without the mouse's moves.
  std::vector<Received> Pump() {
    PumpMessages();
    return std::exchange(mReceived, {});
  }

  static void Fill(WindowHandle window, const Rect& area, Pixel color) {
    const DcHandle dc = GetDC(window);
    const BrushHandle brush = CreateSolidBrush(ToColorRef(color));
    FillRect(dc, area, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
  }

  /// Runs before the default handling.
  std::function<void(const Received&)> onMessage;

 private:
  static LResult Procedure(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    // Recorded before the default handling, which may send more: closing destroys the window, so
    // WM_CLOSE stands ahead of WM_DESTROY. Mouse moves are left out here but still reach
    // onMessage.
    if (message != WM_MOUSEMOVE) sCurrent->mReceived.push_back({window, message, wParam});
    if (sCurrent->onMessage) sCurrent->onMessage({window, message, wParam});
    return DefWindowProc(window, message, wParam, lParam);
  }

  static inline WindowingTest* sCurrent = nullptr;
  std::vector<Received> mReceived;
};

}  // namespace platform
