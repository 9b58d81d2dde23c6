/*
 * Sets TGraphic up for drawing tests and converts between letters, colours and pixels. MakeBuffer
 * paints a sketch by way of ColorOf, and SketchOf reads a buffer back through PixelAt, so both
 * directions meet in 0xRRGGBB values.
 */
#include "tests/support/display_fixture.h"

#include "framework/display/graphic.h"
#include "framework/display/system_buffer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"

DisplayTest::DisplayTest() { TGraphic::SetBitDepth(kBitDepth16); }

// These settings are static and outlive the fixture, so one left changed would reach the next
// test.
DisplayTest::~DisplayTest() {
  TGraphic::SetBitDepth(kBitDepth8);
  TGraphic::SetPalette(nullptr);
  TGraphic::SetResolution(640, 480);
  TGraphic::SetFullScreen(false);
  TGraphic::SetTopMost(false);
  TGraphic::SetFastGraphics(false);
  TGraphic::SetResolutionChange(false);
  TColor::SetDefaultColor(TColor::FromBits(0));
}

uint32_t PixelAt(TBuffer& buffer, int32_t x, int32_t y) {
  if (buffer.HasSurfaceData()) {
    const RGBA color = buffer.GetPixel(x, y);
    return platform::MakePixel(color.red, color.green, color.blue);
  }
  // Without surface data the buffer has to be a TSystemBuffer; the reference cast throws
  // std::bad_cast for another kind.
  const platform::ColorRef color =
      platform::GetPixel(dynamic_cast<TSystemBuffer&>(buffer).GetSurface(), x, y);
  if (color == platform::CLR_INVALID) return color;
  // A ColorRef has red in its lowest byte, so 0x0000FF becomes 0xFF0000.
  return platform::MakePixel(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

TColor ColorOf(char letter) {
  const uint32_t pixel = PixelOf(letter);
  return TColor(pixel >> 16, pixel >> 8 & 0xFF, pixel & 0xFF);
}

std::unique_ptr<TBuffer> MakeBuffer(const Sketch& sketch) {
  auto buffer = std::make_unique<TBuffer>();
  // The first row sets the width, so later rows must be at least as long. An empty sketch throws.
  buffer->CreateSurface(static_cast<int32_t>(sketch.at(0).size()),
                        static_cast<int32_t>(sketch.size()));
  for (int32_t y = 0; y < buffer->GetHeight(); ++y) {
    for (int32_t x = 0; x < buffer->GetWidth(); ++x) buffer->SetPixel(x, y, ColorOf(sketch[y][x]));
  }
  return buffer;
}

Sketch SketchOf(TBuffer& buffer, const TRect& area) {
  Sketch sketch(area.height);
  for (int32_t y = 0; y < area.height; ++y) {
    for (int32_t x = 0; x < area.width; ++x) {
      sketch[y] += LetterOf(PixelAt(buffer, area.left + x, area.top + y));
    }
  }
  return sketch;
}

Sketch SketchOf(TBuffer& buffer) {
  return SketchOf(buffer, {0, 0, buffer.GetWidth(), buffer.GetHeight()});
}
