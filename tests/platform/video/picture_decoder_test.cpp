#include "platform/video/picture_decoder.h"

#include "tests/support/av_files.h"
#include "tests/support/host_fixture.h"

namespace platform {
namespace {

using PictureDecoderTest = HostTest;

// Every picture on the way to a frame is decoded, but each is let go once a later one has come, so
// that a seek across a whole movie holds no more than one across a few frames.
TEST_F(PictureDecoderTest, ALongSeekHoldsNoMoreThanTheDecodersDelay) {
  constexpr int32_t kFrames = 600;
  // One key frame only, so that the seek has to decode the whole way.
  drives.Write("long.avi", TestMovie{.coding = "mpeg4 -bf 2 -g 1000 -sc_threshold 1000000000",
                                     .rate = 25,
                                     .frames = kFrames}
                               .Encode());
  const std::unique_ptr<PictureDecoder> decoder = PictureDecoder::Open("LONG.AVI");
  ASSERT_TRUE(decoder);
  ASSERT_EQ(decoder->FrameCount(), kFrames);
  ASSERT_TRUE(decoder->Decode(kFrames - 1));
  // The current picture, and the one that the reordering sends ahead of its time.
  EXPECT_LE(decoder->MostPicturesHeld(), 2U);
}

}  // namespace
}  // namespace platform
