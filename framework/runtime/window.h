// A window as a pixel buffer: whatever is drawn on it shows in its client area.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/display/common_buffer.h"
#include "platform/handle.h"
#include "platform/windowing/messages.h"

/// When the system refuses the window, the object stays without one and its operations do nothing.
class TWindow : public TCommonBuffer {
 public:
  static constexpr TClassTag kTag = MakeTag("WIND");

  /// A top-level window, hidden until Show.
  TWindow(uint32_t style, std::string_view title, int32_t x, int32_t y, int32_t width,
          int32_t height);
  /// The window's procedure still hears WM_DESTROY from in here.
  ~TWindow() override;

  /// Null without a window.
  platform::WindowHandle GetHandle() const { return mWindow; }
  operator platform::WindowHandle() const { return mWindow; }

  bool Isa(TClassTag tag) const override { return tag == kTag || TCommonBuffer::Isa(tag); }

  /// The window system keeps a window's pixels, so there is no surface to make.
  void CreateSurface(int32_t width, int32_t height) override;

  // With fast graphics, a position on the window's side is first converted to the screen's.
  using TCommonBuffer::DrawTo;
  void DrawTo(TBuffer& dst, TPoint at, const TRect& from, const TDrawMode& mode) override;
  void DrawFrom(TBuffer& src, TPoint at, const TDrawMode& mode) override;
  void DrawFrom(TBuffer& src, TPoint at, const TRect& from, const TDrawMode& mode) override;

  // These two act only on a display that has a palette.
  void SetPalette(TPalette* palette) override;
  virtual void AnimatePalette(TPalette* palette, uint32_t start, uint32_t count);
  virtual void StartPaletteAnimate() {}
  virtual void StopPaletteAnimate() {}

  virtual void SetSize(int32_t width, int32_t height);
  /// On the screen; for a child window, in its parent's client area.
  virtual void SetLoc(int32_t x, int32_t y);

  void Show() const;
  void Hide() const;

  // From the screen's coordinates to the client area's, and back.
  TPoint GlobalToLocal(TPoint point) const;
  TPoint LocalToGlobal(TPoint point) const;

  void SetWindowProc(platform::WindowProcedure procedure) const;
  /// The procedure that a window starts with: the system's default handling.
  static platform::LResult WindowProcedure(platform::WindowHandle window, uint32_t message,
                                           platform::WParam wParam, platform::LParam lParam);

  void SetBufferClass(TClassTag tag) { mBuffer->SetClass(tag); }

 protected:
  /// For a derived class that creates its window itself.
  TWindow() = default;

  /// Windows of the class keep one value of their owner's, for platform::SetWindowLong.
  static void RegisterWindowClass(std::string_view name, uint32_t style);
  /// Makes `window` this object's own, to be destroyed with it.
  void Adopt(platform::WindowHandle window, TClassTag tag);

 private:
  TPoint DrawingPosition(TPoint point) const;
  bool HasPaletteDisplay() const;
  void Place(const TRect& bounds, uint32_t flags);

  platform::WindowHandle mWindow;
};
