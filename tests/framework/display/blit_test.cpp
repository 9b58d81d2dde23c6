/*
 * Runs the pixel kernels of TGraphic at four bit depths on small blocks written as rows of
 * letters. A test builds source and destination, hands areas of them to a kernel and compares the
 * whole destination, so that a stray write outside the area shows as well. The bit depth is static
 * state that Block reads whenever it builds, measures or converts pixels, so the fixture sets it
 * before a test body runs.
 */
#include <string>
#include <vector>

#include "framework/display/graphic.h"
#include "tests/support/display_fixture.h"

namespace {

/// Pixels named by letters. Pixels of different letters differ only in their last byte, so that a
/// kernel which looks at too few bytes goes wrong.
class Block {
 public:
  // The width comes from the first row, so there must be one, and the others must be as long. Rows
  // follow each other without padding.
  explicit Block(const Sketch& rows) : mWidth(static_cast<int32_t>(rows[0].size())) {
    for (const std::string& row : rows) {
      for (const char letter : row) {
        mBytes.insert(mBytes.end(), TGraphic::GetBPP() - 1, 0x80);
        mBytes.push_back(letter);
      }
    }
  }

  // Reads a pixel back from a block, so that the colour matches the bytes of that letter at the
  // current depth.
  static TColor Color(char letter) {
    return TGraphic::GetColor(Block(Sketch{{letter}}).mBytes.data());
  }

  // The area refers to the block's own bytes, which is how a kernel changes the destination.
  TPixelArea Area(const TRect& rect) { return {mBytes, mWidth * TGraphic::GetBPP(), rect}; }
  bool operator==(const Block&) const = default;

  // GoogleTest calls this for a failed comparison. Leaving out the filler bytes prints just the
  // letters.
  friend void PrintTo(const Block& block, std::ostream* out) {
    for (const uint8_t byte : block.mBytes) {
      if (byte != 0x80) *out << byte;
    }
  }

