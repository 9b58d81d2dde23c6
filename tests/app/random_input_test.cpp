// Thousands of random clicks and keys, after which the screen, the record and the files must agree.
#include <array>
#include <random>
#include <vector>

#include "tests/support/installer_fixture.h"

namespace {

constexpr int kRows = 5;
constexpr int kRounds = 20;
constexpr int kStepsInARound = 50;

class RandomInputTest : public InstallerTest, public testing::WithParamInterface<unsigned> {
 protected:
  int Below(size_t count) { return static_cast<int>(mRandom() % count); }

  /// Mostly on a button, or where one may be.
  platform::Point Somewhere() {
    const int row = Below(kRows);
    const std::vector<Art> buttons = {art::Install(row), art::Install(row),    art::Install(row),
                                      art::SuccessOK(),  art::SuccessOK(),     art::Details(row),
                                      art::GoCredits(),  art::DescriptionOK(), art::CreditsOK()};
    if (Below(5) == 0) return {Below(700) - 30, Below(540) - 30};
    return buttons[Below(buttons.size())].Centre();
  }

  void Step() {
    constexpr std::array<int32_t, 4> kKeys{platform::VK_RETURN, platform::VK_RETURN,
                                           platform::VK_ESCAPE, 'Q'};
    const int choice = Below(200);
    if (choice < 130) {
      Click(Somewhere());
    } else if (choice < 150) {
      // An impatient user: all of it is in the queue before the installer looks.
      for (int i = 0; i < 3; ++i) host.Click(Somewhere());
      RunFor(50ms);
    } else if (choice < 170) {
      // A key in the middle of a drag.
      MoveMouse(Somewhere());
      host.PressButton();
      TypeKey(kKeys[Below(kKeys.size())]);
      MoveMouse(Somewhere());
      host.ReleaseButton();
      RunFor(20ms);
    } else if (choice < 199) {
      TypeKey(kKeys[Below(kKeys.size())]);
    } else {
      TypeCtrlKey('Q');
    }
    if (HasQuit()) StartAtMainScreen();
  }

  void ClosePanels() {
    for (int i = 0; i < 2; ++i) {
      TypeKey(platform::VK_RETURN);
      Click(art::SuccessOK());
    }
    TypeKey(platform::VK_RETURN);
    MoveMouse({5, 470});
  }

 private:
  std::mt19937 mRandom{GetParam()};
};

TEST_P(RandomInputTest, EveryRowAgreesWithTheRecordAndTheFiles) {
  // One pack is missing from the disc, so that error pictures come up too.
  const int brokenRow = static_cast<int>(GetParam() % kRows);
  drives.Remove(SourceOf(brokenRow));
  StartAtMainScreen();

  std::array<bool, kRows> wasInstalled{};
  int installs = 0;
  int uninstalls = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (int step = 0; step < kStepsInARound; ++step) Step();
    ClosePanels();
    for (int row = 0; row < kRows; ++row) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", row " << row);
      const bool installed = RecordOf(row) == "1";
      ASSERT_EQ(ShowsInstalled(row), installed);
      ASSERT_EQ(drives.Exists(DestinationOf(row)), installed);
      if (installed) {
        ASSERT_EQ(drives.Tree(DestinationOf(row)), drives.Tree(SourceOf(row)));
      }
      if (installed != std::exchange(wasInstalled[row], installed)) {
        ++(installed ? installs : uninstalls);
      }
    }
  }
  EXPECT_GT(installs, 5);
  EXPECT_GT(uninstalls, 5);
  EXPECT_THAT(BoxTexts(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputTest, testing::Values(1, 2, 3, 4));

}  // namespace
