#include "platform/video/picture_decoder.h"

#include "tests/support/allocation_meter.h"
#include "tests/support/av_files.h"
#include "tests/support/host_fixture.h"

namespace platform {
namespace {

using PictureDecoderTest = HostTest;

// Every picture on the way to a frame is decoded, but each is let go once a later one has come, so
// that a seek across a whole movie holds no more than one across a few frames.
TEST_F(PictureDecoderTest, ALongSeekHoldsNoMoreThanTheDecodersDelay) {
  ASSERT_TRUE(AllocationMeter::Works());
  constexpr int32_t kFrames = 600;
  constexpr int32_t kWidth = 320;
  constexpr int32_t kHeight = 240;
  // One key frame only, so that the seek has to decode the whole way.
  drives.Write("long.avi", TestMovie{.coding = "mpeg4 -bf 2 -g 1000 -sc_threshold 1000000000",
                                     .width = kWidth,
                                     .height = kHeight,
                                     .rate = 25,
                                     .frames = kFrames}
                               .Encode());
  const std::unique_ptr<PictureDecoder> decoder = PictureDecoder::Open("LONG.AVI");
  ASSERT_TRUE(decoder);
  ASSERT_EQ(decoder->FrameCount(), kFrames);
  const AllocationMeter meter;
  ASSERT_TRUE(decoder->Decode(kFrames - 1));
  // The decoder's own references, the current picture and the one that the reordering sends ahead
  // of its time; a hundred pictures would be a leak.
  constexpr int64_t kPictureBytes = kWidth * kHeight * 3 / 2;
  EXPECT_LT(meter.Peak(), 8 * kPictureBytes);
}

}  // namespace
}  // namespace platform
