// Device contexts to draw on without a host, and their pixels as text that a test can compare.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics/color.h"
#include "platform/graphics/surface.h"
#include "platform/handle.h"
#include "tests/support/sketch.h"

inline constexpr platform::ColorRef kRedRef = platform::RGB(255, 0, 0);
inline constexpr platform::ColorRef kGreenRef = platform::RGB(0, 255, 0);
inline constexpr platform::ColorRef kBlueRef = platform::RGB(0, 0, 255);

Sketch SketchOf(platform::DcHandle dc, const platform::Rect& area);

/// The smallest rectangle around the pixels of `area` that are not black.
platform::Rect InkedArea(platform::DcHandle dc, const platform::Rect& area);

/// Black pixels whose view a test may change, and a record of where they were drawn on.
class TestSurface : public platform::Surface {
 public:
  explicit TestSurface(platform::Size size, int32_t depth = 32);

  View GetView() override { return view; }
  void Drawn(const platform::Rect& area) override { drawn.push_back(area); }
  platform::Size DisplaySize() const override { return view.size; }
  int32_t DisplayBitsPerPixel() const override { return mDepth; }

  View view;
  std::vector<platform::Rect> drawn;

 private:
  std::vector<platform::Pixel> mPixels;
  int32_t mDepth;
};

/// A memory device context with a bitmap of its own.
class TestBitmap {
 public:
  explicit TestBitmap(platform::Size size, int32_t bitsPerPixel = 32);
  explicit TestBitmap(const Sketch& pixels, int32_t bitsPerPixel = 32);
  TestBitmap(const TestBitmap&) = delete;
  ~TestBitmap();

  operator platform::DcHandle() const { return mDc; }
  platform::BitmapHandle Bitmap() const { return mBitmap; }

  Sketch Pixels() const { return SketchOf(mDc, mBounds); }
  platform::Rect Inked() const { return InkedArea(mDc, mBounds); }

 private:
  platform::Rect mBounds;
  platform::DcHandle mDc;
  platform::BitmapHandle mBitmap;
};
