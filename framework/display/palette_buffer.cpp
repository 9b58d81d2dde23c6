/*
 * Moves pixels between device bitmaps and memory buffers. The public drawing methods choose a
 * route by where the pixels of both sides live: two memory buffers go to TBuffer, and other pairs
 * are clipped and handed to DrawToDevice, DrawToMemory or DrawFromMemory. A memory source is first
 * turned into a temporary device surface, so transparent drawing onto a device ends in
 * DrawThroughMask either way. A surface has to be created before drawing, as without a context
 * these routes draw nothing.
 */
#include "framework/display/palette_buffer.h"

#include <limits>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/display/clipping.h"
#include "framework/display/graphic.h"
#include "framework/display/image.h"
#include "framework/display/locked_pixels.h"
#include "framework/display/palette.h"
#include "framework/display/screen_dc.h"
#include "framework/display/transparent_color.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"

namespace {

using platform::DcHandle;

/// A device clips to its own pixels, which for a window are not what its bounds say.
constexpr TPoint kUnbounded{std::numeric_limits<int32_t>::max(),
                            std::numeric_limits<int32_t>::max()};

// The default argument is evaluated at the call, so a failed assertion reports the calling method
// and not this helper.
void AssertDeviceDepth(std::source_location where = std::source_location::current()) {
  Assert(TGraphic::GetBitDepth() != kBitDepth8, where);
}

bool IsDevice(const TBuffer& buffer) { return buffer.Isa(TPaletteBuffer::kTag); }

// The cast is unchecked, so call this only for a buffer that IsDevice has accepted.
DcHandle SurfaceOf(const TBuffer& device) {
  return static_cast<const TSystemBuffer&>(device).GetSurface();
}

TRect AllOf(const TBuffer& buffer) { return {0, 0, buffer.GetWidth(), buffer.GetHeight()}; }

// Mirroring is asked for with a negative extent: a 32-pixel-wide area flipped in x is passed with
// width -32, while `at` stays the same.
bool Blit(DcHandle dst, TPoint at, DcHandle src, const TRect& from, platform::RasterOp op,
          TFlip flip = {}) {
  return platform::BitBlt(dst, at.x, at.y, flip.x ? -from.width : from.width,
                          flip.y ? -from.height : from.height, src, from.left, from.top, op);
}

/// Describes the block of a memory buffer of this size, which has its top row first.
platform::BitmapInfoHeader HeaderFor(TPoint size) {
  // A negative height marks a DIB whose top row comes first, so a 64 by 48 buffer gives -48. Two
  // bytes per pixel become a bit count of 16.
  return {.biWidth = size.x,
          .biHeight = -size.y,
          .biBitCount = static_cast<uint16_t>(TGraphic::GetBPP() * 8)};
}

/// A new bitmap with the pixels of `from`.
platform::BitmapHandle CopyToBitmap(DcHandle src, const TRect& from) {
  const auto bitmap = platform::CreateCompatibleBitmap(src, from.width, from.height);
  const DcHandle dc = platform::CreateCompatibleDC(src);
  const platform::BitmapHandle previous = platform::SelectObject(dc, bitmap);
  Blit(dc, {}, src, from, platform::SRCCOPY);
  // The bitmap must leave the context before it is returned, because GetDIBits requires one that
  // is not selected and a selected bitmap cannot be deleted. The caller owns the result.
  platform::SelectObject(dc, previous);
  platform::DeleteDC(dc);
  return bitmap;
}

void ReportMissingPixels() { TError::OutputWindow("We Can't get the Surface"); }

/// Gives a temporary memory buffer its pixels. A drawing that cannot have them is dropped.
bool CreateScratch(TBuffer& scratch, TPoint size) {
  if (scratch.TryCreateMemorySurface(size)) return true;
  ReportMissingPixels();
  return false;
}

}  // namespace

TPaletteBuffer::~TPaletteBuffer() {
  // Only a context made by AdoptBitmap is freed here; one that reached mSurface by another way is
  // left alone.
  if (!mOwnSurface) return;
  // Selecting the old bitmap back returns the buffer's own, which can be deleted only once it is
  // out of the context.
  platform::DeleteObject(platform::SelectObject(mOwnSurface, mOldBitmap));
  platform::DeleteDC(mOwnSurface);
}

void TPaletteBuffer::CreateSurface(int32_t width, int32_t height) {
  mBounds = {0, 0, width, height};
  if (mSurface) return;
  AssertDeviceDepth();
  const int64_t spare = int64_t{width} * TGraphic::GetBPP() % 4;
  // The bitmap may be up to 3 pixels wider than asked for, while mBounds keeps the requested
  // width.
  const auto bitmapWidth = static_cast<int32_t>(width + (spare != 0 ? 4 - spare : 0));
  AdoptBitmap(platform::CreateCompatibleBitmap(TScreenDC(), bitmapWidth, height));
}

