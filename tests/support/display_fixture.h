// The fixture for tests that draw, and ways to put pixels into buffers and to look at them.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/display/buffer.h"
#include "tests/support/host_fixture.h"
#include "tests/support/sketch.h"

/// Starts at 16 bits, and puts all of TGraphic's settings back afterwards.
class DisplayTest : public HostTest {
 protected:
  DisplayTest();
  ~DisplayTest() override;
};

/// 0xRRGGBB, from a buffer in memory or on a device.
uint32_t PixelAt(TBuffer& buffer, int32_t x, int32_t y);

/// For depths above 8 bits.
TColor ColorOf(char letter);
std::unique_ptr<TBuffer> MakeBuffer(const Sketch& sketch);
Sketch SketchOf(TBuffer& buffer, const TRect& area);
Sketch SketchOf(TBuffer& buffer);
