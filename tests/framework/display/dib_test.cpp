/*
 * Loads pictures made by DibBuilder, from files and from memory, into a TBuffer and compares its
 * sketch with the expected one. A failed load yields a sketch of its own, so that tables can list
 * good and bad pictures side by side. The fixture's palette gives names to the indices 1 to 3, and
 * the depth set in TGraphic decides what the loaded pixels are converted to. The size limits are
 * tested by shrinking the heap to little more than is in use.
 */
#include "framework/display/dib.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/display/graphic.h"
#include "tests/support/dib_builder.h"
#include "tests/support/display_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

const Sketch kRefused{"refused"};

// Entries of the fixture's palette.
constexpr uint8_t R = 1;
constexpr uint8_t G = 2;
constexpr uint8_t B = 3;

// Each call loads into a new buffer, so nothing of an earlier picture can show through. The image
// itself keeps its state between calls, which the tests of repeated loads and of frames rely on.
Sketch Load(TImage& image) {
  TBuffer buffer;
  return buffer.LoadImage(image) ? SketchOf(buffer) : kRefused;
}

Sketch LoadFromMemory(const DibBuilder& picture) {
  TMemoryDib dib(picture.header, picture.bits);
  return Load(dib);
}

class DibTest : public DisplayTest {
 protected:
  DibTest() {
    palette.LoadEntries(std::array{RGBA{.red = 255}, RGBA{.green = 255}, RGBA{.blue = 255}}, R);
    TGraphic::SetPalette(&palette);
  }

  static Sketch LoadNamed(std::string_view name) {
    bool ok = false;
    TDib dib(name, kF_None, ok);
    const Sketch sketch = Load(dib);
    // When opening has failed, loading must fail as well. The reverse is allowed: a file may open
    // and still hold a picture that is refused.
    EXPECT_TRUE(ok || sketch == kRefused);
    return sketch;
  }

  Sketch LoadFile(const Bytes& contents) {
    drives.Write("picture.dib", contents);
    return LoadNamed("picture.dib");
  }

  TPalette palette;
};

TEST_F(DibTest, EveryFormatLoadsAtEveryDepthInEitherRowOrder) {
  struct Format {
    uint16_t bits;
    uint32_t red;
    uint32_t blue;
  };
  for (const TBitDepth depth : {kBitDepth16, kBitDepth24, kBitDepth32}) {
    TGraphic::SetBitDepth(depth);
    for (const Format format : {Format{8, R, B}, Format{16, kRed555, kBlue555},
                                Format{24, 0xFF0000, 0xFF}, Format{32, 0xFF0000, 0xFF}}) {
      // A negative height means that the top row is stored first. Both orders must give the same
      // sketch.
      for (const int32_t height : {2, -2}) {
        SCOPED_TRACE(testing::Message() << format.bits << " bits at depth " << depth);
        // With a width of 3, rows at 8, 16 and 24 bits need padding to a multiple of four bytes,
        // for example 9 bytes to 12.
        DibBuilder picture(3, height, format.bits);
        picture.Set(0, 0, format.red).Set(2, 1, format.blue);
        EXPECT_EQ(LoadFile(picture.File()), Sketch({"R..", "..B"}));
        EXPECT_EQ(LoadFromMemory(picture), Sketch({"R..", "..B"}));
      }
    }
  }
}

TEST_F(DibTest, AtEightBitsRedBecomesTheIndex) {
  TGraphic::SetBitDepth(kBitDepth8);
  // Red is 2, the index of G; the full green and blue beside it must have no effect.
  EXPECT_EQ(LoadFile(DibBuilder(2, 1, 24).Set(1, 0, G << 16 | 0xFFFF).File()), Sketch({".G"}));
  EXPECT_EQ(LoadFile(DibBuilder(2, 1, 8).Set(1, 0, B).File()), Sketch({".B"}));
}

