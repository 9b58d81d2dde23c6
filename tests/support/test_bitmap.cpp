/*
 * Provides pixels to draw on in memory and reads them back through GetPixel, as letters or as a
 * bounding rectangle. TestBitmap owns a device context and the bitmap selected into it, and it can
 * be filled from the same kind of sketch that SketchOf returns.
 */
#include "tests/support/test_bitmap.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"

using namespace platform;

Sketch SketchOf(DcHandle dc, const Rect& area) {
  Sketch sketch;
  for (int32_t y = area.top; y < area.bottom; ++y) {
    std::string& row = sketch.emplace_back();
    for (int32_t x = area.left; x < area.right; ++x) {
      // Turning a pixel into a colour swaps red and blue, and so does the way back.
      const ColorRef color = GetPixel(dc, x, y);
      row += color == CLR_INVALID ? '?' : LetterOf(ToColorRef(color));
    }
  }
  return sketch;
}

Rect InkedArea(DcHandle dc, const Rect& area) {
  Rect inked;
  for (int32_t y = area.top; y < area.bottom; ++y) {
    for (int32_t x = area.left; x < area.right; ++x) {
      // A pixel that GetPixel cannot read differs from black too, and so counts as inked.
      if (GetPixel(dc, x, y) != kBlack) inked = inked.Union(Rect::At({x, y}, {1, 1}));
    }
  }
  return inked;
}

TestSurface::TestSurface(Size size, int32_t depth)
    : mPixels(static_cast<size_t>(size.width) * size.height), mDepth(depth) {
  // The view points into mPixels, which must therefore keep its size.
  view = {mPixels.data(), size, size.width, {}, {Rect::At({}, size)}};
}

TestBitmap::TestBitmap(Size size, int32_t bitsPerPixel)
    : mBounds(Rect::At({}, size)), mBitmap(CreateBitmap(size.width, size.height, 1, bitsPerPixel)) {
  // This surface serves only to give CreateCompatibleDC a context to start from.
  const DcHandle display = CreateSurfaceDC(std::make_shared<TestSurface>(Size{1, 1}));
  mDc = CreateCompatibleDC(display);
  DeleteDC(display);
  SelectObject(mDc, mBitmap);
}

// The first row sets the width, so there must be one, and no row may be shorter.
TestBitmap::TestBitmap(const Sketch& pixels, int32_t bitsPerPixel)
    : TestBitmap(Size{static_cast<int32_t>(pixels[0].size()), static_cast<int32_t>(pixels.size())},
                 bitsPerPixel) {
  for (int32_t y = 0; y < mBounds.bottom; ++y) {
    for (int32_t x = 0; x < mBounds.right; ++x) {
      // PixelOf throws for '?'. The delegated constructor has finished by then, so the destructor
      // still runs.
      const BrushHandle brush = CreateSolidBrush(ToColorRef(PixelOf(pixels[y][x])));
      FillRect(mDc, Rect::At({x, y}, {1, 1}), brush);
      DeleteObject(brush);
    }
  }
}

TestBitmap::~TestBitmap() {
  // The context goes first, since by GDI's rules a bitmap is not to be deleted while selected.
  DeleteDC(mDc);
  DeleteObject(mBitmap);
}
