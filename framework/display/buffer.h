// The pixel surface: the interface of everything that can be drawn on, and its implementation in
// a block of memory. Pictures keep their pixels in one.
//
//   stage.DrawFrom(picture, {10, 20}, {.transparent = true, .key = green});   // all of it
//   stage.DrawFrom(picture, {10, 20}, {0, 0, 32, 32}, {});                    // a part, opaque
//
// Whatever lies outside a buffer is clipped away.
#pragma once

#include <cstdint>
#include <span>

#include "framework/base/base.h"
#include "framework/base/geometry.h"
#include "framework/base/heap_array.h"
#include "framework/display/color.h"
#include "framework/display/pixel_area.h"

class TImage;

class TBuffer : public TBase {
 public:
  static constexpr TClassTag kTag = MakeTag("BFFR");

  TBuffer() = default;
  TBuffer(const TBuffer&) = delete;
  TBuffer& operator=(const TBuffer&) = delete;

  virtual bool Isa(TClassTag tag) const { return tag == kTag; }

  /// Replaces the pixels with TColor::sDefault. Throws ZRAllocFailedException when refused.
  virtual void CreateSurface(int32_t width, int32_t height);

  // a.DrawTo(b, ...) and b.DrawFrom(a, ...) are the same drawing. `at` is a position in the
  // destination; `from` is an area of the source, all of it when left out.
  virtual void DrawTo(TBuffer& dst, TPoint at, const TDrawMode& mode);
  virtual void DrawTo(TBuffer& dst, TPoint at, const TRect& from, const TDrawMode& mode);
  virtual void DrawFrom(TBuffer& src, TPoint at, const TDrawMode& mode);
  virtual void DrawFrom(TBuffer& src, TPoint at, const TRect& from, const TDrawMode& mode);

  virtual void Clear(const TColor& color);

  /// Makes a surface of the image's size unless there is one. False when the image cannot deliver,
  /// is larger than the surface, or finds no memory.
  virtual bool LoadImage(TImage& image);
  virtual bool LoadImage(TImage& image, const TRect& rect);

  // The next five see only pixels that are in memory. On a device surface, or outside the buffer,
  // they change nothing, find no collision and answer TColor::sDefault.
  virtual void CopyBits(TPoint at, const TConstPixelArea& src, TFlip flip);
  /// True when at some position neither area holds `key`. This buffer's is the mirrored one.
  virtual bool CheckCollision(const TRect& rect, TBuffer& other, const TRect& otherRect,
                              const TColor& key, TFlip flip);
  virtual TColor GetPixel(int32_t x, int32_t y);
  virtual void GetPixel(int32_t x, int32_t y, TColor& color);
  virtual void SetPixel(int32_t x, int32_t y, const TColor& color);

  virtual TPoint GetSize() const { return mBounds.GetSize(); }
  virtual int32_t GetWidth() const { return mBounds.width; }
  virtual int32_t GetHeight() const { return mBounds.height; }
  virtual TRect GetBounds() const { return mBounds; }

  /// Locks are not counted, and every operation that touches the pixels ends with an Unlock.
  virtual void Lock() { SetState(kLocked); }
  virtual void Unlock() { ClearState(kLocked); }

  /// Whether the pixels live in memory, as opposed to a device.
  virtual bool HasSurfaceData() const { return mHasSurfaceData; }
  virtual void SetHasSurfaceData(bool has) { mHasSurfaceData = has; }
  /// Top row first. Empty unless the buffer is locked.
  virtual std::span<uint8_t> GetSurfaceData();
  virtual void SetSurfaceData(THeapArray<uint8_t> data) { mSurfaceData = std::move(data); }
  /// The distance between rows, a multiple of 4.
  virtual int32_t GetRowBytes() const { return mRowBytes; }
  virtual void SetRowBytes(int32_t rowBytes) { mRowBytes = rowBytes; }

  virtual TClassTag GetClass() const { return mClass; }
  virtual void SetClass(TClassTag tag) { mClass = tag; }

  /// CreateSurface in memory for a caller that can do without: false, and no change, when refused.
  bool TryCreateMemorySurface(TPoint size);

 protected:
  explicit TBuffer(TClassTag tag) : mClass(tag) {}

  TRect mBounds;

 private:
  template <typename Fetch>
  bool Load(TPoint size, Fetch fetch);

  TClassTag mClass = kTag;
  THeapArray<uint8_t> mSurfaceData;
  bool mHasSurfaceData = true;
  int32_t mRowBytes = 0;
};
