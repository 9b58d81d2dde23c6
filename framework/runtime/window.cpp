/*
 * Wraps one system window as a drawing buffer. Its surface is the window's device context, fetched
 * in the constructor and given back in the destructor, so drawing goes straight to the window.
 * Positions pass through DrawingPosition before the buffer sees them. Moves and resizes go through
 * Place, which keeps the buffer's bounds in step with the window. Messages get default handling
 * until SetWindowProc installs another procedure.
 */
#include "framework/runtime/window.h"

#include <algorithm>
#include <string>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/display/graphic.h"
#include "framework/display/palette.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/palette.h"
#include "platform/windowing/input.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/windows.h"

namespace {

constexpr std::string_view kClassName = "Trellan2Window";

}  // namespace

TWindow::TWindow(uint32_t style, std::string_view title, int32_t x, int32_t y, int32_t width,
                 int32_t height) {
  mBuffer->SetBounds({x, y, width, height});
  RegisterWindowClass(kClassName,
                      platform::CS_SAVEBITS | platform::CS_HREDRAW | platform::CS_VREDRAW);
  const platform::WindowHandle window =
      platform::CreateWindowEx(TGraphic::GetTopMost() ? platform::WS_EX_TOPMOST : 0, kClassName,
                               title, style, {x, y}, {width, height});
  // On failure the object still exists, but with an empty mWindow. Place and the destructor test
  // for that and do nothing.
  if (!window) {
    TError::OutputWindow("TWindow: Unable to create window");
    return;
  }
  Adopt(window, kTag);
  mBuffer->SetSurface(platform::GetDC(window));
  // Lets palettes take over nearly all the system's fixed colours on a palette display; black and
  // white stay reserved.
  platform::SetSystemPaletteUse(mBuffer->GetSurface(), platform::SYSPAL_NOSTATIC);
}

TWindow::~TWindow() {
  if (!mWindow) return;
  platform::ReleaseDC(mWindow, mBuffer->GetSurface());
  // The buffer must drop the released context before the window goes, because code run by the
  // destruction could otherwise still draw to it.
  mBuffer->SetSurface({});
  // The window's procedure hears of it at once, and the stage's tells the application, whose
  // Notify may do anything.
  KeepFailure([this] { platform::DestroyWindow(mWindow); });
}

void TWindow::RegisterWindowClass(std::string_view name, uint32_t style) {
  // Refused for every window but the first of its class, which does no harm.
  platform::RegisterClass({.name = std::string(name),
                           .style = style,
                           .procedure = WindowProcedure,
                           .windowExtraLongs = 1});
}

void TWindow::Adopt(platform::WindowHandle window, TClassTag tag) {
  mWindow = window;
  TCommonBuffer::SetClass(tag);
  SetBufferClass(tag);
  mBuffer->SetHasSurfaceData(false);
}

// Both sizes are ignored: the surface is the device context taken in the constructor, so there are
// no pixels to allocate.
void TWindow::CreateSurface(int32_t /*width*/, int32_t /*height*/) {
  mBuffer->SetHasSurfaceData(false);
}

void TWindow::DrawTo(TBuffer& dst, TPoint at, const TRect& from, const TDrawMode& mode) {
  // Only the corner is converted, as the size is the same in either coordinate system.
  const TPoint corner = DrawingPosition(from.GetLocation());
  mBuffer->DrawTo(dst, at, {corner.x, corner.y, from.width, from.height}, mode);
}

void TWindow::DrawFrom(TBuffer& src, TPoint at, const TDrawMode& mode) {
  mBuffer->DrawFrom(src, DrawingPosition(at), mode);
}

void TWindow::DrawFrom(TBuffer& src, TPoint at, const TRect& from, const TDrawMode& mode) {
  mBuffer->DrawFrom(src, DrawingPosition(at), from, mode);
}

// With fast graphics the buffer is addressed in screen coordinates. If the client area starts at
// (100, 50), point (10, 20) becomes (110, 70); otherwise it stays as it is.
TPoint TWindow::DrawingPosition(TPoint point) const {
  return TGraphic::GetFastGraphics() ? LocalToGlobal(point) : point;
}

bool TWindow::HasPaletteDisplay() const {
  return (platform::GetDeviceCaps(GetSurface(), platform::RASTERCAPS) & platform::RC_PALETTE) != 0;
}

void TWindow::SetPalette(TPalette* palette) {
  if (palette == nullptr || !HasPaletteDisplay()) return;
  // The system favours the palette of the window in front, so the focus is taken before the
  // palette is realized. The palette stays selected afterwards, unlike in AnimatePalette.
  platform::SetFocus(mWindow);
  platform::SelectPalette(GetSurface(), palette->GetHandle());
  platform::RealizePalette(GetSurface());
}

void TWindow::AnimatePalette(TPalette* palette, uint32_t start, uint32_t count) {
  // The test of start also protects the unsigned subtraction below, which would wrap round for a
  // start beyond the end.
  if (palette == nullptr || !HasPaletteDisplay() || start >= kPaletteSize) return;
  const auto entries =
      palette->GetPalEntries().subspan(start, std::min<uint32_t>(count, kPaletteSize - start));

  platform::SetFocus(mWindow);
  const platform::PaletteHandle previous =
      platform::SelectPalette(GetSurface(), palette->GetHandle());
  platform::AnimatePalette(palette->GetHandle(), start, entries);
  platform::RealizePalette(GetSurface());
  // Puts back the palette that was selected before, so the animation leaves the context's
  // selection unchanged.
  platform::SelectPalette(GetSurface(), previous);
}

void TWindow::SetSize(int32_t width, int32_t height) {
  const TRect old = GetBounds();
  // The old corner is passed along although the system is told not to move the window, because
  // Place stores the whole rectangle as the buffer's bounds.
  Place({old.left, old.top, width, height}, platform::SWP_NOMOVE);
}

void TWindow::SetLoc(int32_t x, int32_t y) {
  const TRect old = GetBounds();
  Place({x, y, old.width, old.height}, platform::SWP_NOSIZE);
}

void TWindow::Place(const TRect& bounds, uint32_t flags) {
  if (!mWindow) return;
  // The old client pixels are discarded rather than carried over, so the client area has to be
  // painted again after a change.
  platform::SetWindowPos(mWindow, {bounds.left, bounds.top}, {bounds.width, bounds.height},
                         flags | platform::SWP_NOCOPYBITS);
  mBuffer->SetBounds(bounds);
}

void TWindow::Show() const { platform::ShowWindow(mWindow, platform::SW_SHOWNORMAL); }

void TWindow::Hide() const { platform::ShowWindow(mWindow, platform::SW_HIDE); }

TPoint TWindow::GlobalToLocal(TPoint point) const {
  const auto [x, y] = platform::ScreenToClient(mWindow, {point.x, point.y});
  return {x, y};
}

TPoint TWindow::LocalToGlobal(TPoint point) const {
  const auto [x, y] = platform::ClientToScreen(mWindow, {point.x, point.y});
  return {x, y};
}

// Replaces the procedure for this window alone. Other windows of the class keep the one it was
// registered with.
void TWindow::SetWindowProc(platform::WindowProcedure procedure) const {
  platform::SetWindowLong(mWindow, platform::GWL_WNDPROC, procedure);
}

// The procedure each window of the class starts with. It leaves all messages to the system, so
// none reaches the program's own handler before SetWindowProc.
platform::LResult TWindow::WindowProcedure(platform::WindowHandle window, uint32_t message,
                                           platform::WParam wParam, platform::LParam lParam) {
  return platform::DefWindowProc(window, message, wParam, lParam);
}
