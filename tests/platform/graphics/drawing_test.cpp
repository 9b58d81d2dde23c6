/*
 * Draws lines, shapes, regions and text on small bitmaps and compares single pixels with sketches,
 * where a dot is black, the colour of an untouched bitmap. Tests select a pen, brush or font into
 * the bitmap's device context, and the drawing calls take it from there, together with the
 * background mode and colours. Where exact pixels depend on the font, measured sizes and the
 * bounding box of all ink take their place.
 */
#include "platform/graphics/drawing.h"

#include <array>
#include <limits>

#include <gmock/gmock.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/region.h"
#include "tests/support/test_bitmap.h"

namespace platform {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::MatchesRegex;

/// Selects a new pen, brush or font, which then lives as long as it stays selected.
void Use(DcHandle dc, auto tool) {
  // A failed assertion leaves only this function, and the calling test goes on with the tool
  // selected before.
  ASSERT_TRUE(SelectObject(dc, tool));
  DeleteObject(tool);
}

TEST(LineTest, AThinLineLeavesOutItsEndInEveryDirection) {
  // The start pixel is drawn and the end pixel is not, so a line of no length draws nothing and
  // joined lines do not paint a corner twice. The last case runs along x + y = 3 with its ends far
  // outside; products of its 60000 pixel extents exceed 32 bits.
  const struct {
    Point from, to;
    Sketch expected;
  } cases[] = {
      {{0, 1}, {3, 1}, {"....", "RRR.", "...."}},
      {{3, 1}, {0, 1}, {"....", ".RRR", "...."}},
      {{1, 2}, {1, 0}, {"....", ".R..", ".R.."}},
      {{0, 0}, {4, 3}, {"R...", ".R..", "..RR"}},
      {{1, 1}, {1, 1}, {"....", "....", "...."}},
      {{30000, -29997}, {-30000, 30003}, {"...R", "..R.", ".R.."}},
  };
  for (const auto& c : cases) {
    const TestBitmap bitmap(Size{4, 3});
    Use(bitmap, CreatePen(PS_SOLID, 0, kRedRef));
    MoveTo(bitmap, c.from.x, c.from.y);
    LineTo(bitmap, c.to.x, c.to.y);
    EXPECT_EQ(bitmap.Pixels(), c.expected);
  }
}

TEST(LineTest, GapsTakeTheBackgroundUnlessItIsTransparent) {
  const TestBitmap bitmap(Size{26, 2});
  Use(bitmap, CreatePen(PS_DASH, 1, kRedRef));
  // The pattern is 18 pixels on and 6 off. It carries on through the corner at x = 10; starting
  // afresh there would keep column 18 red.
  Polyline(bitmap, std::array<Point, 3>{{{0, 0}, {10, 0}, {26, 0}}});
  SetBkMode(bitmap, TRANSPARENT);
  Polyline(bitmap, std::array<Point, 2>{{{0, 1}, {26, 1}}});
  EXPECT_THAT(bitmap.Pixels(),
              ElementsAre("RRRRRRRRRRRRRRRRRRWWWWWWRR", "RRRRRRRRRRRRRRRRRR......RR"));
}

TEST(LineTest, AWidePenIsSolidAndAsWideAsItSays) {
  for (const int32_t width : {2, 3, 6}) {
    const TestBitmap bitmap(Size{40, 20});
    // The dash style applies only to thin pens, so these widths give an unbroken line.
    Use(bitmap, CreatePen(PS_DASH, width, kRedRef));
    Polyline(bitmap, std::array<Point, 2>{{{5, 10}, {35, 10}}});
    const Rect inked = bitmap.Inked();
    // Halving rounds down: a pen of width 3 at y = 10 covers rows 9 to 11, and one of width 2
    // covers rows 9 and 10.
    EXPECT_EQ(inked.top, 10 - width / 2);
    EXPECT_EQ(inked.Height(), width);
    EXPECT_THAT(SketchOf(bitmap, {5, inked.top, 35, inked.bottom}), Each(std::string(30, 'R')));
  }
}

TEST(ShapeTest, ARectangleCoversExactlyItsBox) {
  const TestBitmap bitmap(Size{11, 4});
  Use(bitmap, CreateSolidBrush(kBlueRef));
  Use(bitmap, CreatePen(PS_SOLID, 1, kRedRef));
  // Corners may come in any order, so this is the box from (0, 1) to (4, 4), with right and bottom
  // left out. A box one pixel wide is all outline, and one of no width draws nothing.
  Rectangle(bitmap, {4, 4, 0, 1});
  Rectangle(bitmap, {8, 0, 9, 1});
  Rectangle(bitmap, {10, 1, 11, 4});
  Rectangle(bitmap, {9, 2, 9, 4});
  SelectObject(bitmap, GetStockObject(NULL_PEN));
  // Without a pen the brush fills the whole box, including the edge that an outline would have
  // covered.
  Rectangle(bitmap, {5, -5, 7, 3});
  EXPECT_THAT(bitmap.Pixels(),
              ElementsAre(".....BB.R..", "RRRR.BB...R", "RBBR.BB...R", "RRRR......R"));
}

TEST(ShapeTest, AnEllipseFillsItsBoxAndItsOutlineEnclosesTheFill) {
  for (const Size size : {Size{21, 12}, Size{8, 30}, Size{3, 3}, Size{1, 9}, Size{1, 1}}) {
    const TestBitmap bitmap(Size{24, 34});
    Use(bitmap, CreatePen(PS_SOLID, 1, kRedRef));
    const Rect box = Rect::At({1, 2}, size);
    Ellipse(bitmap, box);
    EXPECT_EQ(bitmap.Inked(), box);
    // Read from left to right, a row may have black, must have red, and may have white only
    // between red parts, so no fill shows outside the outline.
    EXPECT_THAT(SketchOf(bitmap, box), Each(MatchesRegex(R"(\.*R+(W+R+)?\.*)")));
    // Narrower ellipses have no room for an untouched corner and a filled inside.
    if (size.width > 3) {
      EXPECT_EQ(GetPixel(bitmap, box.left, box.top), kBlack);
      EXPECT_EQ(GetPixel(bitmap, box.left + 4, box.top + 6), kWhite);
    }
  }
}

TEST(ShapeTest, HatchesRunTheirWayFromTheOrigin) {
  const std::pair<HatchStyle, Sketch> cases[] = {
      {HS_HORIZONTAL, {"WWWW", "WWWW", "RRRR", "WWWW"}},
      {HS_VERTICAL, {"WWRW", "WWRW", "WWRW", "WWRW"}},
      {HS_FDIAGONAL, {"RWWW", "WRWW", "WWRW", "WWWR"}},
      {HS_BDIAGONAL, {"WWWR", "WWRW", "WRWW", "RWWW"}},
      {HS_CROSS, {"WWRW", "WWRW", "RRRR", "WWRW"}},
      {HS_DIAGCROSS, {"RWWR", "WRRW", "WRRW", "RWWR"}},
  };
  for (const auto& [style, expected] : cases) {
    const TestBitmap bitmap(Size{16, 16});
    Use(bitmap, CreateHatchBrush(style, kRedRef));
    // The corner at (3, 5) must not shift the pattern, which is anchored at the device origin. The
    // lines cross at (12, 12), which is (2, 2) in the sketch taken from (10, 10).
    Rectangle(bitmap, {3, 5, 16, 16});
    EXPECT_EQ(SketchOf(bitmap, {10, 10, 14, 14}), expected);
  }

  const TestBitmap bitmap(Size{16, 16});
  Use(bitmap, CreateHatchBrush(HS_CROSS, kRedRef));
  SetBkMode(bitmap, TRANSPARENT);
  Ellipse(bitmap, {0, 0, 16, 16});
  EXPECT_THAT(SketchOf(bitmap, {3, 3, 6, 6}), ElementsAre(".R.", "RRR", ".R."));
  // Column 4 carries a hatch line, but this pixel lies outside the curve, so the hatch is cut off
  // by the shape.
  EXPECT_EQ(GetPixel(bitmap, 4, 0), kBlack);
}

// One bit per pixel has no room for the in-between shades of a smoothed edge, so every pixel must
// fall on one side.
TEST(ShapeTest, ShapesOnAMaskAreBlackOrWhite) {
  const TestBitmap mask(Size{5, 5}, 1);
  SelectObject(mask, GetStockObject(NULL_PEN));
  Ellipse(mask, {0, 0, 5, 5});
  SelectObject(mask, GetStockObject(BLACK_BRUSH));
  Ellipse(mask, {2, 2, 3, 3});
  EXPECT_THAT(mask.Pixels(), ElementsAre(".WWW.", "WWWWW", "WW.WW", "WWWWW", ".WWW."));
}

TEST(ShapeTest, ExtremeCoordinatesAreClipped) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  for (const auto draw : {Rectangle, Ellipse}) {
    const TestBitmap bitmap(Size{2, 1});
    // The box is wider than a signed 32 bit number can hold. Half of this pen's width reaches from
    // the edge at kMin only to about -2^30, so the two visible pixels show nothing but the white
    // fill.
    Use(bitmap, CreatePen(PS_SOLID, kMax, kRedRef));
    EXPECT_TRUE(draw(bitmap, {kMin, kMin, kMax, kMax}));
    EXPECT_TRUE(TextOut(bitmap, kMax, kMin, "far"));
    EXPECT_THAT(bitmap.Pixels(), ElementsAre("WW"));
  }
}

