/*
 * Saves regions and loads them back in three forms: text, binary, and binary with the bytes of
 * tags and numbers reversed. The fixture's Save collects the pieces that the engine hands out into
 * a string, and its Load deals pieces from what is left of one. The tests compare streams byte for
 * byte, then cut or alter them and expect no region, without harm to a recording in progress.
 */
#include <algorithm>
#include <string>

#include "platform/byte_order.h"
#include "platform/graphics/region.h"
#include "tests/framework/display/region/engine_fixture.h"

namespace {

using namespace std::string_literals;

// The rectangle from (-2, 20) to (300, 30), in each form.
// clang-format off
const std::string kBinary =
    "RGBN\x60\0\0\0" "RGHD\x30\0\0\0"
    "\xFE\xFF\xFF\xFF" "\x14\0\0\0" "\x2F\1\0\0" "\x0B\0\0\0"
    "\1\0\0\0" "\1\0\0\0" "\1\0\0\0" "\1\0\0\0" "\0\0\0\0" "\0\0\0\0" "\1\0\0\0" "\4\0\0\0"
    "RGPT\x20\0\0\0"
    "\0\0\0\0\0\0\0\0" "\x2E\1\0\0\0\0\0\0" "\x2E\1\0\0\x0A\0\0\0" "\0\0\0\0\x0A\0\0\0"s;
// The tags are turned round along with the numbers. The width, 0x12F or 303, counts both ends from
// -2 to 300.
const std::string kReversed =
    "NBGR\0\0\0\x60" "DHGR\0\0\0\x30"
    "\xFF\xFF\xFF\xFE" "\0\0\0\x14" "\0\0\1\x2F" "\0\0\0\x0B"
    "\0\0\0\1" "\0\0\0\1" "\0\0\0\1" "\0\0\0\1" "\0\0\0\0" "\0\0\0\0" "\0\0\0\1" "\0\0\0\4"
    "TPGR\0\0\0\x20"
    "\0\0\0\0\0\0\0\0" "\0\0\1\x2E\0\0\0\0" "\0\0\1\x2E\0\0\0\x0A" "\0\0\0\0\0\0\0\x0A"s;
// clang-format on
const std::string kText =
    "RGAS\r\nRGHD\r\n-2\r\n20\r\n303\r\n11\r\n1\r\n1\r\n1\r\n1\r\n0\r\n0\r\n1\r\n4\r\n"
    "RGPT\r\n0\r\n0\r\n302\r\n0\r\n302\r\n10\r\n0\r\n10\r\n";

/// A text stream of the given header values and counts, with `points` points at the origin.
std::string TextStream(std::string header, int points) {
  std::string text = "RGAS RGHD " + header + " RGPT ";
  for (int i = 0; i < points; ++i) text += "0 0 ";
  // Each value needs a line of its own, because the fixture's Load deals text out line by line.
  std::ranges::replace(text, ' ', '\n');
  return text;
}

class RegionStreamTest : public RegionEngineTest {
 protected:
  static std::string Save(wRGN& region, bool bigEndianHost = false) {
    std::string stream;
    const auto append = [&](std::span<const uint8_t> bytes) {
      stream += platform::AsText(bytes);
      return kRgnDone;
    };
    EXPECT_EQ(region.Save(append, bigEndianHost), kRgnDone);
    return stream;
  }

