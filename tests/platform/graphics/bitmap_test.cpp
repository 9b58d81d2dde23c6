/*
 * Copies pixels between bitmaps, surfaces and raw DIB rows and compares the outcome with sketches,
 * in which each letter stands for one pixel's colour and a dot for black. TestBitmap serves as
 * both a device context and the bitmap selected into it. The BitBlt tests cover clipping,
 * mirroring, conversion to and from one bit per pixel, and overlap. The DIB tests go both ways
 * between pixels and packed rows, whose order and padding are part of the format.
 */
#include "platform/graphics/bitmap.h"

#include <array>
#include <limits>

#include <gmock/gmock.h>

#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"
#include "tests/support/test_bitmap.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The first bitmap is given up just before one of the same size is made, which makes it likely
// that its coloured memory is used again.
TEST(BitmapTest, NewBitmapsAreBlackEvenInReusedMemory) {
  { const TestBitmap used(Sketch{"RGB", "WWW"}); }
  EXPECT_THAT(TestBitmap(Size{3, 2}).Pixels(), ElementsAre("...", "..."));
}

TEST(BitmapTest, ImpossibleSizesAndStaleHandlesFail) {
  EXPECT_FALSE(CreateBitmap(-1, 1, 1, 32));
  EXPECT_FALSE(CreateBitmap(32768, 1, 1, 32));
  // Both sides are one below the refused 32768, but 32767 * 32767 * 4 bytes come to about 4 GB.
  EXPECT_FALSE(CreateBitmap(32767, 32767, 1, 32));

  const TestBitmap target(Sketch{"R"});
  const DcHandle stale = CreateCompatibleDC(target);
  DeleteDC(stale);
  EXPECT_FALSE(BitBlt(target, 0, 0, 1, 1, stale, 0, 0, SRCCOPY));
  EXPECT_FALSE(CreateCompatibleBitmap(stale, 1, 1));
  // A getter has no false to return, so a stale device context is reported as CLR_INVALID.
  EXPECT_EQ(GetBkColor(stale), CLR_INVALID);

  // A bitmap deleted while selected lives on in its device context, but cannot be selected again.
  EXPECT_TRUE(DeleteObject(target.Bitmap()));
  EXPECT_FALSE(SelectObject(target, target.Bitmap()));
  EXPECT_THAT(target.Pixels(), ElementsAre("R"));
}

TEST(BitBltTest, ClipsToBothBitmapsAndMirrorsInPlace) {
  const TestBitmap source(Sketch{"RGB", "WY."});
  const struct {
    int32_t x, y, width, height, sourceX, sourceY;
    Sketch expected;
  } cases[] = {
      {1, 0, 3, 2, 0, 0, {".RGB", ".WY."}},
      {-1, -1, 9, 9, 0, 0, {"Y...", "...."}},
      {0, 0, 4, 2, -2, -1, {"....", "..RG"}},
      {0, 0, -3, 2, 0, 0, {"BGR.", ".YW."}},
      {0, 0, 3, -2, 0, 0, {"WY..", "RGB."}},
      {0, 0, -4, -2, 1, 1, {"....", "...Y"}},
      {kMax, kMin, kMin, kMax, kMax, kMin, {"....", "...."}},
  };
  for (const auto& c : cases) {
    const TestBitmap target(Size{4, 2});
    EXPECT_TRUE(BitBlt(target, c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY, SRCCOPY));
    EXPECT_EQ(target.Pixels(), c.expected);
  }
}

TEST(BitBltTest, AMaskMakesOneColourTransparent) {
  const TestBitmap source(Sketch{"R.G.B"});
  const TestBitmap mask(Size{5, 1}, 1);
  // Going to one bit per pixel, pixels equal to the source's background colour become white and
  // others black. The mask is thus white where the picture is to be transparent.
  SetBkColor(source, kBlack);
  BitBlt(mask, 0, 0, 5, 1, source, 0, 0, SRCCOPY);
  EXPECT_THAT(mask.Pixels(), ElementsAre(".W.W."));

  const TestBitmap target(Sketch{"YYYWW"});
  // AND blackens the target where the mask is black, leaving ".Y.W."; OR then adds the source
  // there, while its own black pixels leave Y and W alone.
  BitBlt(target, 0, 0, 5, 1, mask, 0, 0, SRCAND);
  BitBlt(target, 0, 0, 5, 1, source, 0, 0, SRCPAINT);
  EXPECT_THAT(target.Pixels(), ElementsAre("RYGWB"));

  // Going from one bit to colour, white pixels take the target's background colour and black ones
  // its text colour, so ".W.W." becomes "RBRBR".
  SetBkColor(target, kBlueRef);
  SetTextColor(target, kRedRef);
  BitBlt(target, 0, 0, 5, 1, mask, 0, 0, SRCCOPY);
  EXPECT_THAT(target.Pixels(), ElementsAre("RBRBR"));
}

