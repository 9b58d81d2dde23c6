/*
 * Works the main screen with mouse and keys and checks it from three sides: the pictures shown,
 * the product's record and the files on the drives. Most tests prepare the drives first, then
 * start the program and click through its panels. A panel has to be closed before the next button
 * behind it can be used, which is why the clicks come in pairs of opening and closing.
 */
#include "app/scenes/main_scene.h"

#include <algorithm>
#include <vector>

#include "framework/runtime/stage.h"
#include "tests/support/installer_fixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

class MainSceneTest : public InstallerTest {
 protected:
  /// How much of the progress bar is filled, in pixels.
  int32_t BarWidth() const {
    // Counts pixels to the right from x = 205 until one has another colour, and stops at 230, the
    // width of a full bar.
    int32_t width = 0;
    while (width < 230 && Pixel({205 + width, 260}) == 0x8992B6) ++width;
    return width;
  }

  /// Clicks, and answers each width that the bar had on the screen while the panel was there.
  std::vector<int32_t> WatchProgress(const Art& button, const Art& panel) {
    std::vector<int32_t> widths;
    // The callback runs at each present, so it sees the frames drawn while Click is still at work.
    // Frames without the panel are passed over, and a width that repeats is noted once.
    host.OnPresent([&] {
      if (!Shows(panel)) return;
      EXPECT_EQ(gStage->GetCursorLevel(), 0);
      if (widths.empty() || widths.back() != BarWidth()) widths.push_back(BarWidth());
    });
    Click(button);
    // The callback holds a reference to the local `widths`, so it has to be gone before the method
    // returns.
    host.OnPresent({});
    return widths;
  }
};

TEST_F(MainSceneTest, RowsFollowTheProductsRecord) {
  drives.Write(kProductProfile,
               "[addons\\hair\\runway]\nInstalled=1\n[addons\\makeup\\evening]\nInstalled=0\n"
               "[addons\\hats\\seasonal]\nInstalled=1\n");
  StartAtMainScreen();
  // Rows 1 and 4 have Installed=1. A row with Installed=0 and a row with no section at all both
  // show as not installed.
  for (int row = 0; row < 5; ++row) EXPECT_EQ(ShowsInstalled(row), row == 1 || row == 4) << row;
}

TEST_F(MainSceneTest, AButtonShowsOverDownAndUp) {
  StartAtMainScreen();
  MoveMouse(art::Install(0).Centre());
  EXPECT_TRUE(Shows(art::Install(0, art::kOver)));
  host.PressButton();
  RunFor(20ms);
  EXPECT_TRUE(Shows(art::Install(0, art::kDown)));

  // The button is let go away from where it was pressed. That must count as no click, so the
  // picture returns to its resting state and nothing is recorded.
  MoveMouse({20, 20});
  host.ReleaseButton();
  RunFor(20ms);
  EXPECT_TRUE(Shows(art::Install(0, art::kUp)));
  EXPECT_EQ(RecordOf(0), "");
}

TEST_F(MainSceneTest, EveryRowDescribesInstallsAndUninstallsItsOwnPack) {
  StartAtMainScreen();
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    Click(art::Details(row));
    EXPECT_TRUE(Shows(art::Description(row)));
    Click(art::DescriptionOK());

    Click(art::Install(row));
    EXPECT_TRUE(Shows(art::InstallSuccess(row)));
    Click(art::SuccessOK());
    EXPECT_TRUE(ShowsInstalled(row));
    EXPECT_EQ(RecordOf(row), "1");
    // Compares the whole trees, so a file too many fails the test as much as one that is missing
    // or differs.
    EXPECT_EQ(drives.Tree(DestinationOf(row)), drives.Tree(SourceOf(row)));

    Click(art::Uninstall(row));
    EXPECT_TRUE(Shows(art::UninstallSuccess(row)));
    Click(art::SuccessOK());
    EXPECT_FALSE(ShowsInstalled(row));
    EXPECT_FALSE(drives.Exists(DestinationOf(row)));
    EXPECT_TRUE(Shows(art::Heading()));
  }
}

TEST_F(MainSceneTest, TheBarMovesOnTheScreenWithEveryEntry) {
  // The widths below hold for six entries only, so another number stops the test here.
  ASSERT_EQ(drives.Tree(SourceOf(1)).size(), 6);
  StartAtMainScreen();
  // Entry i of 6 fills 230 * i / 6 pixels, rounded down: 38.3 gives 38, 76.7 gives 76 and 191.7
  // gives 191.
  const auto sixths = ElementsAre(0, 38, 76, 115, 153, 191, 230);
  EXPECT_THAT(WatchProgress(art::Install(1), art::Installing(1)), sixths);
  Click(art::SuccessOK());
  EXPECT_THAT(WatchProgress(art::Uninstall(1), art::Uninstalling(1)), sixths);
  EXPECT_EQ(gStage->GetCursorLevel(), 1);
}

