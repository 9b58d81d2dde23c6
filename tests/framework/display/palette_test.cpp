/*
 * Checks how a palette takes its colours from an array, from raw quads in an open file and from a
 * palette file on disk, and how the display's system colours are given up and restored. The
 * fixture first fills the palette with kOld, so an entry that a load left alone can be told from
 * one it wrote or blackened. Most results are read back through the platform's handle, whose
 * entries run red, green, blue, while RGBA here starts with blue.
 */
#include "framework/display/palette.h"

#include <string>
#include <vector>

#include "framework/base/fatal_error.h"
#include "framework/display/screen_dc.h"
#include "platform/byte_order.h"
#include "tests/support/display_fixture.h"

namespace {

using namespace std::string_literals;
using platform::PaletteEntry;
using platform::PC_RESERVED;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr RGBA kOld{1, 2, 3, 4};
constexpr RGBA kNew{5, 6, 7, 8};

// The size counts the contents alone and no pad byte follows odd contents, so whatever comes after
// the one-byte "odd " chunk starts directly behind that byte.
std::string Chunk(std::string_view tag, std::string_view contents) {
  platform::ByteWriter chunk;
  chunk.Append(tag).Write<uint32_t>(contents.size()).Append(contents);
  return std::string(platform::AsText(chunk.Bytes()));
}

/// Version 0x300, two entries, the second of red 10, green 20 and blue 30.
const std::string kRecord = "\0\3\2\0\x63\x63\x63\0\x0A\x14\x1E\4"s;

class PaletteTest : public DisplayTest {
 protected:
  PaletteTest() { palette.LoadEntries(std::vector(256, kOld)); }

  PaletteEntry Entry(size_t index) const { return platform::GetPaletteEntries(palette).at(index); }

  bool LoadFile(std::string_view contents) {
    drives.Write("colors.pal", contents);
    return palette.LoadEntries("colors.pal", kF_None);
  }

