// A window inside another: where a movie plays, or where the sound output sends its messages.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/runtime/window.h"

/// It has no device context of its own. The system destroys it with its parent's window, which
/// this object may safely outlive.
class TChildWin : public TWindow {
 public:
  static constexpr TClassTag kTag = MakeTag("CHWN");

  /// Hidden until Show. A null parent fails an assertion.
  TChildWin(TWindow* parent, uint32_t style, std::string_view title, int32_t x, int32_t y,
            int32_t width, int32_t height);

  bool Isa(TClassTag tag) const override { return tag == kTag || TWindow::Isa(tag); }
};