TEST_F(DibTest, FilesWrittenByFfmpegLoad) {
  // Without a palette the indices of the 8-bit file are greys, as ffmpeg means them.
  TGraphic::SetPalette(nullptr);
  TGraphic::SetBitDepth(kBitDepth24);
  const std::vector<std::pair<std::string, Bytes>> formats{
      {"gray", {255, 0, 0, 0, 0, 255}},
      {"rgb555le", {0, 0x7C, 0, 0, 0, 0, 0, 0, 0, 0, 0x1F, 0}},
      {"bgr24", {0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0}},
      {"bgra", {0, 0, 255, 9, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 9, 255, 0, 0, 9}},
  };
  for (const auto& [format, pixels] : formats) {
    drives.Write("in.raw", pixels);
    // The input is raw and has no header, so its size and pixel format must be given. The ending
    // of the output name makes ffmpeg write a BMP, and -y lets each pass replace the file of the
    // last.
    const std::string command = "ffmpeg -nostdin -v error -y -f rawvideo -s 3x2 -pix_fmt " +
                                format + " -i '" + drives.HostPath("in.raw").string() + "' '" +
                                drives.HostPath("out.bmp").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(LoadNamed("out.bmp"),
              format == "gray" ? Sketch({"W..", "..W"}) : Sketch({"R..", "..B"}))
        << format;
  }
}

TEST_F(DibTest, TheFileHeaderIsIgnoredAndAnyColourTableSkipped) {
  DibBuilder picture = DibBuilder(1, 1, 24).Fill(0x00FF00);
  picture.header.biClrUsed = 300;
  Bytes file = picture.File();
  // This wipes the whole file header, including the offset of the pixels. They can then be found
  // only by skipping the 300 table entries that biClrUsed announces, although a 24-bit picture
  // needs no table.
  std::fill_n(file.begin(), 14, 0xEE);
  EXPECT_EQ(LoadFile(file), Sketch({"G"}));
}

TEST_F(DibTest, BitsThatEndEarlyAreZeroAndSmallPixelsAreNotRead) {
  DibBuilder cut = DibBuilder(2, 2).Fill(kWhite555);
  // Six of eight bytes remain. The bottom row is stored first and stays whole, while the top row
  // keeps one pixel. A file may end early like this; a picture in memory may not.
  cut.bits.resize(6);
  EXPECT_EQ(LoadFile(cut.File()), Sketch({"W.", "WW"}));
  EXPECT_EQ(LoadFromMemory(cut), kRefused);

  for (const uint16_t bitCount : {1, 4}) {
    DibBuilder small(2, 1, bitCount);
    small.bits.assign(4, 0xFF);
    // The bits are all set, yet the pixels come out as background: these depths load without being
    // decoded.
    EXPECT_EQ(LoadFile(small.File()), Sketch({".."}));
  }
}

