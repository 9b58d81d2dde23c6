/*
 * Checks how colours are packed, compared and converted at the different bit depths. Depth,
 * palette and default colour are static state of TGraphic and TColor, so a test sets them before
 * the calls that depend on them. Where a test sets no depth, colours are words of 16 bits with
 * five bits for each component.
 */
#include "framework/display/color.h"

#include <array>
#include <vector>

#include "framework/display/graphic.h"
#include "framework/display/palette.h"
#include "tests/support/display_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ColorTest = DisplayTest;

TEST_F(ColorTest, ComponentsArePackedForTheDepth) {
  struct Case {
    TBitDepth depth;
    uint32_t bits;
    RGBA back;
  };
  // At 8 and 16 bits the bytes above the colour are taken from this default; at 24 and 32 bits the
  // top byte is 0.
  TColor::SetDefaultColor(TColor::FromBits(0xAABBCCDD));
  for (const Case& c : {Case{kBitDepth8, 0xAABBCCC8, {200, 200, 200, 0}},
                        Case{kBitDepth16, 0xAABB6420, {0, 9, 201, 255}},
                        Case{kBitDepth24, 0x00C80807, {7, 8, 200, 0}},
                        Case{kBitDepth32, 0x00C80807, {7, 8, 200, 0}}}) {
    TGraphic::SetBitDepth(c.depth);
    // At 8 bits red alone is the index. At 16 bits the components become 25, 1 and 0, packed as
    // 0x6420. On the way back the five bits move up by three and their own low three bits fill the
    // gap: 25 gives 200 + 1 = 201.
    const TColor color(200, 8, 7);
    EXPECT_EQ(color.GetBits(), c.bits) << c.depth;
    EXPECT_EQ(RGBA(color), c.back) << c.depth;
  }
}

TEST_F(ColorTest, OnlyTheBytesOfTheDepthAreCompared) {
  const TColor color = TColor::FromBits(0x04030201);
  EXPECT_TRUE(color == TColor::FromBits(0xFFFF0201));
  EXPECT_TRUE(color != TColor::FromBits(0x04038201));
  TGraphic::SetBitDepth(kBitDepth8);
  EXPECT_TRUE(color == TColor::FromBits(0xFFFFFF01));
  TGraphic::SetBitDepth(kBitDepth24);
  // At 24 bits the fourth byte still counts, and 0x04 differs from 0x00.
  EXPECT_TRUE(color != TColor::FromBits(0x00030201));

  TGraphic::SetBitDepth(kBitDepthNone);
  // Without a depth both operators answer false, so one is not the opposite of the other here.
  EXPECT_FALSE(color == color);
  EXPECT_FALSE(color != TColor());
  EXPECT_EQ(TGraphic::GetBPP(), 3);
}

TEST_F(ColorTest, AnIndexIsAPaletteEntryOrElseAGrey) {
  {
    TPalette palette;
    palette.LoadEntries(std::array{RGBA{.red = 255}}, 100);
    TGraphic::SetPalette(&palette);
    EXPECT_EQ(TColor(100).GetWord(), 0x7C00);
    uint16_t word = 0;
    TGraphic::Convert8To16(100, word);
    EXPECT_EQ(word, 0x7C00);

    TGraphic::SetBitDepth(kBitDepth8);
    EXPECT_EQ(TColor(100).GetIndex(), 100);
    EXPECT_EQ(RGBA(TColor(100)), RGBA{.red = 255});
    TGraphic::SetBitDepth(kBitDepth16);
  }
  // The destroyed palette is no longer consulted, so 100 is a grey again: 100 / 8 = 12 in each
  // component gives 0x318C.
  EXPECT_EQ(TColor(100).GetWord(), 0x318C);
}

TEST_F(ColorTest, APixelMovesOnlyItsOwnBytes) {
  TGraphic::SetBitDepth(kBitDepth24);
  Bytes pixel{9, 9, 9, 9};
  TGraphic::SetColor(pixel.data(), TColor::FromBits(0x04030201));
  EXPECT_EQ(pixel, (Bytes{1, 2, 3, 9}));
  TColor::SetDefaultColor(TColor::FromBits(0xAABBCCDD));
  // Three bytes come from the pixel and the top one, 0xAA, from the default colour.
  EXPECT_EQ(TGraphic::GetColor(pixel.data()).GetBits(), 0xAA030201);
}

TEST_F(ColorTest, RowsAreConvertedInPlace) {
  struct Case {
    void (*convert)(const uint8_t*, uint8_t*, int32_t);
    Bytes from;
    Bytes to;
  };
  const Bytes bits8{100, 255};
  // 0xFC22 has its unused top bit set, which the conversions to 24 and 32 bits ignore: red 31,
  // green 1 and blue 2 become 255, 9 and 18.
  const Bytes bits16{0x22, 0xFC, 0xFF, 0x03};
  const Bytes bits24{16, 8, 255, 255, 250, 7};
  const Bytes bits32{16, 8, 255, 77, 255, 250, 7, 77};
  const std::vector<Case> cases{
      {TGraphic::Convert8To16, bits8, {0x8C, 0x31, 0xFF, 0x7F}},
      {TGraphic::Convert8To24, bits8, {100, 100, 100, 255, 255, 255}},
      {TGraphic::Convert8To32, bits8, {100, 100, 100, 0, 255, 255, 255, 0}},
      {TGraphic::Convert16To8, bits16, {0x22, 0xFF}},
      {TGraphic::Convert16To24, bits16, {18, 9, 255, 255, 255, 0}},
      {TGraphic::Convert16To32, bits16, {18, 9, 255, 255, 255, 255, 0, 255}},
      {TGraphic::Convert24To8, bits24, {255, 7}},
      {TGraphic::Convert24To16, bits24, {0x22, 0x7C, 0xFF, 0x03}},
      {TGraphic::Convert24To32, bits24, {16, 8, 255, 0, 255, 250, 7, 0}},
      {TGraphic::Convert32To8, bits32, {255, 7}},
      {TGraphic::Convert32To16, bits32, {0x22, 0x7C, 0xFF, 0x03}},
      {TGraphic::Convert32To24, bits32, bits24},
  };
  for (const Case& c : cases) {
    Bytes row = c.from;
    row.resize(std::max(c.from.size(), c.to.size()), 0xEE);
    // Source and target are the same memory, so a widening conversion must not overwrite pixels it
    // has yet to read: going from 1 to 4 bytes, the first result covers the second source pixel.
    c.convert(row.data(), row.data(), 2);
    row.resize(c.to.size());
    EXPECT_EQ(row, c.to) << "case " << &c - cases.data();
  }
}

TEST_F(ColorTest, Flip24SwapsBlueAndRed) {
  std::array row{RGB{1, 2, 3}, RGB{4, 5, 6}};
  TGraphic::Flip24(row);
  EXPECT_EQ(row, (std::array{RGB{3, 2, 1}, RGB{6, 5, 4}}));
}

}  // namespace
