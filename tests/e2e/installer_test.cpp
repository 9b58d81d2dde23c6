// The real executable under Xvfb, worked as a user would. The finer cases are in tests/app.
#include <csignal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/installer_run.h"

namespace {

using art::kOver;
using testing::IsEmpty;

constexpr const char* kCDPrompt = "Facetry";

class Installer : public testing::Test, public InstallerRun {
 protected:
  /// Under the sanitizers, exit code 0 also means that nothing leaked.
  void QuitByButton() {
    Click(art::Quit(kOver));
    EXPECT_EQ(program->WaitForExit(), 0);
  }

  // The setting and the marker file have to be changed before Start. On return the prompt has the
  // keyboard, so the next Type answers it.
  void StartWithoutCD() {
    Configure(drives, "CheckCD=true");
    drives.Remove(R"(data\present.cd)");
    Start();
    AwaitWindow(kCDPrompt);
  }
};

TEST_F(Installer, PlaysTheOpeningSequenceAndQuits) {
  Start();
  Await(art::kFirstMovie);
  Await(art::Black());
  Await(art::kSecondMovie);
  Await(art::Black());
  Await(art::Brand());
  Await(art::Heading());
  for (int row = 0; row < 5; ++row) Await(art::Install(row));

  MoveMouse({440, 210});
  Await(art::Cursor({440, 210}));
  QuitByButton();
}

TEST_F(Installer, EscapeCutsTheMoviesShortAndCtrlQQuits) {
  Start();
  AwaitStage();
  Await(art::kFirstMovie);
  Type("Escape");
  // If Escape cut only the first movie, the second would end this wait and the next line would
  // fail at once, instead of after a minute.
  Await("the brand picture", [this] { return Shows(art::Brand()) || Shows(art::kSecondMovie); });
  EXPECT_TRUE(Shows(art::Brand()));

  Await(art::Heading());
  Type("ctrl+q");
  EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(Installer, ShowsDetailsAndCredits) {
  StartAtMainScreen();
  Click(art::Details(1, kOver));
  Await(art::Description(1));
  Click(art::DescriptionOK(kOver));
  Await(art::Heading());

  Click(art::GoCredits(kOver));
  Await(art::Credits());
  Type("Return");
  Await(art::Heading());
  QuitByButton();
}

TEST_F(Installer, InstallsRemembersAndUninstalls) {
  StartAtMainScreen();
  Click(art::Install(2, kOver));
  Await(art::InstallSuccess(2));
  EXPECT_EQ(drives.Tree(DestinationOf(2)), drives.Tree(SourceOf(2)));
  EXPECT_TRUE(drives.Exists(DestinationOf(2) + R"(\looks\plum.ini)"));
  EXPECT_EQ(RecordOf(2), "1");
  Click(art::SuccessOK(kOver));
  Await(art::InstalledMark(2));
  QuitByButton();

  // A new process on the same drives: the mark can only come from what the first run left there.
  StartAtMainScreen();
  Await(art::InstalledMark(2));
  Click(art::Uninstall(2, kOver));
  Await(art::UninstallSuccess(2));
  EXPECT_FALSE(drives.Exists(DestinationOf(2)));
  EXPECT_EQ(RecordOf(2), "0");
  Click(art::SuccessOK(kOver));
  Await(art::Install(2));
  QuitByButton();
}

TEST_F(Installer, SaysWhenFacetryIsMissing) {
  drives.Remove(kProductProfile);
  StartAtMainScreen();
  Click(art::Install(0, kOver));
  Await(art::Error(1));
  Click(art::ErrorOK(kOver));
  Await(art::Heading());
  Await(art::Install(0));
  EXPECT_THAT(drives.Tree(R"(C:\FACETRY)"), IsEmpty());
  EXPECT_FALSE(drives.Exists(kProductProfile));
  QuitByButton();
}

TEST_F(Installer, APanelBlocksTheClicksBehindIt) {
  StartAtMainScreen();
  Click(art::Details(0, kOver));
  Await(art::Description(0));
  // Two places behind the panel, in the row of Install(3) and on Quit. Click would not do, since
  // it first waits for the button to light up.
  ClickAt({555, art::Install(3).Centre().y});
  ClickAt(art::Quit().Centre());

  // Clicks are handled in order, so those two are over once this one has had its effect.
  Click(art::DescriptionOK(kOver));
  // Had Quit been hit, this wait would throw because the program ended; had Install been hit, the
  // tree below would not be empty.
  Await(art::Heading());
  EXPECT_THAT(drives.Tree(R"(C:\FACETRY)"), IsEmpty());
  QuitByButton();
}

TEST_F(Installer, CentresTheStageOnTheFullScreen) {
  Configure(drives, "FullScreen=true");
  // The screen is 800 by 600, so a stage of 640 by 480 leaves (800 - 640) / 2 = 80 at the sides
  // and (600 - 480) / 2 = 60 above and below.
  origin = {80, 60};
  // The constructor moved the pointer with the old origin. The same stage position now lies at
  // (100, 520) on the screen.
  MoveMouse({20, 460});
  StartAtMainScreen();
  EXPECT_EQ(desktop.BoundsOf(AwaitWindow(kTitle)), platform::Rect::At({}, Desktop::kSize));
  Click(art::Install(4, kOver));
  Await(art::InstallSuccess(4));
  Click(art::SuccessOK(kOver));
  QuitByButton();
}

TEST_F(Installer, GoesOnOnceTheCDIsIn) {
  StartWithoutCD();
  // The marker appears while the prompt is still open, and Return then makes the program look
  // again.
  drives.Write(R"(data\present.cd)", "");
  Type("Return");
  AwaitStage();
  Type("Escape");
  Await(art::Heading());
  QuitByButton();
}

TEST_F(Installer, EndsWhenTheCDPromptIsCancelled) {
  StartWithoutCD();
  Type("Escape");
  EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(Installer, ReportsAnArithmeticSignalAndGoesOn) {
  StartAtMainScreen();
  // Sent from outside, so no calculation is interrupted that would fail again on return.
  program->Signal(SIGFPE);
  AwaitWindow("Catcher");
  Type("Return");
  Await(art::Heading());
  QuitByButton();
}

TEST_F(Installer, SaysWhenThereIsNoDisplay) {
  // Empty values remove the variables. Without WAYLAND_DISPLAY a Wayland client still tries the
  // default socket in XDG_RUNTIME_DIR, so that names a folder that has none.
  Process alone(
      {.command = {drives.HostPath("addon")},
       .environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", "/"}},
       .capturesErrors = true});
  EXPECT_THAT(alone.ReadLine(), testing::HasSubstr("no display"));
  EXPECT_EQ(alone.WaitForExit(), 1);
}

}  // namespace