TEST_F(DibTest, ImpossibleSizesAreRefusedBeforeAnythingIsAllocated) {
  struct Case {
    int32_t width;
    int32_t height;
    uint16_t bits;
  };
  SetHeapSize(0, static_cast<int32_t>(HeapBytesInUse()) + 1000);
  // Some of these sizes wrap round to nothing in 32 bits: 65536 x 65536 bytes and 2^30 x 4 bytes
  // are both 2^32. INT32_MIN cannot be negated to get a row count.
  for (const Case c : {Case{0, 1, 16},
                       {-1, 1, 16},
                       {1, 0, 16},
                       {1, INT32_MIN, 16},
                       {INT32_MAX, INT32_MAX, 32},
                       {65536, 65536, 8},
                       {1 << 30, 1, 32},
                       {4000, 4000, 24},
                       {4000, 4000, 1},
                       {1, 1, 0},
                       {1, 1, 48}}) {
    DibBuilder picture(1, 1);
    picture.header = {.biWidth = c.width, .biHeight = c.height, .biBitCount = c.bits};
    EXPECT_EQ(LoadFile(picture.File()), kRefused) << c.width << " x " << c.height;
  }
  EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(DibTest, APictureTheHeapRefusesFailsWithoutAnException) {
  SetHeapSize(0, static_cast<int32_t>(HeapBytesInUse()) + 30'000);
  DibBuilder huge = DibBuilder(1, 1, 8).Rle({0, 1});
  huge.header.biWidth = huge.header.biHeight = 20'000;
  EXPECT_EQ(LoadFile(huge.File()), kRefused);
  // The pixels take 100 x 100 x 2 = 20,000 bytes, which fits into the 30,000 left once but not
  // twice.
  EXPECT_EQ(LoadFile(DibBuilder(100, 100).File()), kRefused);
  EXPECT_THAT(host.debugLines, ElementsAre("TDib::GetImageData() - Could not allocate"));
}

TEST_F(DibTest, FilesThatCannotBeReadAreReported) {
  // The name must reach the message as it stands, not be used as a format string.
  EXPECT_EQ(LoadNamed("%s.dib"), kRefused);
  // One byte less than the file header of 14; the next is one byte less than both headers
  // together, 14 + 40.
  EXPECT_EQ(LoadFile(Bytes(13)), kRefused);
  EXPECT_EQ(LoadFile(Bytes(53, 1)), kRefused);
  EXPECT_THAT(host.debugLines, IsSupersetOf({"%s.dib TDib - Could not open file",
                                             "TDib - could not read file header"}));
}

TEST_F(DibTest, RunLengthDataIsDecodedWithinThePicture) {
  // A pair is a count and an index, and rows run from the bottom up. After a zero, 0 ends the row,
  // 1 ends the picture, 2 moves right and up, and a larger number starts that many literal pixels,
  // padded to an even count. In the third case 1 pixel and a move by (1, 2) lead to column 2 of
  // the top row. Refused are runs and moves that leave the 4 x 3 picture, such as 3 + 2 pixels in
  // a row, and data that stops before the end.
  const std::vector<std::pair<Bytes, Sketch>> cases{
      {{4, R, 0, 0, 2, G, 2, B, 0, 0, 1, B, 0, 0, 9, 9}, {"B...", "GGBB", "RRRR"}},
      {{0, 3, R, G, B, 9, 1, R, 0, 0, 0, 4, B, G, R, G, 0, 1}, {"....", "BGRG", "RGBR"}},
      {{1, R, 0, 2, 1, 2, 2, G, 0, 1}, {"..GG", "....", "R..."}},
      {{3, R, 2, G, 0, 1}, kRefused},
      {{1, R, 0, 4, R, R, R, R, 0, 1}, kRefused},
      {{0, 2, 0, 3, 1, R, 0, 1}, kRefused},
      {{0, 2, 5, 0, 0, 1}, kRefused},
      {{4, R, 0, 0}, kRefused},
      {{0, 4, R, R}, kRefused},
      {{0, 2, 1}, kRefused},
  };
  for (const TBitDepth depth : {kBitDepth8, kBitDepth16, kBitDepth32}) {
    TGraphic::SetBitDepth(depth);
    for (const auto& [data, expected] : cases) {
      SCOPED_TRACE(testing::PrintToString(data));
      DibBuilder picture = DibBuilder(4, 3, 8).Rle(data);
      EXPECT_EQ(LoadFromMemory(picture), expected);
      EXPECT_EQ(LoadFile(picture.File()), expected);
      // The size claimed in the header must not be believed: decoding goes by the data that is
      // there.
      picture.header.biSizeImage = UINT32_MAX;
      EXPECT_EQ(LoadFile(picture.File()), expected);
    }
  }
}

TEST_F(DibTest, RunLengthDataInMemoryCanBeLoadedTwice) {
  const DibBuilder picture = DibBuilder(2, 2, 8).Rle({2, R, 0, 0, 1, B, 0, 1});
  TMemoryDib dib(picture.header, picture.bits);
  EXPECT_EQ(Load(dib), Sketch({"B.", "RR"}));
  // Decoding has to begin again at the first byte, not where the first load stopped.
  EXPECT_EQ(Load(dib), Sketch({"B.", "RR"}));
  EXPECT_THROW(TBuffer().LoadImage(dib, {0, 0, 1, 1}), ZRAssertException);
}

TEST_F(DibTest, FramesComeOneAfterTheOther) {
  platform::ByteWriter file;
  // Only the first frame has a file header; the others follow directly. The length of each must be
  // worked out exactly, even for the 4-bit frame whose pixels are not decoded, or the next header
  // would be read from the wrong place. The fifth load finds no frame left.
  file.Append(DibBuilder(1, 2).Fill(kRed555).File())
      .Append(DibBuilder(2, 1, 8).Rle({2, G, 0, 1}).Frame())
      .Append(DibBuilder(1, 1, 4).Frame())
      .Append(DibBuilder(3, 1, 24).Fill(0xFF).Frame());
  drives.Write("frames.dib", file.Bytes());

  bool ok = false;
  TMultiDib frames("frames.dib", kF_None, ok);
  for (const Sketch& expected : {Sketch{"R", "R"}, {"GG"}, {"."}, {"BBB"}, kRefused}) {
    EXPECT_EQ(Load(frames), expected);
  }
}

}  // namespace
