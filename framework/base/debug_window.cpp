/*
 * Makes a topmost text window on demand and draws straight into it. No text is stored, so what has
 * been covered or wiped cannot be drawn again. Make has to succeed before AddLine, which uses the
 * handle unchecked, while WriteAt checks for itself. The handle is never cleared; IsWindow tells
 * whether it still stands for a window.
 */
#include "framework/base/debug_window.h"

#include <string>

#include "platform/graphics/drawing.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/windows.h"

namespace {

/// The window is shown without the keyboard, which stays with the program being watched.
platform::DcHandle ShowAndGetDC(platform::WindowHandle window) {
  platform::ShowWindow(window, platform::SW_SHOWNOACTIVATE);
  return platform::GetDC(window);
}

void WipeAndWrite(platform::DcHandle dc, platform::Rect area, std::string_view text) {
  platform::FillRect(dc, area, platform::GetStockObject(platform::WHITE_BRUSH));
  platform::DrawText(dc, text, area, platform::DT_WORDBREAK);
}

}  // namespace

bool TDebugWindow::Make(platform::WindowProcedure procedure) {
  using platform::GetSystemMetrics;
  if (platform::IsWindow(mWindow)) return true;

  platform::RegisterClass({.name = std::string(mClassName),
                           .style = platform::CS_VREDRAW | platform::CS_HREDRAW,
                           .procedure = procedure,
                           .background = platform::GetStockObject(platform::WHITE_BRUSH)});
  const int32_t frame = GetSystemMetrics(platform::SM_CYFRAME);
  const int32_t left =
      mCorner == Corner::kBottomRight ? GetSystemMetrics(platform::SM_CXFULLSCREEN) - mSize.x : 0;
  // SM_CYFULLSCREEN leaves out the caption, which the height below adds. With 1040 rows, a size of
  // 600, a frame of 4 and a caption of 23, the top is 436 and the height 627, which ends at 1063,
  // or 1040 plus the caption.
  const int32_t top = GetSystemMetrics(platform::SM_CYFULLSCREEN) - mSize.y - frame;
  const int32_t height = mSize.y + GetSystemMetrics(platform::SM_CYCAPTION) + frame;
  mWindow = platform::CreateWindowEx(platform::WS_EX_TOPMOST, mClassName, mTitle,
                                     platform::WS_OVERLAPPEDWINDOW, {left, top}, {mSize.x, height});
  return static_cast<bool>(mWindow);
}

void TDebugWindow::SetSize(TPoint size) {
  if (size == mSize) return;
  mSize = size;
  // Nothing is resized in place: the next Make builds the window anew, with its place worked out
  // from the new size.
  platform::DestroyWindow(mWindow);
}

void TDebugWindow::AddLine(std::string_view text) const {
  const platform::DcHandle dc = ShowAndGetDC(mWindow);
  const int32_t lineHeight = platform::GetTextExtent(dc, " ").height;
  platform::ScrollWindow(mWindow, 0, -lineHeight);
  // Scrolling marks the freed band for repainting. Without this, a later paint would erase the
  // line that is about to be written there.
  platform::ValidateRect(mWindow);
  platform::Rect band = platform::GetClientRect(mWindow);
  band.top = band.bottom - lineHeight;
  WipeAndWrite(dc, band, text);
  platform::ReleaseDC(mWindow, dc);
}

void TDebugWindow::WriteAt(TPoint at, std::string_view text) const {
  if (!platform::IsWindow(mWindow)) return;
  const platform::DcHandle dc = ShowAndGetDC(mWindow);
  const platform::Rect client = platform::GetClientRect(mWindow);
  platform::Rect measured = client;
  // DT_CALCRECT measures without drawing. A text 32 high at y 50 then wipes rows 50 to 82 and
  // leaves the rest of the window alone.
  const int32_t height =
      platform::DrawText(dc, text, measured, platform::DT_WORDBREAK | platform::DT_CALCRECT);
  WipeAndWrite(dc, {at.x, at.y, client.right, at.y + height}, text);
  platform::ReleaseDC(mWindow, dc);
}
