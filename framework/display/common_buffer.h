// A surface that hands nearly everything on to a device surface of its own. The stage, the windows
// and the cursors derive from it and override what they do differently.
#pragma once

#include <memory>

#include "framework/display/palette_buffer.h"
#include "framework/display/system_buffer.h"

/// Its flags, states, class tag, mBounds and GetPalette are its own, not the inner buffer's.
class TCommonBuffer : public TSystemBuffer {
 public:
  static constexpr TClassTag kTag = MakeTag("CMBF");

  TCommonBuffer() : TSystemBuffer(kTag) {}

  // Never null. The buffer stays owned by this object and must not be used after it is gone.
  TPaletteBuffer* GetBuffer() const { return mBuffer.get(); }

  // Also answers to the tags of the inner buffer. Such a yes does not make this object a
  // TPaletteBuffer: reach that one through GetBuffer instead of casting.
  bool Isa(TClassTag tag) const override { return tag == kTag || mBuffer->Isa(tag); }

  // The inner buffer makes the surface, and its resulting size is then copied into this object's
  // mBounds. Calling CreateSurface on GetBuffer() directly would skip that copy and leave mBounds
  // with the old size.
  void CreateSurface(int32_t width, int32_t height) override {
    mBuffer->CreateSurface(width, height);
    mBounds.width = mBuffer->GetWidth();
    mBounds.height = mBuffer->GetHeight();
  }

  // The inner buffer becomes the source, so `dst` deals with that one and not with this object. A
  // derived class that must act around a drawing has to override both forms, as neither calls the
  // other here.
  void DrawTo(TBuffer& dst, TPoint at, const TDrawMode& mode) override {
    mBuffer->DrawTo(dst, at, mode);
  }
  void DrawTo(TBuffer& dst, TPoint at, const TRect& from, const TDrawMode& mode) override {
    mBuffer->DrawTo(dst, at, from, mode);
  }
  // Here the inner buffer is the destination, while `src` is passed on as it came.
  void DrawFrom(TBuffer& src, TPoint at, const TDrawMode& mode) override {
    mBuffer->DrawFrom(src, at, mode);
  }
  void DrawFrom(TBuffer& src, TPoint at, const TRect& from, const TDrawMode& mode) override {
    mBuffer->DrawFrom(src, at, from, mode);
  }
  void Clear(const TColor& color) override { mBuffer->Clear(color); }
  // This override would hide the other LoadImage overloads of the base class, hence the
  // using-declaration after it.
  bool LoadImage(TImage& image) override { return mBuffer->LoadImage(image); }
  using TSystemBuffer::LoadImage;

  bool CheckCollision(const TRect& rect, TBuffer& other, const TRect& otherRect, const TColor& key,
                      TFlip flip) override {
    return mBuffer->CheckCollision(rect, other, otherRect, key, flip);
  }
  TColor GetPixel(int32_t x, int32_t y) override { return mBuffer->GetPixel(x, y); }
  void GetPixel(int32_t x, int32_t y, TColor& color) override { mBuffer->GetPixel(x, y, color); }
  void SetPixel(int32_t x, int32_t y, const TColor& color) override {
    mBuffer->SetPixel(x, y, color);
  }

  TPoint GetSize() const override { return mBuffer->GetSize(); }
  int32_t GetWidth() const override { return mBuffer->GetWidth(); }
  int32_t GetHeight() const override { return mBuffer->GetHeight(); }
  TRect GetBounds() const override { return mBuffer->GetBounds(); }

  // Locks taken here and through GetBuffer() fall on the same inner buffer.
  void Lock() override { mBuffer->Lock(); }
  void Unlock() override { mBuffer->Unlock(); }
  bool HasSurfaceData() const override { return mBuffer->HasSurfaceData(); }
  std::span<uint8_t> GetSurfaceData() override { return mBuffer->GetSurfaceData(); }
  void SetSurfaceData(THeapArray<uint8_t> data) override {
    // The array arrives by value and is moved on, so its memory ends up with the inner buffer.
    mBuffer->SetSurfaceData(std::move(data));
  }
  int32_t GetRowBytes() const override { return mBuffer->GetRowBytes(); }
  void SetRowBytes(int32_t rowBytes) override { mBuffer->SetRowBytes(rowBytes); }

  void SetPalette(TPalette* palette) override { mBuffer->SetPalette(palette); }
  void Init(TWindow* window) override { mBuffer->Init(window); }
  void Cleanup() override { mBuffer->Cleanup(); }
  platform::DcHandle GetSurface() const override { return mBuffer->GetSurface(); }
  void SetSurface(platform::DcHandle surface) override { mBuffer->SetSurface(surface); }

 protected:
  // Created before the constructor body of this class or of a derived one runs, and const, so the
  // forwarding methods need no null check. It also keeps the class from being copied or moved.
  const std::unique_ptr<TPaletteBuffer> mBuffer = std::make_unique<TPaletteBuffer>();
};
