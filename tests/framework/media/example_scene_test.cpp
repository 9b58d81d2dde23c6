/*
 * Plays LampScene with tiny pictures and checks that a click at (4, 4) turns the pixel at (20, 4)
 * yellow, which lasts through 1000 ms and ends one millisecond later.
 */
#include "example_scene.h"  // The listing of docs/architecture.md.

#include "tests/support/picture_fixture.h"

namespace {

using ExampleSceneTest = PictureFixture;

TEST_F(ExampleSceneTest, TheButtonLightsTheLampForASecond) {
  WritePicture("room.dib", Sketch(8, std::string(24, 'B')));
  WritePicture("lamp.dib", {"Y"});
  WritePicture("up.dib", {"W"});
  WritePicture("down.dib", {"R"});
  (new LampScene)->Play();

  constexpr TRect kLamp{20, 4, 1, 1};
  EXPECT_EQ(Seen(kLamp), Sketch{"B"});
  Click({4, 4});
  RunFor(1000ms);
  EXPECT_EQ(Seen(kLamp), Sketch{"Y"});
  RunFor(1ms);
  EXPECT_EQ(Seen(kLamp), Sketch{"B"});
}

}  // namespace