  wRGN::Ptr Load(std::string_view rest, bool bigEndianHost = false) {
    const auto take = [&](std::span<uint8_t> data, int32_t& got, bool binary) -> wResult {
      if (rest.empty()) return kRgnRefused;
      // A binary piece may be shorter than asked for. A last line without its newline gives an
      // empty piece, because npos + 1 wraps to 0.
      const std::string_view piece = rest.substr(0, binary ? data.size() : rest.find('\n') + 1);
      std::ranges::copy(piece, data.begin());
      // Text is closed with a zero, so a line has to be shorter than the buffer.
      if (!binary) data[piece.size()] = 0;
      got = static_cast<int32_t>(piece.size());
      rest.remove_prefix(piece.size());
      return kRgnDone;
    };
    return wRGN::Load(package, take, bigEndianHost);
  }
};

TEST_F(RegionStreamTest, EachFormIsSavedAndLoadedByteForByte) {
  const auto region = Rect(-2, 20, 300, 30);
  const std::vector<std::pair<int16_t, std::string>> forms{
      {kIOText, kText}, {kIOBinary, kBinary}, {kIOBinary | kIOReversed, kReversed}};
  for (const auto& [mode, stream] : forms) {
    region->SetIOMode(mode);
    EXPECT_EQ(Save(*region), stream);
    const auto loaded = Load(stream);
    ASSERT_NE(loaded, nullptr) << mode;
    EXPECT_EQ(loaded->TestEQ(*region), 0);
    EXPECT_EQ(loaded->GetIOMode(), mode);
    // Each shorter prefix must fail, even the one that lacks just the final newline of the text.
    for (size_t size = 0; size < stream.size(); ++size) {
      ASSERT_EQ(Load(stream.substr(0, size)), nullptr) << "cut to " << size;
    }
  }
}

TEST_F(RegionStreamTest, TheHostFlagReversesNumbersButNotTags) {
  const auto region = Load(kBinary);
  // The flag turns sizes and numbers round for a host of the other byte order, but the tag still
  // reads RGBN, unlike in the reversed form.
  const std::string stream = Save(*region, true);
  EXPECT_EQ(stream.substr(0, 16), "RGBN\0\0\0\x60RGHD\0\0\0\x30"s);
  EXPECT_EQ(Load(stream, true)->TestEQ(*region), 0);
}

TEST_F(RegionStreamTest, AnEmptyRegionLoadsAsEmpty) {
  const auto loaded = Load(Save(*wRGN::Init(package)));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->TestEmpty(), 1);
}

TEST_F(RegionStreamTest, TheWindingFillOfAStreamReachesThePlatform) {
  const auto region = Rect(0, 0, 30, 30);
  region->Difference(*Rect(10, 10, 20, 20));
  region->SetIOMode(kIOBinary);
  std::string stream = Save(*region);
  for (const bool winding : {false, true}) {
    // Byte 52 is the low byte of the header's tenth number: 16 bytes of tags and sizes, then nine
    // numbers of 4. Both outlines run the same way round, so a winding fill covers (15, 15), which
    // the other fill leaves as a hole.
    stream[52] = winding ? 1 : 0;
    platform::RegionHandle handle;
    Load(stream)->GetHandle(handle);
    EXPECT_EQ(platform::PtInRegion(handle, 15, 15), winding);
    wRGN::FreeHandle(handle);
  }
}

TEST_F(RegionStreamTest, ImpossibleStreamsLoadNothingAndSpareARecording) {
  const auto polygons = [](int count) {
    std::string counts = std::to_string(count);
    for (int i = 0; i < count; ++i) counts += " 1";
    return TextStream("0 0 1 1 1 1 1 1 0 0 " + counts, count);
  };
  EXPECT_NE(Load(polygons(32)), nullptr);
  // Stretch factors of 0/1 are accepted, unlike a divisor of 0, and 500 + 499 = 999 points just
  // fit.
  EXPECT_NE(Load(TextStream("0 0 1 1 0 1 0 1 0 0 2 500 499", 999)), nullptr);

  const auto recording = wRGN::Init(package);
  recording->Open();
  // Besides a bad tag, bad counts and a word in place of a number, a divisor of 0 is refused, and
  // so is 65536, which would be 0 in sixteen bits. None of these failures may end the open
  // recording.
  for (const std::string& stream :
       {"RGBX" + kBinary.substr(4), polygons(33), polygons(-1),
        TextStream("0 0 1 1 1 1 1 1 0 0 2 500 500", 1000),
        TextStream("0 0 1 1 1 1 1 1 0 0 2 5 -1", 5), TextStream("0 0 1 1 1 0 1 1 0 0 1 1", 1),
        TextStream("0 0 1 1 1 1 1 65536 0 0 1 1", 1), TextStream("0 x 1 1 1 1 1 1 0 0 1 1", 1)}) {
    EXPECT_EQ(Load(stream), nullptr) << stream.substr(0, 60);
  }
  EXPECT_EQ(recording->Close(), kRgnDone);
}

TEST_F(RegionStreamTest, SavingStopsAtTheFirstError) {
  int calls = 0;
  // The 5 must come back unchanged, and the writer must not be called again after it.
  const auto failThird = [&](std::span<const uint8_t>) -> wResult { return ++calls == 3 ? 5 : 0; };
  EXPECT_EQ(Rect(0, 0, 1, 1)->Save(failThird), 5);
  EXPECT_EQ(calls, 3);
}

}  // namespace
