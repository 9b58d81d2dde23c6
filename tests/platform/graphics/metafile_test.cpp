/*
 * Builds small metafiles record by record, plays them into tiny bitmaps and compares the pixels
 * with what each record should draw. Most tests start from RedOnBlue, which fills object places 0
 * and 1, so the next object created is selected as 2. Every playback goes through Play, whose one
 * bool covers both the parsing of the bits and the drawing of the records. Words stand in file
 * order, with y before x except in lists of points.
 */
#include "platform/graphics/metafile.h"

#include <gmock/gmock.h>

#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"
#include "tests/support/metafile_builder.h"
#include "tests/support/test_bitmap.h"

namespace platform {
namespace {

using testing::ElementsAre;

// A colour is two words: red and green, then blue.
const std::vector<int32_t> kRedPen{PS_SOLID, 0, 0, 0x00FF, 0};
const std::vector<int32_t> kNoPen{PS_NULL, 0, 0, 0, 0};
const std::vector<int32_t> kBlueBrush{0, 0, 0xFF, 0};
const std::vector<int32_t> kGreenBrush{0, 0xFF00, 0, 0};

bool Play(const TestBitmap& bitmap, std::span<const uint8_t> bits, Size viewport) {
  const std::optional<MetaFile> metafile = SetMetaFileBits(bits);
  return metafile && PlayMetaFile(bitmap, *metafile, viewport);
}

MetaFileBuilder RedOnBlue() {
  MetaFileBuilder builder;
  builder.Add(kMetaCreatePen, kRedPen).Add(kMetaCreateBrush, kBlueBrush);
  return builder.Add(kMetaSelectObject, {0}).Add(kMetaSelectObject, {1});
}

TEST(MetaFileTest, PlaysEachShape) {
  // A rectangle's words run bottom, right, top, left, so {3, 5, 0, 1} covers columns 1 to 4 of
  // rows 0 to 2. Lines leave out their last point: from x 2 to x 4, only columns 2 and 3 turn red.
  const std::pair<MetaFileBuilder, Sketch> cases[] = {
      {RedOnBlue().Add(kMetaRectangle, {3, 5, 0, 1}), {".RRRR", ".RBBR", ".RRRR"}},
      {RedOnBlue().Add(kMetaEllipse, {3, 5, 0, 0}), {".RRR.", "RBBBR", ".RRR."}},
      {RedOnBlue().Add(kMetaMoveTo, {1, 2}).Add(kMetaLineTo, {1, 4}), {".....", "..RR.", "....."}},
      {RedOnBlue().Add(kMetaPolyline, {3, 0, 0, 3, 0, 3, 2}), {"RRRR.", "...R.", "....."}},
      {RedOnBlue().Add(kMetaPolygon, {4, 0, 0, 3, 0, 3, 2, 0, 2}), {"RRRR.", "RBBR.", "RRRR."}},
      {RedOnBlue().Add(kMetaEscape, {1, 2, 3}), {".....", ".....", "....."}},
  };
  for (const auto& [builder, expected] : cases) {
    const TestBitmap bitmap(Size{5, 3});
    EXPECT_TRUE(Play(bitmap, builder.Bits(), {5, 3}));
    EXPECT_EQ(bitmap.Pixels(), expected);
  }
}

TEST(MetaFileTest, NestedPolygonsFollowTheFillMode) {
  for (const auto& [mode, middle] : {std::pair{ALTERNATE, "B..B"}, std::pair{WINDING, "BBBB"}}) {
    MetaFileBuilder builder = RedOnBlue();
    builder.Add(kMetaCreatePen, kNoPen).Add(kMetaSelectObject, {2});
    builder.Add(kMetaSetPolyFillMode, {mode});
    // Both polygons run the same way round, the second inside the first. There the winding number
    // is 2, which WINDING fills, while ALTERNATE counts an even number of crossings and leaves
    // columns 1 and 2 empty.
    builder.Add(kMetaPolyPolygon, {2, 4, 4, 0, 0, 4, 0, 4, 3, 0, 3, 1, 1, 3, 1, 3, 2, 1, 2});
    const TestBitmap bitmap(Size{4, 3});
    EXPECT_TRUE(Play(bitmap, builder.Bits(), {4, 3}));
    EXPECT_THAT(bitmap.Pixels(), ElementsAre("BBBB", middle, "BBBB"));
  }
}

TEST(MetaFileTest, TheWindowIsFittedToTheViewportPensIncluded) {
  MetaFileBuilder builder;
  // 400 x 200 units from (-100, 1000), with y pointing up.
  builder.Add(kMetaSetWindowOrg, {1000, -100}).Add(kMetaSetWindowExt, {-200, 400});
  builder.Add(kMetaCreatePen, {PS_SOLID, 30, 0, 0x00FF, 0}).Add(kMetaSelectObject, {0});
  builder.Add(kMetaRectangle, {850, 200, 950, 0});
  const TestBitmap bitmap(Size{50, 30});
  EXPECT_TRUE(Play(bitmap, builder.Bits(), {40, 20}));
  // Ten units make a pixel, so the left edge lies at (0 + 100) / 10 = 10 and the top at (1000 -
  // 950) / 10 = 5. The pen's 30 units become 3 pixels, which adds one on each side.
  EXPECT_EQ(bitmap.Inked(), (Rect{9, 4, 31, 16}));
}

TEST(MetaFileTest, ObjectsTakeTheLowestFreePlaceAndUnplayedOnesCount) {
  MetaFileBuilder builder;
  // The palette must take place 1, or the brush would not be found at place 2 below.
  builder.Add(kMetaCreatePen, kNoPen).Add(kMetaCreatePalette).Add(kMetaCreateBrush, kBlueBrush);
  builder.Add(kMetaSelectObject, {0}).Add(kMetaDeleteObject, {0}).Add(kMetaSelectObject, {2});
  builder.Add(kMetaRectangle, {1, 1, 0, 0});
  // The deletion has freed place 0, so the green brush lands there and not in place 3.
  builder.Add(kMetaCreateBrush, kGreenBrush).Add(kMetaSelectObject, {0});
  builder.Add(kMetaRectangle, {1, 2, 0, 1});
  const TestBitmap bitmap(Size{2, 1});
  EXPECT_TRUE(Play(bitmap, builder.Bits(), {2, 1}));
  EXPECT_THAT(bitmap.Pixels(), ElementsAre("BG"));
}

TEST(MetaFileTest, TextIsAlignedInItsFontAndTheContextKeepsItsOwnState) {
  const TestBitmap bitmap(Size{80, 60});
  const FontHandle font = CreateFontIndirect({.height = -20, .weight = FW_BOLD});
  const FontHandle system = SelectObject(bitmap, font);
  const Size size = GetTextExtent(bitmap, "Hi!");
  const int32_t ascent = GetTextMetrics(bitmap).ascent;
  DeleteObject(SelectObject(bitmap, system));

  // Text is packed two characters to a word, the first in the low byte. The point (40, 30) is in
  // turn the box's top left, the middle of its baseline and its bottom right.
  const struct {
    int32_t alignment;
    uint16_t function;
    std::vector<int32_t> words;
    Point corner;
  } cases[] = {
      {0, kMetaTextOut, {3, 'H' | 'i' << 8, '!', 30, 40}, {40, 30}},
      {6 | 24, kMetaTextOut, {3, 'H' | 'i' << 8, '!', 30, 40}, {40 - size.width / 2, 30 - ascent}},
      {2 | 8,
       kMetaExtTextOut,
       {30, 40, 3, 0, 'H' | 'i' << 8, '!'},
       {40 - size.width, 30 - size.height}},
  };
  for (const auto& c : cases) {
    MetaFileBuilder builder = RedOnBlue();
    builder.Add(kMetaCreateFont, {-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0}).Add(kMetaSelectObject, {2});
    builder.Add(kMetaSetTextColor, {0x00FF, 0}).Add(kMetaSetBkColor, {0, 0xFF});
    builder.Add(kMetaSetTextAlign, {c.alignment}).Add(c.function, c.words);
    FillRect(bitmap, {0, 0, 80, 60}, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(Play(bitmap, builder.Bits(), {80, 60}));
    // The blue background fills the whole text box, so the inked area is that box and not just the
    // glyphs.
    EXPECT_EQ(bitmap.Inked(), Rect::At(c.corner, size));
    EXPECT_THAT(bitmap.Pixels(), Contains(testing::HasSubstr("BR")));
  }
  EXPECT_EQ(GetTextColor(bitmap), kBlack);
  EXPECT_EQ(SelectObject(bitmap, system), system);
  EXPECT_EQ(SelectObject(bitmap, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
}

TEST(MetaFileTest, ADamagedRecordFailsAndTheRestIsPlayed) {
  const std::pair<uint16_t, std::vector<int32_t>> damaged[] = {
      {kMetaSelectObject, {2}},       {kMetaDeleteObject, {0xFFFF}},
      {kMetaSelectObject, {}},        {kMetaSetWindowExt, {0, 10}},
      {kMetaRectangle, {9, 9, 0}},    {kMetaPolygon, {0xFFFF, 0, 0, 9, 9}},
      {kMetaTextOut, {0xFFFF, 0, 0}}, {kMetaPolyPolygon, {2, 0xFFFF, 0xFFFF, 0, 0}},
      {kMetaCreateFont, {1}},         {kMetaExtTextOut, {0, 0, 9, 2, 0, 0, 9, 9}},
  };
  for (const auto& [function, words] : damaged) {
    SCOPED_TRACE(function);
    const TestBitmap bitmap(Size{3, 1});
    // The line starts at the origin and leaves out its end, so one red pixel shows that the pen
    // and the position outlived the damaged record.
    const auto bits = RedOnBlue().Add(function, words).Add(kMetaLineTo, {0, 1}).Bits();
    EXPECT_FALSE(Play(bitmap, bits, {3, 1}));
    EXPECT_THAT(bitmap.Pixels(), ElementsAre("R.."));
  }
}

TEST(MetaFileTest, ACutFileOrAnImpossibleRecordSizeEndsThePlaying) {
  const TestBitmap bitmap(Size{3, 1});
  const std::vector<uint8_t> bits = RedOnBlue().Bits();
  for (size_t length = 0; length < bits.size(); ++length) {
    EXPECT_FALSE(Play(bitmap, std::span(bits).first(length), {3, 1})) << length;
  }
  // The four bytes after the header are the first record's size: zero would never lead on to a
  // next record, and all ones points far past the end.
  for (const uint8_t fill : {0x00, 0xFF}) {
    std::vector<uint8_t> changed = bits;
    std::fill_n(changed.begin() + kMetaHeaderSize, 4, fill);
    EXPECT_FALSE(Play(bitmap, changed, {3, 1}));
  }
}

}  // namespace
}  // namespace platform
