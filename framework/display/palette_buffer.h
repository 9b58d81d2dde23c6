// The surface whose pixels live in a device bitmap: the inside of the stage, the windows and the
// cursors, and the base of the canvas.
//
// A transparent drawing onto it goes through a mask in which black is transparent. So it leaves
// out the source's black pixels as well as those of the key colour, and from another device surface
// only the black ones. At 8 bits, every device operation fails an assertion.
#pragma once

#include <cstdint>

#include "framework/display/system_buffer.h"
#include "platform/handle.h"

class TPaletteBuffer : public TSystemBuffer {
 public:
  static constexpr TClassTag kTag = MakeTag("PBFR");

  TPaletteBuffer() : TSystemBuffer(kTag) {}
  ~TPaletteBuffer() override;

  bool Isa(TClassTag tag) const override { return tag == kTag || TBuffer::Isa(tag); }

  /// A black surface. Once there is a device context, only the bounds change.
  void CreateSurface(int32_t width, int32_t height) override;
  /// A black mask of one bit per pixel, for a buffer that has no surface yet.
  virtual void CreateSurfaceM(int32_t width, int32_t height);
  /// For a window, which keeps its position and size here.
  void SetBounds(const TRect& bounds) { mBounds = bounds; }

  /// Onto another device surface this form copies every pixel, even when told to be transparent.
  void DrawTo(TBuffer& dst, TPoint at, const TDrawMode& mode) override;
  void DrawTo(TBuffer& dst, TPoint at, const TRect& from, const TDrawMode& mode) override;
  void DrawFrom(TBuffer& src, TPoint at, const TDrawMode& mode) override;
  void DrawFrom(TBuffer& src, TPoint at, const TRect& from, const TDrawMode& mode) override;
  void Clear(const TColor& color) override;

  /// The pixels in the stage's transparent colour stay black.
  bool LoadImage(TImage& image) override;
  using TSystemBuffer::LoadImage;

  void SetPalette(TPalette* palette) override;
  void Init(TWindow* /*window*/) override {}
  void Cleanup() override {}

  /// A new bitmap with a copy of the pixels, which the caller deletes. Null without a surface.
  platform::BitmapHandle CreateBitmap() const;

 private:
  void AdoptBitmap(platform::BitmapHandle bitmap);
  void DrawToDevice(platform::DcHandle dst, TPoint at, const TRect& from, const TDrawMode& mode);
  void DrawThroughMask(platform::DcHandle dst, TPoint at, const TRect& from, TFlip flip);
  void DrawToMemory(TBuffer& dst, TPoint at, const TRect& from, const TDrawMode& mode);
  void DrawFromMemory(TBuffer& src, TPoint at, const TRect& from, const TDrawMode& mode);

  /// The context that this buffer made, and what it held before the buffer's own bitmap.
  platform::DcHandle mOwnSurface;
  platform::BitmapHandle mOldBitmap;
};