TEST(BitBltTest, OverlappingCopiesReadBeforeTheyWrite) {
  const TestBitmap bitmap(Sketch{"RGBW", "WBGR", "YYYY"});
  // The copy overwrites row 1, which is also the source of row 2. Copied from the top without
  // care, row 2 would end as "YWRG" instead of "YWBG".
  BitBlt(bitmap, 1, 1, 3, 2, bitmap, 0, 0, SRCCOPY);
  EXPECT_THAT(bitmap.Pixels(), ElementsAre("RGBW", "WRGB", "YWBG"));
}

TEST(SurfaceTest, DrawingFollowsTheViewAndIsReported) {
  const auto surface = std::make_shared<TestSurface>(Size{6, 2});
  const DcHandle dc = CreateSurfaceDC(surface);
  // Device point (0, 0) now lies at surface point (1, 1), while the clip counts in surface
  // coordinates. It leaves out surface column 2, so G, the second pixel of the copy, is lost.
  surface->view.origin = {1, 1};
  surface->view.clip = {{0, 0, 2, 9}, {3, 0, 99, 9}};

  BitBlt(dc, 0, 0, 4, 1, TestBitmap(Sketch{"RGBW"}), 0, 0, SRCCOPY);
  EXPECT_THAT(SketchOf(dc, {-1, -1, 5, 1}), ElementsAre("......", ".R.BW."));
  // The report is one box in surface coordinates, spanning the gap in the clip.
  EXPECT_THAT(surface->drawn, ElementsAre(Rect{1, 1, 5, 2}));

  // Cairo's drawing keeps to the same origin and clip.
  SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, std::array<Point, 4>{{{0, -1}, {3, -1}, {3, 0}, {0, 0}}});
  EXPECT_THAT(SketchOf(dc, {-1, -1, 5, 0}), ElementsAre(".W.W.."));

  surface->drawn.clear();
  // An empty view has no clip rectangles, so drawing still succeeds but touches nothing and
  // reports nothing.
  surface->view = {};
  EXPECT_TRUE(Ellipse(dc, {0, 0, 4, 4}));
  EXPECT_THAT(surface->drawn, IsEmpty());
  DeleteDC(dc);
}

TEST(StretchDIBitsTest, ReadsEveryDepthInBothRowOrders) {
  const std::array<RgbQuad, 2> colors{{{.red = 255}, {.blue = 255}}};
  // Every entry holds the rows red blue and blue blue, each padded to a multiple of four bytes. At
  // one bit, 0x40 starts with the bits 0 and 1, the palette's red and blue. At 16 bits, red is
  // 0x7C00 with the low byte first, and the top bit of 0x801F is ignored, as is the fourth byte at
  // 32 bits.
  const std::pair<uint16_t, std::vector<uint8_t>> redBlueThenBlueBlue[] = {
      {1, {0x40, 0, 0, 0, 0xC0, 0, 0, 0}},
      {4, {0x01, 0, 0, 0, 0x11, 0, 0, 0}},
      {8, {0, 1, 0, 0, 1, 1, 0, 0}},
      {16, {0x00, 0x7C, 0x1F, 0x80, 0x1F, 0, 0x1F, 0}},
      {24, {0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0}},
      {32, {0, 0, 255, 9, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}},
  };
  const Rect all{0, 0, 2, 2};
  for (const auto& [depth, bits] : redBlueThenBlueBlue) {
    SCOPED_TRACE(depth);
    const TestBitmap target(Size{2, 2});
    BitmapInfoHeader header{.biWidth = 2, .biHeight = 2, .biBitCount = depth};
    EXPECT_EQ(StretchDIBits(target, all, all, bits, header, colors), 2);
    // A positive height means that the first row in memory is the bottom one; the negative height
    // below turns this round.
    EXPECT_THAT(target.Pixels(), ElementsAre("BB", "RB"));
    header.biHeight = -2;
    StretchDIBits(target, all, all, bits, header, colors);
    EXPECT_THAT(target.Pixels(), ElementsAre("RB", "BB"));

    // One byte too few, or a source box reaching below the last row, copies no rows.
    EXPECT_EQ(StretchDIBits(target, all, all, std::span(bits).subspan(1), header, colors), 0);
    EXPECT_EQ(StretchDIBits(target, all, {0, 1, 2, 3}, bits, header, colors), 0);
  }
}