 private:
  int32_t mWidth;
  std::vector<uint8_t> mBytes;
};

class BlitTest : public DisplayTest, public testing::WithParamInterface<TBitDepth> {
 protected:
  BlitTest() { TGraphic::SetBitDepth(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(AtEveryDepth, BlitTest,
                         testing::Values(kBitDepth8, kBitDepth16, kBitDepth24, kBitDepth32));

TEST_P(BlitTest, CopiesMirrorAndLeaveOutTheKey) {
  const auto after = [](auto kernel) {
    // The x pixels surround the area that is read and the dashes the one that is written, so an
    // offset that is wrong by one shows in the result.
    Block src({"xxxxx", "xxabk", "xxdef"});
    Block dst({"-----", "-----", "-----"});
    kernel(dst.Area({1, 0, 3, 2}), src.Area({2, 1, 3, 2}));
    return dst;
  };
  const auto keyed = [](auto kernel) {
    return [kernel](auto dst, auto src) { kernel(dst, src, Block::Color('k')); };
  };
  EXPECT_EQ(after([](auto... areas) { TGraphic::CopyBits(areas...); }),
            Block({"-abk-", "-def-", "-----"}));
  EXPECT_EQ(after(TGraphic::CopyBitsFlipX), Block({"-kba-", "-fed-", "-----"}));
  EXPECT_EQ(after(TGraphic::CopyBitsFlipY), Block({"-def-", "-abk-", "-----"}));
  EXPECT_EQ(after(TGraphic::CopyBitsFlipXY), Block({"-fed-", "-kba-", "-----"}));
  EXPECT_EQ(after(keyed([](auto... all) { TGraphic::TransparentBlt(all...); })),
            Block({"-ab--", "-def-", "-----"}));
  EXPECT_EQ(after(keyed(TGraphic::TransparentBltFlipX)), Block({"--ba-", "-fed-", "-----"}));
  EXPECT_EQ(after(keyed(TGraphic::TransparentBltFlipY)), Block({"-def-", "-ab--", "-----"}));
  EXPECT_EQ(after(keyed(TGraphic::TransparentBltFlipXY)), Block({"-fed-", "--ba-", "-----"}));
}

TEST_P(BlitTest, WholeBlocksAreCopiedRowForRow) {
  const TRect all{0, 0, 2, 2};
  Block src({"ab", "cd"});
  Block dst({"--", "--"});
  TGraphic::CopyBits(dst.Area(all), src.Area(all));
  EXPECT_EQ(dst, src);
  TGraphic::CopyBitsFlipX(dst.Area(all), src.Area(all));
  EXPECT_EQ(dst, Block({"ba", "dc"}));
}

TEST_P(BlitTest, CollisionNeedsASharedOpaquePosition) {
  const TRect all{0, 0, 2, 2};
  const TColor key = Block::Color('k');
  Block a({"ak", "kk"});
  // Block a is opaque only at its top left. Each of these is opaque at one corner, which falls on
  // that position under just one way of mirroring, so one check in four hits.
  const std::vector<Sketch> corners{{"bk", "kk"}, {"kb", "kk"}, {"kk", "bk"}, {"kk", "kb"}};
  for (size_t i = 0; i < corners.size(); ++i) {
    Block b(corners[i]);
    EXPECT_EQ(TGraphic::CheckCollision(a.Area(all), b.Area(all), key), i == 0);
    EXPECT_EQ(TGraphic::CheckCollisionFlipX(a.Area(all), b.Area(all), key), i == 1);
    EXPECT_EQ(TGraphic::CheckCollisionFlipY(a.Area(all), b.Area(all), key), i == 2);
    EXPECT_EQ(TGraphic::CheckCollisionFlipXY(a.Area(all), b.Area(all), key), i == 3);
  }
}

TEST_P(BlitTest, UnequalEmptyAndStrayAreasAreRefused) {
  const Block before({"--", "--"});
  Block src({"ab", "cd"});
  // In order: unequal heights, no width, a right edge at 3 in a block 2 wide, a top edge at -1,
  // and a source that runs one row past its end.
  for (const auto& [to, from] :
       std::vector<std::pair<TRect, TRect>>{{{0, 0, 2, 2}, {0, 0, 2, 1}},
                                            {{0, 0, 0, 2}, {0, 0, 0, 2}},
                                            {{1, 0, 2, 1}, {0, 0, 2, 1}},
                                            {{0, -1, 2, 2}, {0, 0, 2, 2}},
                                            {{0, 0, 2, 2}, {0, 1, 2, 2}}}) {
    Block dst = before;
    TGraphic::CopyBits(dst.Area(to), src.Area(from));
    TGraphic::TransparentBlt(dst.Area(to), src.Area(from), Block::Color('k'));
    EXPECT_EQ(dst, before);
    EXPECT_FALSE(TGraphic::CheckCollision(dst.Area(to), src.Area(from), Block::Color('k')));
  }
}

TEST_P(BlitTest, FillsAreRoundedToFourBytesAndSkipNarrowAreas) {
  const auto filled = [](int32_t left, int32_t width) {
    Block block({"--------", "--------"});
    TGraphic::FillBlt(block.Area({left, 1, width, 1}), Block::Color('c'));
    return block;
  };
  const auto row = [](const char* bits8, const char* bits16, const char* wider) {
    const TBitDepth depth = GetParam();
    return Block({"--------", depth == kBitDepth8 ? bits8 : depth == kBitDepth16 ? bits16 : wider});
  };
  EXPECT_EQ(filled(0, 3), Block({"--------", "--------"}));
  EXPECT_EQ(filled(1, 4), Block({"--------", "-cccc---"}));
  // Five pixels take 5 bytes at 8 bits and 10 at 16, which are rounded up to 8 and 12 bytes, so 8
  // and 6 pixels are filled. At 32 bits 20 bytes need no rounding.
  EXPECT_EQ(filled(0, 5), row("cccccccc", "cccccc--", "ccccc---"));
  // Rounding up would pass the end of the row here, since 3 + 8 and 3 + 6 are more than 8. The
  // fill is cut to 4 pixels at both depths instead.
  EXPECT_EQ(filled(3, 5), row("---cccc-", "---cccc-", "---ccccc"));
}

}  // namespace