void TPaletteBuffer::CreateSurfaceM(int32_t width, int32_t height) {
  mBounds = {0, 0, width, height};
  if (mSurface) return;
  AssertDeviceDepth();
  AdoptBitmap(platform::CreateBitmap(width, height, 1, 1));
}

/// The platform's bitmaps start black, so there is nothing to fill.
void TPaletteBuffer::AdoptBitmap(platform::BitmapHandle bitmap) {
  mSurface = mOwnSurface = platform::CreateCompatibleDC(TScreenDC());
  mOldBitmap = platform::SelectObject(mSurface, bitmap);
  // Without surface data the buffer counts as a device surface, which is what sends later drawings
  // down the device routes instead of to TBuffer.
  SetSurfaceData({});
  SetHasSurfaceData(false);
  SetRowBytes(0);
}

void TPaletteBuffer::DrawTo(TBuffer& dst, TPoint at, const TDrawMode& mode) {
  TDrawMode used = mode;
  // Transparency survives here only when the target is a memory buffer or both sides have pixels
  // in memory. The form with a source rectangle honours the mode as given.
  if (IsDevice(dst) && !(HasSurfaceData() && dst.HasSurfaceData())) used.transparent = false;
  DrawTo(dst, at, AllOf(*this), used);
}

void TPaletteBuffer::DrawTo(TBuffer& dst, TPoint at, const TRect& from, const TDrawMode& mode) {
  Assert(dst.Isa(TBuffer::kTag) || IsDevice(dst));
  if (HasSurfaceData() && dst.HasSurfaceData()) return TBuffer::DrawTo(dst, at, from, mode);

  // A device target gets no limit here, so only the source's size trims the area and the device
  // cuts off the rest.
  const TPoint dstSize = IsDevice(dst) ? kUnbounded : dst.GetSize();
  const auto areas = ClipDrawing(at, dstSize, from, GetSize(), mode.GetFlip());
  if (!areas || !mSurface) return;
  if (IsDevice(dst)) {
    DrawToDevice(SurfaceOf(dst), areas->dst.GetLocation(), areas->src, mode);
  } else {
    DrawToMemory(dst, areas->dst.GetLocation(), areas->src, mode);
  }
}

void TPaletteBuffer::DrawToDevice(DcHandle dst, TPoint at, const TRect& from,
                                  const TDrawMode& mode) {
  if (!dst) return;
  AssertDeviceDepth();
  if (mode.transparent) {
    DrawThroughMask(dst, at, from, mode.GetFlip());
  } else if (!Blit(dst, at, mSurface, from, platform::SRCCOPY, mode.GetFlip())) {
    TError::OutputWindow("BitBlt is Messed up");
  }
}

void TPaletteBuffer::DrawThroughMask(DcHandle dst, TPoint at, const TRect& from, TFlip flip) {
  // The mask is white where the source is black.
  TPaletteBuffer mask;
  mask.CreateSurfaceM(from.width, from.height);
  // A blit from colour to one bit per pixel turns pixels equal to the source context's background
  // colour white and the others black. With black as background, the mask marks the black pixels.
  // The former colour is restored because mSurface outlives this call.
  const platform::ColorRef background = platform::SetBkColor(mSurface, platform::kBlack);
  // The mask is made unmirrored. The flip is applied to both later blits, so mask and picture stay
  // aligned.
  if (!Blit(mask.mSurface, {}, mSurface, from, platform::SRCCOPY)) {
    TError::OutputWindow("WIN16 Mask Create Failure");
  }
  platform::SetBkColor(mSurface, background);

  // It cuts a black hole for the source's other pixels, which are then added to it.
  platform::SetBkColor(dst, platform::kWhite);
  // Going from one bit to colour, white mask bits take the background colour and black ones the
  // text colour. For a red source pixel over green, the mask is black, AND gives black and OR
  // gives red. For a black source pixel the mask is white, so AND keeps the green and OR with
  // black leaves it.
  platform::SetTextColor(dst, platform::kBlack);
  if (!Blit(dst, at, mask.mSurface, AllOf(mask), platform::SRCAND, flip)) {
    TError::OutputWindow("WIN16 Mask SRCAND Failure");
  }
  if (!Blit(dst, at, mSurface, from, platform::SRCPAINT, flip)) {
    TError::OutputWindow("WIN16 Mask SRCPAINT Failure");
  }
}

void TPaletteBuffer::DrawToMemory(TBuffer& dst, TPoint at, const TRect& from,
                                  const TDrawMode& mode) {
  AssertDeviceDepth();
  // The scratch buffer takes the source area's pixels, and its own DrawTo then applies the key
  // colour and the mirroring, which GetDIBits cannot do.
  TBuffer pixels;
  if (!dst.HasSurfaceData() || !CreateScratch(pixels, from.GetSize())) return;
  const platform::BitmapHandle bitmap = CopyToBitmap(mSurface, from);
  platform::BitmapInfoHeader header = HeaderFor(from.GetSize());
  // The lock is a temporary that ends with this statement, so the scratch buffer is unlocked again
  // before it is drawn.
  const int32_t rows = platform::GetDIBits(mSurface, bitmap, TLockedPixels(pixels).Bytes(), header);
  platform::DeleteObject(bitmap);
  if (rows > 0) pixels.DrawTo(dst, at, mode);
}