TEST_F(MainSceneTest, EveryPanelBlocksWhatLiesBehindIt) {
  // Without its source, installing row 2 fails, which is how the last pair below gets its error
  // panel.
  drives.Remove(SourceOf(2));
  StartAtMainScreen();
  // The order matters: row 0 must be installed by the third pair before the fourth can uninstall
  // it.
  const std::pair<Art, Art> openAndClose[] = {{art::Details(0), art::DescriptionOK()},
                                              {art::GoCredits(), art::CreditsOK()},
                                              {art::Install(0), art::SuccessOK()},
                                              {art::Uninstall(0), art::SuccessOK()},
                                              {art::Install(2), art::ErrorOK()}};
  for (const auto& [open, close] : openAndClose) {
    SCOPED_TRACE(open.file);
    Click(open);
    // Aims at the buttons of row 4 and then at Quit while the panel is open. The empty record of
    // row 4 and the running program show that neither click got through.
    Click({555, art::Install(4).Centre().y});
    Click(art::Quit());
    ASSERT_FALSE(HasQuit());
    Click(close);
    EXPECT_TRUE(Shows(art::Heading()));
    EXPECT_EQ(RecordOf(4), "");
  }
  // The same click quits once no panel is open, so the earlier ones were not simply badly aimed.
  Click(art::Quit());
  EXPECT_TRUE(HasQuit());
}

TEST_F(MainSceneTest, WhichPanelsEnterClosesAndCtrlQQuitsOver) {
  struct Case {
    Art opener;
    Art panel;
    bool enterCloses;
    bool quits;
  };
  drives.Remove(SourceOf(2));
  for (const auto& [opener, panel, enterCloses, quits] : {
           Case{art::Details(3), art::Description(3), true, true},
           Case{art::GoCredits(), art::Credits(), true, false},
           Case{art::Install(0), art::InstallSuccess(0), false, true},
           Case{art::Install(2), art::Error(2), false, true},
       }) {
    SCOPED_TRACE(panel.file);
    // A fresh start for each case, since the one before may have quit the program.
    StartAtMainScreen();
    Click(opener);
    TypeKey('Q');
    TypeKey(platform::VK_ESCAPE);
    ASSERT_TRUE(Shows(panel));
    TypeKey(platform::VK_RETURN);
    EXPECT_EQ(Shows(art::Heading()), enterCloses);

    // Enter may have closed the panel. It is opened again so that Ctrl+Q is always pressed with a
    // panel showing.
    if (enterCloses) Click(opener);
    TypeCtrlKey('Q');
    EXPECT_EQ(HasQuit(), quits);
  }
}

TEST_F(MainSceneTest, ReportsWhereItInstallsOrThatItCannot) {
  Configure(drives, "Message=true");
  StartAtMainScreen();
  Click(art::Install(0));
  Click(art::SuccessOK());
  EXPECT_THAT(host.debugLines, Contains(R"(Installing to C:\FACETRY)"));

  // The profile goes while the program runs, so the second install has to look the product up
  // again to notice it.
  drives.Remove(kProductProfile);
  Click(art::Install(1));
  EXPECT_THAT(host.debugLines, Contains("error: could not find fty package directory"));
  EXPECT_TRUE(Shows(art::Error(1)));
}

TEST_F(MainSceneTest, AFailureLeavesTheRowAsItWasAndReusesItsPicture) {
  // A folder stands where the pack's file pack.ini has to go, so the copy cannot succeed.
  drives.MakeFolder(DestinationOf(0) + R"(\pack.ini)");
  StartAtMainScreen();
  const auto mediaBefore = MainScene().GetMedia().GetNumElements();
  for (int attempt = 0; attempt < 2; ++attempt) {
    Click(art::Install(0));
    EXPECT_TRUE(Shows(art::Error(8)));
    Click(art::ErrorOK());
    EXPECT_FALSE(ShowsInstalled(0));
  }
  // Measured ahead of both failures: two attempts together may add two elements, so the count does
  // not grow with every failure.
  EXPECT_EQ(MainScene().GetMedia().GetNumElements(), mediaBefore + 2);

  drives.Remove(DestinationOf(0));
  Click(art::Install(0));
  Click(art::SuccessOK());
  // A file that the pack did not bring makes the uninstall fail, and the row must then still show
  // as installed.
  drives.Write(DestinationOf(0) + R"(\looks\.mine)", "");
  Click(art::Uninstall(0));
  EXPECT_TRUE(Shows(art::Error(8)));
  Click(art::ErrorOK());
  EXPECT_TRUE(ShowsInstalled(0));
}

TEST_F(MainSceneTest, EveryCodeHasAPicture) {
  StartAtMainScreen();
  for (const int code : {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -666}) {
    MainScene().ShowError(static_cast<FTYPackReturnCode>(code));
    RunFor(20ms);
    // Codes below -11 share the last picture: -666 becomes 666, which is cut to 11.
    EXPECT_TRUE(Shows(art::Error(std::min(-code, 11)))) << code;
    Click(art::ErrorOK());
  }
  EXPECT_EQ(GSceneMainScene::GetErrorString(eFTY_OSError), "Error: OS Error");
  EXPECT_EQ(GSceneMainScene::GetErrorString(eFTY_CouldNotCreateDirectory),
            "An unknown error has occurred.");
}

TEST_F(MainSceneTest, ErrorPicturesAreMadeAnewAfterTheSceneHasDeletedThem) {
  StartAtMainScreen();
  MainScene().ShowError(eFTY_OSError);
  MainScene().Kill();
  MainScene().Uninit();
  RunFor(20ms);
  EXPECT_TRUE(Shows(art::Background()));
  // The error table is reached without a scene and outlives its media. A pointer left in it would
  // lead the next ShowError to a deleted picture, so it must be null after Uninit.
  EXPECT_FALSE(GSceneMainScene::GetError(eFTY_OSError)->error_dib);

  MainScene().Play();
  MainScene().ShowError(eFTY_OSError);
  RunFor(20ms);
  EXPECT_TRUE(Shows(art::Error(3)));
}

}  // namespace