TEST(PolygonRegionTest, PaintingAndHitTestsAgreeInBothFillModes) {
  // Two outlines running the same way round, one inside the other. ALTERNATE leaves the inner one
  // as a hole, since it is enclosed twice, while WINDING fills it. The count of 0 between them is
  // an allowed empty polygon.
  const std::array<Point, 8> nested{
      {{0, 0}, {6, 0}, {6, 4}, {0, 4}, {1, 1}, {5, 1}, {5, 3}, {3, 3}}};
  const std::pair<FillMode, Sketch> cases[] = {
      {ALTERNATE, {"WWWWWW.", "W....W.", "WW...W.", "WWWWWW.", "......."}},
      {WINDING, {"WWWWWW.", "WWWWWW.", "WWWWWW.", "WWWWWW.", "......."}},
  };
  for (const auto& [mode, expected] : cases) {
    const TestBitmap bitmap(Size{7, 5});
    const RegionHandle region = CreatePolyPolygonRgn(nested, std::array{4, 0, 4}, mode);
    EXPECT_TRUE(PaintRgn(bitmap, region));
    EXPECT_EQ(bitmap.Pixels(), expected);
    for (int32_t y = 0; y < 5; ++y) {
      // Hit tests must give the same answer as painting for each pixel, including the slanted edge
      // and the empty last row and column.
      for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(PtInRegion(region, x, y), expected[y][x] == 'W');
    }
    DeleteObject(region);
    EXPECT_FALSE(PaintRgn(bitmap, region));
  }
  // The counts must match the 8 points: 4 + 5 asks for too many. The pair -1 and 9 does add up to
  // 8, but a negative count is refused by itself.
  EXPECT_FALSE(CreatePolyPolygonRgn(nested, std::array{4, 5}, ALTERNATE));
  EXPECT_FALSE(CreatePolyPolygonRgn(nested, std::array{-1, 9}, ALTERNATE));
}