  TPalette palette;
};

TEST_F(PaletteTest, AnArrayReplacesItsEntriesAndTheHandleButNotTheEnds) {
  const platform::PaletteHandle before = palette;
  EXPECT_TRUE(palette.LoadEntries(std::vector(10, kNew)));
  // Entries 254 and 255 are offered, but 255 stays white, just as entry 0 stays black although the
  // first load covers 0 to 9.
  EXPECT_TRUE(palette.LoadEntries(std::vector(2, kNew), 254));
  EXPECT_FALSE(platform::DeleteObject(before));

  EXPECT_EQ(Entry(0), (PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(Entry(9), (PaletteEntry{7, 6, 5, PC_RESERVED}));
  EXPECT_EQ(Entry(10), (PaletteEntry{3, 2, 1, PC_RESERVED}));
  EXPECT_THAT(palette.GetEntries().subspan(253),
              ElementsAre(RGBA{1, 2, 3, 0}, RGBA{5, 6, 7, 0}, RGBA{255, 255, 255, 0}));
}

TEST_F(PaletteTest, CountsBeyondTheEntriesAreRefused) {
  const std::vector<PaletteEntry> before = platform::GetPaletteEntries(palette);
  std::vector ten(10, kNew);
  // 2000 bytes hold 500 quads, so 257 is refused for its count and not for want of data.
  drives.Write("quads", std::string(2000, 'x'));
  TFile file("quads");

  EXPECT_FALSE(palette.LoadEntries(std::vector(257, kNew)));
  EXPECT_FALSE(palette.LoadEntries(ten, 250));
  EXPECT_FALSE(palette.LoadEntries(ten, -1));
  EXPECT_FALSE(palette.LoadEntries(std::span<const RGBA>()));
  EXPECT_FALSE(palette.LoadEntries(&file, 257));
  EXPECT_FALSE(palette.LoadEntries(&file, -1));
  EXPECT_FALSE(palette.CopyEntries(ten, 250));
  EXPECT_THAT(palette.GetPalEntries(), ElementsAreArray(before));
  EXPECT_EQ(ten[0], kNew);
}

TEST_F(PaletteTest, QuadsUpdateTheHandleAndBlackenTheRest) {
  const platform::PaletteHandle before = palette;
  // Ten bytes make two whole quads and half of a third: the first read takes eight, and the second
  // fails on the two that are left.
  drives.Write("quads", "\x63\x63\x63\x63\5\6\7\x08\1\1");
  TFile file("quads");
  EXPECT_TRUE(palette.LoadEntries(&file, 2));
  EXPECT_FALSE(palette.LoadEntries(&file, 1));
  EXPECT_EQ(palette.GetHandle(), before);
  EXPECT_EQ(Entry(1), (PaletteEntry{7, 6, 5, PC_RESERVED}));
  EXPECT_EQ(Entry(2), (PaletteEntry{0, 0, 0, PC_RESERVED}));
}

TEST_F(PaletteTest, TheLastDataChunkOfARiffFileCounts) {
  // These bytes also read as an entry count of 0x5555, or 21845, far above 256, yet the load must
  // succeed and fill the palette.
  const std::string longChunk = Chunk("data", std::string(1500, '\x55'));
  ASSERT_TRUE(LoadFile(Chunk("RIFF", "PAL " + longChunk)));
  EXPECT_EQ(Entry(254), (PaletteEntry{0x55, 0x55, 0x55, PC_RESERVED}));

  // Three data chunks compete: a long one inside, the record after it, and a long one past the end
  // of the RIFF contents. The record must win, and as it brings two entries, the rest turn black.
  ASSERT_TRUE(LoadFile(Chunk("RIFF", "PAL " + longChunk + Chunk("odd ", "x") +
                                         Chunk("data", kRecord) + Chunk("more", "xxxx")) +
                       longChunk));
  EXPECT_EQ(palette.GetNumEntries(), 256);
  EXPECT_EQ(Entry(0), (PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(Entry(1), (PaletteEntry{10, 20, 30, PC_RESERVED}));
  EXPECT_EQ(Entry(2), (PaletteEntry{0, 0, 0, PC_RESERVED}));
}

TEST_F(PaletteTest, OtherFilesLoadNothing) {
  const std::string data = Chunk("data", kRecord);
  // The last case would trap a loader that steps by a signed size: 0xFFFFFFF8 is -8, which cancels
  // the 8 bytes of the chunk's header and leads back to the same chunk.
  for (const std::string& contents :
       {""s, "RIFF"s, Chunk("RIFX", "PAL " + data), Chunk("RIFF", "WAVE" + data),
        Chunk("RIFF", "PAL dat"), "RIFF\0\0\0\0PAL "s + data,
        "RIFF\xFF\xFF\xFF\xFFPAL loop\xF8\xFF\xFF\xFF"s + data}) {
    EXPECT_FALSE(LoadFile(contents)) << contents;
  }
  EXPECT_FALSE(palette.LoadEntries("missing.pal", kF_None));
  EXPECT_EQ(Entry(1), (PaletteEntry{3, 2, 1, PC_RESERVED}));
}

TEST_F(PaletteTest, OnlyADisplayWithAPaletteLosesItsColoursUntilTheCleanup) {
  const platform::ColorRef face = platform::GetSysColor(platform::COLOR_BTNFACE);
  TPalette::Init();
  EXPECT_EQ(platform::GetSysColor(platform::COLOR_BTNFACE), face);

  host.SetDisplay({640, 480}, 8);
  TPalette::Init();
  // The second call must change nothing: were it to save the colours again, the cleanup would
  // bring back white instead of the original face.
  TPalette::Init();
  EXPECT_THAT(host.debugLines, ElementsAre("NEW SYSTEM COLORS 1"));
  EXPECT_EQ(platform::GetSystemPaletteUse(TScreenDC()), platform::SYSPAL_NOSTATIC);
  EXPECT_EQ(platform::GetSysColor(platform::COLOR_BTNFACE), platform::kWhite);
  EXPECT_EQ(platform::GetSysColor(platform::COLOR_BTNSHADOW), platform::kBlack);

  RunPaletteCleanup();
  EXPECT_EQ(platform::GetSystemPaletteUse(TScreenDC()), platform::SYSPAL_STATIC);
  EXPECT_EQ(platform::GetSysColor(platform::COLOR_BTNFACE), face);
}

}  // namespace
