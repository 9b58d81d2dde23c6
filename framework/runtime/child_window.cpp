/*
 * Creates the system window as a child of the parent's window, then hands its handle to the base
 * class through Adopt.
 */
#include "framework/runtime/child_window.h"

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "platform/windowing/windows.h"

namespace {

constexpr std::string_view kClassName = "Trellan2ChildWindow";

}  // namespace

TChildWin::TChildWin(TWindow* parent, uint32_t style, std::string_view title, int32_t x, int32_t y,
                     int32_t width, int32_t height) {
  Assert(parent != nullptr);
  RegisterWindowClass(kClassName, platform::CS_HREDRAW | platform::CS_VREDRAW);
  const platform::WindowHandle window = platform::CreateWindowEx(
      platform::WS_EX_TOPMOST, kClassName, title, style | platform::WS_CHILD, {x, y},
      {width, height}, parent->GetHandle());
  // A constructor returns no result, so after a failure the object exists without having adopted a
  // window, and its buffer bounds are not set here.
  if (!window) {
    TError::OutputWindow("TChildWin: Unable to create window");
    return;
  }
  Adopt(window, kTag);
  mBuffer->SetBounds({x, y, width, height});
}
