/*
 * Realizes a logical palette of 256 reserved green entries on displays of 8 and 16 bits, and reads
 * back what reaches the system palette or the pixels. A test calls UseDisplay first, since the
 * fixture makes the palette but no device context. The system palette outlives a context, so the
 * destructor resets it for the next test.
 */
#include "platform/graphics/palette.h"

#include <array>

#include <gmock/gmock.h>

#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"
#include "tests/support/test_bitmap.h"

namespace platform {
namespace {

constexpr PaletteEntry kAnimated{0, 255, 0, PC_RESERVED};
constexpr PaletteEntry kFixed{255, 0, 0, 0};

class LogicalPaletteTest : public testing::Test {
 protected:
  ~LogicalPaletteTest() override {
    DeleteDC(dc);
    DeleteObject(palette);
    ResetSystemPalette();
  }

  void UseDisplay(int32_t depth) {
    dc = CreateSurfaceDC(std::make_shared<TestSurface>(Size{2, 1}, depth));
    EXPECT_EQ(SelectPalette(dc, palette), GetStockObject(DEFAULT_PALETTE));
  }

  DcHandle dc;
  PaletteHandle palette = CreatePalette(std::vector(256, kAnimated));
};

TEST_F(LogicalPaletteTest, RealizingSparesTheStaticEntries) {
  UseDisplay(8);
  EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 256);
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 20);
  // The 20 static colours are spared, which leaves 256 - 20 = 236; without them two entries still
  // stay reserved, hence 254 below.
  EXPECT_EQ(RealizePalette(dc), 236U);
  EXPECT_NE(GetSystemPaletteEntries(dc)[9], kAnimated);

  EXPECT_EQ(SetSystemPaletteUse(dc, SYSPAL_NOSTATIC), SYSPAL_STATIC);
  EXPECT_EQ(RealizePalette(dc), 254U);
  EXPECT_EQ(GetSystemPaletteEntries(dc)[9], kAnimated);

  SetSystemPaletteUse(dc, SYSPAL_STATIC);
  // The static colours are back at once, without another call to RealizePalette.
  EXPECT_NE(GetSystemPaletteEntries(dc)[9], kAnimated);
}

TEST_F(LogicalPaletteTest, OnlyReservedEntriesAnimate) {
  UseDisplay(8);
  // Only one entry is left from 255 on, so the second colour is dropped and the count is 1.
  EXPECT_EQ(SetPaletteEntries(palette, 255, std::array{kFixed, kFixed}), 1U);
  SetPaletteEntries(palette, 100, std::array{kFixed});
  RealizePalette(dc);

  constexpr PaletteEntry kBlue{0, 0, 255, PC_RESERVED};
  EXPECT_TRUE(AnimatePalette(palette, 100, std::array{kBlue, kBlue}));
  EXPECT_EQ(GetSystemPaletteEntries(dc)[100], kFixed);
  // The new colour shows without realizing the palette again.
  EXPECT_EQ(GetSystemPaletteEntries(dc)[101], kBlue);
}

TEST_F(LogicalPaletteTest, ADeepDisplayHasNoSystemPaletteButResolvesIndices) {
  UseDisplay(16);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 65536);
  EXPECT_EQ(SetSystemPaletteUse(dc, SYSPAL_NOSTATIC), SYSPAL_ERROR);
  EXPECT_EQ(RealizePalette(dc), 0U);

  const BrushHandle brush = CreateSolidBrush(PALETTEINDEX(7));
  FillRect(dc, {0, 0, 1, 1}, brush);
  DeleteObject(brush);
  EXPECT_THAT(SketchOf(dc, {0, 0, 2, 1}), testing::ElementsAre("G."));
}

}  // namespace
}  // namespace platform
