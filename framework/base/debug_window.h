// One of the two topmost text windows that TError writes in. It is made when it is first needed,
// and again whenever it has been closed.
#pragma once

#include <string_view>

#include "framework/base/geometry.h"
#include "platform/handle.h"
#include "platform/windowing/messages.h"

class TDebugWindow {
 public:
  enum class Corner { kBottomLeft, kBottomRight };

  constexpr TDebugWindow(std::string_view className, std::string_view title, Corner corner,
                         TPoint size)
      : mClassName(className), mTitle(title), mCorner(corner), mSize(size) {}

  /// Makes the window, hidden, unless it exists. False when it cannot be made.
  bool Make(platform::WindowProcedure procedure);
  /// The client area's. A different size destroys the window.
  void SetSize(TPoint size);

  // Both show the window.
  /// Scrolls up by a line and writes in the freed band as much of the text as fits.
  void AddLine(std::string_view text) const;
  /// Wipes the rows that the wrapped text needs, from `at` to the right edge, and writes it there.
  void WriteAt(TPoint at, std::string_view text) const;

 private:
  std::string_view mClassName;
  std::string_view mTitle;
  Corner mCorner;
  TPoint mSize;
  platform::WindowHandle mWindow;
};