class DrawTextTest : public testing::Test {
 protected:
  DrawTextTest() {
    // A negative height gives the size of the characters, whereas a positive one gives the height
    // of the whole cell.
    Use(bitmap, CreateFontIndirect({.height = -16, .faceName = "Arial"}));
    SetTextColor(bitmap, kRedRef);
  }

  TestBitmap bitmap{Size{120, 60}};
};

TEST_F(DrawTextTest, TextLiesInItsMeasuredCellAsAligned) {
  const Size size = GetTextExtent(bitmap, "Hi\x80");
  const std::pair<uint32_t, Point> cases[] = {
      {DT_LEFT, {10, 5}},
      {DT_CENTER | DT_VCENTER, {10 + (100 - size.width) / 2, 5 + (50 - size.height) / 2}},
  };
  for (const auto& [format, corner] : cases) {
    // Wipes the previous round, whose ink would otherwise count towards the bounding box.
    FillRect(bitmap, {0, 0, 120, 60}, GetStockObject(BLACK_BRUSH));
    Rect box{10, 5, 110, 55};
    EXPECT_EQ(DrawText(bitmap, "Hi\x80", box, format | DT_SINGLELINE), size.height);
    // The default background mode paints the whole cell white behind the letters, so the ink ends
    // exactly where the measured cell does.
    EXPECT_EQ(bitmap.Inked(), Rect::At(corner, size));
    EXPECT_THAT(SketchOf(bitmap, bitmap.Inked()),
                AllOf(Each(MatchesRegex("[WR]+")), Contains(testing::HasSubstr("R"))));
  }
}