TEST(StretchDIBitsTest, StretchesAndClips) {
  const std::array<uint8_t, 8> redGreenBlue{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00};
  const BitmapInfoHeader header{.biWidth = 3, .biHeight = 1, .biBitCount = 16};
  const TestBitmap target(Size{4, 3});
  // The target is 6 pixels wide, so each of the 3 source pixels covers two: RRGGBB. Columns -1 and
  // 4 fall outside, leaving "RGGB". Scaling must use the full width before clipping, or the
  // colours would shift.
  StretchDIBits(target, {-1, -1, 5, 2}, {0, 0, 3, 1}, redGreenBlue, header);
  StretchDIBits(target, {-1, 2, 2, 3}, {0, 0, 3, 1}, redGreenBlue, header);
  EXPECT_THAT(target.Pixels(), ElementsAre("RGGB", "RGGB", "GB.."));
}

// Each channel v becomes 8 * v plus its low three bits: 21 gives 168 + 5 = 173, 18 gives 144 + 2 =
// 146, and 3 gives 24 + 3 = 27. Dividing by 8 on the way back restores v.
TEST(GetDIBitsTest, FiveBitChannelsWidenByTheirLowBitsAndNarrowBack) {
  const std::array<uint8_t, 4> bits{0x43, 0x56};  // 21, 18, 3
  BitmapInfoHeader header{.biWidth = 1, .biHeight = 1, .biBitCount = 16};
  const TestBitmap bitmap(Size{1, 1});
  StretchDIBits(bitmap, {0, 0, 1, 1}, {0, 0, 1, 1}, bits, header);
  EXPECT_EQ(GetPixel(bitmap, 0, 0), RGB(173, 146, 27));

  std::array<uint8_t, 4> read{9, 9, 9, 9};
  EXPECT_EQ(GetDIBits(bitmap, bitmap.Bitmap(), read, header), 1);
  // The comparison covers the padding too, so the two trailing nines must have been overwritten
  // with zeros.
  EXPECT_EQ(read, bits);
}

TEST(GetDIBitsTest, DescribesThenDeliversPaddedRows) {
  const TestBitmap color(Sketch{"R", "B"});
  BitmapInfoHeader header{.biBitCount = 24};
  // Without a buffer the call only fills in the header. One pixel of 3 bytes is padded to 4, so
  // two rows need 8 bytes, which then sizes the buffer.
  EXPECT_EQ(GetDIBits(color, color.Bitmap(), {}, header), 2);
  std::vector<uint8_t> bits(header.biSizeImage);
  EXPECT_EQ(GetDIBits(color, color.Bitmap(), std::span(bits).subspan(1), header), 0);
  GetDIBits(color, color.Bitmap(), bits, header);
  EXPECT_THAT(bits, ElementsAre(255, 0, 0, 0, 0, 0, 255, 0));

  const TestBitmap mask(Sketch{"W.......W", ".W......."}, 1);
  // Only the sign of the height matters here: -1 asks for rows from the top, and both rows are
  // delivered. Nine pixels take two bytes, padded to four.
  header = {.biHeight = -1, .biBitCount = 1};
  GetDIBits(mask, mask.Bitmap(), bits, header);
  EXPECT_THAT(bits, ElementsAre(0x80, 0x80, 0, 0, 0x40, 0, 0, 0));
}

}  // namespace
}  // namespace platform
