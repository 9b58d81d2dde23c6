/*
 * Checks the off-screen buffer: its surface, access to its pixels, clipped and keyed drawing,
 * collisions and the loading of images. Most tests make buffers from rows of colour letters and
 * compare a sketch of the result. Surfaces here have two bytes a pixel, and '.' stands for black.
 */
#include "framework/display/buffer.h"

#include "framework/display/dib.h"
#include "framework/display/graphic.h"
#include "tests/support/dib_builder.h"
#include "tests/support/display_fixture.h"

namespace {

using testing::ElementsAre;
using BufferTest = DisplayTest;

TEST_F(BufferTest, PixelsAreHandedOutOnlyWhileLocked) {
  TBuffer buffer;
  buffer.CreateSurface(5, 2);
  // Five pixels take 10 bytes, rounded up to a multiple of four.
  EXPECT_EQ(buffer.GetRowBytes(), 12);
  EXPECT_TRUE(buffer.GetSurfaceData().empty());
  buffer.Lock();
  buffer.Lock();
  EXPECT_EQ(buffer.GetSurfaceData().size(), 24U);
  // Locks are not counted: a single Unlock ends both.
  buffer.Unlock();
  EXPECT_TRUE(buffer.GetSurfaceData().empty());
}

TEST_F(BufferTest, ASurfaceStartsInTheDefaultColourAndCanBeCleared) {
  TColor::SetDefaultColor(ColorOf('B'));
  TBuffer buffer;
  buffer.CreateSurface(5, 2);
  EXPECT_EQ(SketchOf(buffer), Sketch({"BBBBB", "BBBBB"}));
  buffer.Clear(ColorOf('R'));
  EXPECT_EQ(SketchOf(buffer), Sketch({"RRRRR", "RRRRR"}));
}

TEST_F(BufferTest, ARefusedSurfaceThrowsAndKeepsTheOldOne) {
  const auto buffer = MakeBuffer({"RG"});
  EXPECT_THROW(buffer->CreateSurface(INT32_MAX, INT32_MAX), ZRAllocFailedException);
  EXPECT_EQ(SketchOf(*buffer), Sketch({"RG"}));
}

TEST_F(BufferTest, TransparentDrawingKeepsBlackAndLeavesOutTheKey) {
  const auto dst = MakeBuffer({"WWWW", "WWWW"});
  // Red lands at column 1, green is the key and leaves white, and black is drawn like other
  // colours.
  dst->DrawFrom(*MakeBuffer({"RG."}), {1, 1}, {.transparent = true, .key = ColorOf('G')});
  EXPECT_EQ(SketchOf(*dst), Sketch({"WWWW", "WRW."}));
}

TEST_F(BufferTest, PointsOutsideTouchNothing) {
  const auto buffer = MakeBuffer({"RRR", "RRR"});
  // The last point would overflow a byte offset computed in 32 bits, so the range has to be
  // checked first.
  for (const TPoint point : {TPoint{-1, 1}, {3, 0}, {0, 2}, {0, -1}, {INT32_MAX, INT32_MAX}}) {
    buffer->SetPixel(point.x, point.y, ColorOf('W'));
    EXPECT_EQ(buffer->GetPixel(point.x, point.y), TColor::sDefault);
  }
  EXPECT_EQ(SketchOf(*buffer), Sketch({"RRR", "RRR"}));
}

TEST_F(BufferTest, RawPixelsAreClippedToBothBlocks) {
  // Little-endian 5-5-5 pixels: 0x7C00 is red and 0x001F blue.
  const std::vector<uint8_t> redBlue{0x00, 0x7C, 0x1F, 0x00};
  const auto buffer = MakeBuffer({"WWW", "WWW"});
  // The area claims 3 by 5 pixels, but the bytes hold only two. Mirrored across a width of 3, red
  // goes to column 2 and blue to column 1, and column 0 has no source and stays white.
  buffer->CopyBits({0, 1}, {redBlue, 4, {0, 0, 3, 5}}, {.x = true});
  EXPECT_EQ(SketchOf(*buffer), Sketch({"WWW", "WBR"}));
}

TEST_F(BufferTest, CollisionMirrorsThisBufferAndIgnoresWhatLiesOutside) {
  const auto mine = MakeBuffer({"RGG"});
  const auto other = MakeBuffer({"GGB"});
  const TColor key = ColorOf('G');
  EXPECT_FALSE(mine->CheckCollision({0, 0, 3, 1}, *other, {0, 0, 3, 1}, key, {}));
  EXPECT_TRUE(mine->CheckCollision({0, 0, 3, 1}, *other, {0, 0, 3, 1}, key, {.x = true}));
  // The rectangles reach far outside and are clipped to one shared position, where red meets blue.
  // Starting one column later puts green, the key, there instead.
  EXPECT_TRUE(mine->CheckCollision({0, 0, 9, 9}, *other, {2, 0, 9, 9}, key, {}));
  EXPECT_FALSE(mine->CheckCollision({1, 0, 9, 9}, *other, {2, 0, 9, 9}, key, {}));
}

TEST_F(BufferTest, AnImageMustFitAnExistingSurface) {
  const auto buffer = MakeBuffer({"WWW", "WWW"});
  const auto load = [&](int32_t width, int32_t height) {
    const DibBuilder red = DibBuilder(width, height).Fill(kRed555);
    TMemoryDib image(red.header, red.bits);
    return buffer->LoadImage(image);
  };
  // The surface is 3 by 2, so one image is too wide and the next too tall. A smaller one fills the
  // top left and leaves the rest.
  EXPECT_FALSE(load(4, 1));
  EXPECT_FALSE(load(1, 3));
  EXPECT_TRUE(load(2, 1));
  EXPECT_EQ(SketchOf(*buffer), Sketch({"RRW", "WWW"}));
}

TEST_F(BufferTest, BuffersWithoutPixelsInMemorySaySo) {
  const auto full = MakeBuffer({"R"});
  const auto hollow = MakeBuffer({"B"});
  hollow->SetHasSurfaceData(false);
  hollow->DrawTo(*full, {}, {});
  full->DrawTo(*hollow, {}, {});
  EXPECT_THAT(host.debugLines,
              ElementsAre("we do not have data", "destination does not have data"));
  EXPECT_EQ(SketchOf(*full), Sketch({"R"}));
  EXPECT_EQ(hollow->GetPixel(0, 0), TColor::sDefault);
}

}  // namespace