TEST_F(DrawTextTest, BreaksBetweenWordsAndAtLineEnds) {
  const Size two = GetTextExtent(bitmap, "one two");
  // DT_CALCRECT sets the box to the size of the text and draws nothing. Dividing by the height of
  // one line turns the result into a line count.
  const auto measure = [&](std::string_view text, int32_t width) {
    Rect box{0, 0, width, 0};
    DrawText(bitmap, text, box, DT_WORDBREAK | DT_CALCRECT);
    return Size{box.Width(), box.Height() / two.height};
  };
  // The spaces at the break belong to neither line, so the width stays that of "one two". One
  // pixel less forces a break, while a single word that is too long stays whole and widens the
  // box.
  EXPECT_EQ(measure("one two   one two", two.width), (Size{two.width, 2}));
  EXPECT_EQ(measure("one two", two.width - 1).height, 2);
  EXPECT_EQ(measure("unbreakable", 5), (Size{GetTextExtent(bitmap, "unbreakable").width, 1}));
  // CR LF and LF CR each count as one break, and the break at the end adds no line: a, b, an empty
  // line and c.
  EXPECT_EQ(measure("a\r\nb\n\nc\n\r", 100).height, 4);
  EXPECT_TRUE(bitmap.Inked().IsEmpty());

  Rect box{3, 3, 20, 30};
  DrawText(bitmap, "clipped to the box", box, DT_WORDBREAK);
  // The text needs more room than the box offers, so ink that fills the box exactly means that it
  // was clipped there.
  EXPECT_EQ(bitmap.Inked(), box);
}

TEST_F(DrawTextTest, FontsDifferInSizeAndWeight) {
  const int32_t regular = GetTextExtent(bitmap, "Installing").width;
  Use(bitmap, CreateFontIndirect({.height = -16, .weight = FW_BOLD, .faceName = "Arial"}));
  EXPECT_GT(GetTextExtent(bitmap, "Installing").width, regular);

  // An unknown face name, even with a byte that is not valid UTF-8, still yields a font of the
  // requested cell height.
  Use(bitmap, CreateFontIndirect({.height = 40, .faceName = "No such face \xFF"}));
  EXPECT_NEAR(GetTextMetrics(bitmap).height, 40, 1);

  // Too large to be drawn from cached pictures. A capital is about 0.69 of the character size.
  Use(bitmap, CreateFontIndirect({.height = -100}));
  SetBkMode(bitmap, TRANSPARENT);
  // Puts the baseline at y = 79, so a capital about 69 pixels tall starts near row 10. The
  // transparent mode matters, since a painted cell would start higher up.
  TextOut(bitmap, 0, 10 - GetTextMetrics(bitmap).ascent + 69, "H");
  EXPECT_NEAR(bitmap.Inked().top, 10, 1);
}

}  // namespace
}  // namespace platform
