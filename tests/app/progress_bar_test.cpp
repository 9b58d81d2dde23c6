/*
 * Checks the progress bar by the pixels it leaves in the window. The bar is 230 wide and 25 high
 * at (10, 20), so row 44 is its last. Colours are counted straight after a setter, without a pass
 * of the loop, which proves that the setter itself draws.
 */
#include "app/progress_bar.h"

#include "framework/runtime/scene.h"
#include "tests/support/app_fixture.h"

namespace {

constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

class ProgressBarTest : public AppTest {
 protected:
  ProgressBarTest() {
    scene->Play();
    bar->Show();
    Settle();
  }

  /// The pixels of this colour in the bar's last row. No pass of the loop runs.
  int32_t Count(uint32_t color) const {
    int32_t count = 0;
    for (int32_t x = 0; x < 640; ++x) count += WindowPixel(x, 44) == color;
    return count;
  }

  TScene* scene = new TScene;
  ZRProgressBar* bar =
      scene->Create<ZRProgressBar>(230, 25, 10, 20, k_NoFlag, scene, 0, ColorOf('B'), ColorOf('W'));
};

TEST_F(ProgressBarTest, ShowsEachValueAtOnce) {
  struct Case {
    int16_t minimum;
    int16_t maximum;
    int16_t value;
    int32_t filled;
  };
  EXPECT_EQ(Count(kWhite), 230);
  // The filled width is rounded down: 1 of 3 gives 230 / 3 = 76. Values outside the range are
  // clipped, an empty or reversed range must not divide by zero, and the full 16-bit range needs
  // wider arithmetic.
  for (const auto [minimum, maximum, value, filled] :
       {Case{0, 10, 5, 115}, Case{0, 3, 1, 76}, Case{0, 3, 4, 230}, Case{0, 3, -1, 0},
        Case{0, 0, 1, 230}, Case{20, 10, 20, 0}, Case{-32768, 32767, 0, 115},
        Case{32767, 32767, 32767, 0}}) {
    SCOPED_TRACE(testing::Message() << value << " of " << minimum << ".." << maximum);
    bar->SetMinimumValue(minimum);
    bar->SetMaximumValue(maximum);
    bar->SetValue(value);
    EXPECT_EQ(Count(kBlue), filled);
    EXPECT_EQ(Count(kWhite), 230 - filled);
    EXPECT_EQ(WindowPixel(10, 20), filled > 0 ? kBlue : kWhite);
  }
}

TEST_F(ProgressBarTest, ANewBackgroundWaitsForTheNextChange) {
  bar->SetMaximumValue(2);
  bar->SetValue(1);
  bar->SetBackgroundColor(ColorOf('Y'));
  Settle();
  EXPECT_EQ(Count(kWhite), 115);

  // Changing the bar's colour redraws both parts, which brings out the yellow set earlier.
  bar->SetBarColor(ColorOf('R'));
  EXPECT_EQ(Count(0xFF0000), 115);
  EXPECT_EQ(Count(0xFFFF00), 115);
}

TEST_F(ProgressBarTest, ACopySharesThePixels) {
  auto* copy =
      scene->Create<ZRProgressBar>(*bar, 300, 20, k_Autoshow, scene, 0, ColorOf('R'), ColorOf('W'));
  copy->Show();
  bar->SetValue(1);
  // Both bars turn blue, 2 * 230 pixels, although the copy was given red.
  EXPECT_EQ(Count(kBlue), 460);
}

}  // namespace
