#include "framework/display/buffer.h"

#include <algorithm>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/display/clipping.h"
#include "framework/display/graphic.h"
#include "framework/display/image.h"
#include "framework/display/locked_pixels.h"
#include "framework/display/pixel_format.h"

namespace {

int64_t RowBytesFor(int32_t width) {
  return PaddedRowBytes(int64_t{std::max(width, 0)} * TGraphic::GetBPP());
}

size_t BlockSizeFor(TPoint size) {
  return static_cast<size_t>(RowBytesFor(size.x)) * static_cast<size_t>(std::max(size.y, 0));
}

/// How many whole pixels a row of the block holds, and how many rows begin in it.
TPoint ExtentOf(const TConstPixelArea& area) {
  if (area.pitch <= 0) return {};
  const int64_t rows = (std::ssize(area.block) + area.pitch - 1) / area.pitch;
  return {area.pitch / TGraphic::GetBPP(), static_cast<int32_t>(rows)};
}

/// Calls `access` with the address of the pixel, if the buffer has one there in memory.
template <typename Access>
void WithPixel(TBuffer& buffer, TPoint point, Access access) {
  if (!buffer.HasSurfaceData()) return;
  if (!TRect{0, 0, buffer.GetWidth(), buffer.GetHeight()}.Encloses(point)) return;
  const TLockedPixels pixels(buffer);
  const int64_t bytes = TGraphic::GetBPP();
  const int64_t offset = int64_t{point.y} * buffer.GetRowBytes() + point.x * bytes;
  if (offset >= 0 && offset + bytes <= std::ssize(pixels.Bytes())) access(&pixels.Bytes()[offset]);
}

}  // namespace

void TBuffer::CreateSurface(int32_t width, int32_t height) {
  if (!TryCreateMemorySurface({width, height})) {
    throw ZRAllocFailedException(BlockSizeFor({width, height}));
  }
}

bool TBuffer::TryCreateMemorySurface(TPoint size) {
  auto block = THeapArray<uint8_t>::TryAllocate(BlockSizeFor(size));
  if (!block) return false;
  mBounds = {0, 0, size.x, size.y};
  mRowBytes = static_cast<int32_t>(RowBytesFor(size.x));
  mSurfaceData = std::move(block);
  // A new block is all zeros already.
  if (TColor::sDefault.GetBits() != 0) TBuffer::Clear(TColor::sDefault);
  return true;
}

void TBuffer::DrawTo(TBuffer& dst, TPoint at, const TDrawMode& mode) {
  if (HasSurfaceData() && !dst.HasSurfaceData()) {
    dst.DrawFrom(*this, at, mode);
    TError::OutputWindow("destination does not have data");
  } else {
    TBuffer::DrawTo(dst, at, {0, 0, GetWidth(), GetHeight()}, mode);
  }
}

void TBuffer::DrawTo(TBuffer& dst, TPoint at, const TRect& from, const TDrawMode& mode) {
  if (!HasSurfaceData()) return TError::OutputWindow("we do not have data");
  if (!dst.HasSurfaceData()) {
    dst.DrawFrom(*this, at, from, mode);
    return TError::OutputWindow("destination does not have data");
  }

  const auto areas = ClipDrawing(at, dst.GetSize(), from, GetSize(), mode.GetFlip());
  if (!areas) return;
  const TLockedPixels target(dst);
  const TLockedPixels source(*this);
  if (mode.transparent) {
    TGraphic::TransparentBlt(target.Area(areas->dst), source.Area(areas->src), mode.key,
                             mode.GetFlip());
  } else {
    TGraphic::CopyBits(target.Area(areas->dst), source.Area(areas->src), mode.GetFlip());
  }
}

// Without pixels in memory, neither form asks the source, which would only hand the drawing back.
void TBuffer::DrawFrom(TBuffer& src, TPoint at, const TDrawMode& mode) {
  if (HasSurfaceData()) src.DrawTo(*this, at, mode);
}

void TBuffer::DrawFrom(TBuffer& src, TPoint at, const TRect& from, const TDrawMode& mode) {
  if (HasSurfaceData() && !from.IsEmpty()) src.DrawTo(*this, at, from, mode);
}

void TBuffer::Clear(const TColor& color) {
  if (HasSurfaceData()) TGraphic::FillBlt(TLockedPixels(*this).Area(mBounds), color);
}

template <typename Fetch>
bool TBuffer::Load(TPoint size, Fetch fetch) {
  if (!mSurfaceData && !TryCreateMemorySurface(size)) return false;
  if (!HasSurfaceData()) return true;
  if (size.x > GetWidth() || size.y > GetHeight()) return false;
  return fetch(TLockedPixels(*this).Bytes());
}

bool TBuffer::LoadImage(TImage& image) {
  return Load(image.GetImageSize(),
              [&](std::span<uint8_t> block) { return image.GetImageData(block, GetRowBytes()); });
}

bool TBuffer::LoadImage(TImage& image, const TRect& rect) {
  return Load(image.GetImageSize(), [&](std::span<uint8_t> block) {
    return image.GetImageData(block, GetRowBytes(), rect);
  });
}

void TBuffer::CopyBits(TPoint at, const TConstPixelArea& src, TFlip flip) {
  if (!HasSurfaceData()) return;
  if (const auto areas = ClipDrawing(at, GetSize(), src.rect, ExtentOf(src), flip)) {
    const TLockedPixels target(*this);
    TGraphic::CopyBits(target.Area(areas->dst), {src.block, src.pitch, areas->src}, flip);
  }
}

bool TBuffer::CheckCollision(const TRect& rect, TBuffer& other, const TRect& otherRect,
                             const TColor& key, TFlip flip) {
  if (!HasSurfaceData() || !other.HasSurfaceData()) return false;
  if (rect.GetSize() != otherRect.GetSize()) return false;
  const auto areas = ClipDrawing(rect.GetLocation(), GetSize(), otherRect, other.GetSize(), flip);
  if (!areas) return false;
  const TLockedPixels mine(*this);
  const TLockedPixels theirs(other);
  return TGraphic::CheckCollision(mine.Area(areas->dst), theirs.Area(areas->src), key, flip);
}

TColor TBuffer::GetPixel(int32_t x, int32_t y) {
  TColor color;
  TBuffer::GetPixel(x, y, color);
  return color;
}

void TBuffer::GetPixel(int32_t x, int32_t y, TColor& color) {
  WithPixel(*this, {x, y}, [&](const uint8_t* pixel) { TGraphic::GetColor(pixel, color); });
}

void TBuffer::SetPixel(int32_t x, int32_t y, const TColor& color) {
  WithPixel(*this, {x, y}, [&](uint8_t* pixel) { TGraphic::SetColor(pixel, color); });
}

std::span<uint8_t> TBuffer::GetSurfaceData() {
  return GetState(kLocked) ? mSurfaceData : std::span<uint8_t>();
}