void TPaletteBuffer::DrawFrom(TBuffer& src, TPoint at, const TDrawMode& mode) {
  // Calls the form without a rectangle on purpose, since that one copies every pixel between
  // device surfaces. Passing AllOf(src) instead would let a transparent mode through to the mask.
  if (IsDevice(src)) return src.DrawTo(*this, at, mode);
  DrawFrom(src, at, AllOf(src), mode);
}

void TPaletteBuffer::DrawFrom(TBuffer& src, TPoint at, const TRect& from, const TDrawMode& mode) {
  if (from.IsEmpty()) return;
  Assert(src.Isa(TBuffer::kTag) || IsDevice(src));
  if (IsDevice(src) || HasSurfaceData()) return src.DrawTo(*this, at, from, mode);
  // The source is locked just for this test, as its bytes are reached through a lock.
  if (TLockedPixels(src).Bytes().empty()) return ReportMissingPixels();

  const auto areas = ClipDrawing(at, kUnbounded, from, src.GetSize(), mode.GetFlip());
  if (areas && mSurface) DrawFromMemory(src, areas->dst.GetLocation(), areas->src, mode);
}

void TPaletteBuffer::DrawFromMemory(TBuffer& src, TPoint at, const TRect& from,
                                    const TDrawMode& mode) {
  // Starting as a copy of the destination, this changes nothing there should the transfer fail.
  TPaletteBuffer device;
  device.CreateSurface(from.width, from.height);
  if (!Blit(device.mSurface, {}, mSurface, {at.x, at.y, from.width, from.height},
            platform::SRCCOPY)) {
    TError::OutputWindow("WIN16 copy from surface to temp Failure");
  }

  // Here the picture is mirrored, and its key colour becomes the black that the mask leaves out.
  TBuffer pixels;
  if (!CreateScratch(pixels, from.GetSize())) return;
  src.DrawTo(pixels, {}, from, mode);

  // Both rectangles are the same, so the stretch call transfers the pixels without scaling them.
  const platform::Rect all{0, 0, from.width, from.height};
  const int32_t rows = platform::StretchDIBits(
      device.mSurface, all, all, TLockedPixels(pixels).Bytes(), HeaderFor(from.GetSize()));
  if (rows == 0) TError::OutputWindow("Couldn't be Stretched %d", rows);
  // Only the transparency is passed on. The mirroring is already in the pixels, and a second flip
  // would undo it.
  device.DrawToDevice(mSurface, at, AllOf(device), {.transparent = mode.transparent});
}

void TPaletteBuffer::Clear(const TColor& color) {
  if (HasSurfaceData()) return TBuffer::Clear(color);
  // The conversion gives access to the separate channels, which the platform's colour is built
  // from.
  const RGBA parts = color;
  const auto brush = platform::CreateSolidBrush(platform::RGB(parts.red, parts.green, parts.blue));
  platform::FillRect(
      mSurface, platform::Rect::At({mBounds.left, mBounds.top}, {mBounds.width, mBounds.height}),
      brush);
  platform::DeleteObject(brush);
}

bool TPaletteBuffer::LoadImage(TImage& image) {
  // The heap has its say first, so that no bitmap is made for a picture too large to be read.
  const TPoint size = image.GetImageSize();
  TBuffer pixels;
  if (!pixels.TryCreateMemorySurface(size)) return false;
  // From here on a failure leaves its mark: if the picture cannot be read, the surface or its new
  // bounds remain.
  CreateSurface(size.x, size.y);
  if (HasSurfaceData()) return TBuffer::LoadImage(image);
  if (!pixels.LoadImage(image)) return false;
  // Pixels in the key colour are left out, so they show the black of a new bitmap, or the earlier
  // contents if the surface already existed.
  DrawFrom(pixels, {}, {.transparent = true, .key = GetStageTransparentColor()});
  return true;
}

void TPaletteBuffer::SetPalette(TPalette* palette) {
  if (palette == nullptr) {
    return TError::OutputWindow("TPaletteBuffer::SetPalette():  tried to set 0 palette");
  }
  // The palette is remembered even while there is no context to select it into.
  mPalette = palette;
  if (!mSurface) return;
  AssertDeviceDepth();
  // The palette converts to its platform handle here, which is null until something has been
  // loaded into it.
  platform::SelectPalette(mSurface, *palette);
}

// The copy is selected into no context, so it can go straight to BitmapToDIB.
platform::BitmapHandle TPaletteBuffer::CreateBitmap() const {
  return mSurface ? CopyToBitmap(mSurface, AllOf(*this)) : platform::BitmapHandle{};
}
