/*
 * Runs the add-on pack on the fixture's host and drives and checks what a user would notice:
 * boxes, pictures, the cursor, sound and debug lines. Some tests call WinMain, which returns once
 * the program has ended, so input is scheduled beforehand. Others go step by step with Start,
 * RunFor and ShutDown. Configuration and files are put in place before the start that is to read
 * them.
 */
#include "app/addon_pack.h"

#include <csignal>
#include <iostream>

#include "app/catcher.h"
#include "app/checks.h"
#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/base/text.h"
#include "framework/display/graphic.h"
#include "framework/media/sound/sound_medium.h"
#include "framework/media/sound/wave_mix_sound.h"
#include "framework/runtime/execute_app.h"
#include "platform/resources.h"
#include "tests/support/av_files.h"
#include "tests/support/installer_fixture.h"

namespace {

using platform::Answer;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

class AddonPackTest : public InstallerTest {
 protected:
  static int RunProgram() { return WinMain(platform::kProgramInstance, {}, "", 0); }
};

TEST_F(AddonPackTest, RunsFromStartToQuitAndPutsTheVolumeBack) {
  const int32_t volume = ZRSound::GetGlobalVolume();
  const int64_t heap = HeapBytesInUse();
  host.After(20s, [&] {
    EXPECT_NE(host.FindWindow("Facetry Add-On Pack"), nullptr);
    EXPECT_FALSE(host.IsCursorVisible());
    // Changing the volume gives the program something to put back; otherwise the check after the
    // run would pass even if nothing were restored.
    ZRSound::SetGlobalVolume(volume / 2);
    host.PressKey(platform::VK_LCONTROL);
    host.TypeKey('Q');
  });

  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(ZRSound::GetGlobalVolume(), volume);
  EXPECT_TRUE(host.IsCursorVisible());
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_THAT(host.debugLines, IsEmpty());
  EXPECT_EQ(HeapBytesInUse(), heap);
}

TEST_F(AddonPackTest, StartsTheSoundSessionWithTheStageAndEndsItAtTheEnd) {
  drives.Write("beep.wav", SteadyWave({500, 500}, 100));
  // Loading a sound serves as the probe for the session: it must fail before the start, work after
  // it and fail again after the shutdown.
  const auto loads = [] { return TMSWaveMixSound(100, 50).LoadSound("beep.wav", kF_None); };
  EXPECT_FALSE(loads());
  ASSERT_TRUE(Start());
  EXPECT_TRUE(loads());
  ShutDown();
  EXPECT_FALSE(loads());
}

TEST_F(AddonPackTest, NeedsThousandsOfColours) {
  // 8 and 15 bits are refused with one box each, while 16 and 32 start without any, which makes
  // two boxes in all.
  for (const int32_t bits : {8, 15, 16, 32}) {
    host.SetDisplay({1024, 768}, bits);
    EXPECT_EQ(Start(), bits >= 16) << bits;
    ShutDown();
  }
  ASSERT_THAT(host.boxes, SizeIs(2));
  EXPECT_EQ(host.boxes[0].caption, "Unsupported video mode");
}

TEST_F(AddonPackTest, EndsSilentlyWithoutItsConfiguration) {
  // The file exists but lacks the expected section; the second run has no file at all. Both must
  // end with 0 and show nothing.
  drives.Write("config.ini", "[Other]\nDataPath=.\\data\\\n");
  EXPECT_EQ(RunProgram(), 0);
  drives.Remove("config.ini");
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_THAT(host.boxes, IsEmpty());
  EXPECT_THAT(host.presented, IsEmpty());
}

TEST_F(AddonPackTest, SwitchesCountOnlyWhenSpelledExactly) {
  struct Case {
    const char* lines;
    bool movies;
    bool fullScreen;
    bool messages;
  };
  // The first row gives the defaults. `FALSE`, `True` and a value with a leading space leave them
  // unchanged. The last row expects no messages despite `Message=true`, as full screen is on.
  for (const auto& [lines, movies, fullScreen, messages] : {
           Case{"", true, false, false},
           Case{"Movies=false\nMessage=true", false, false, true},
           Case{"Movies=FALSE\nMessage=True\nFullScreen=TRUE", true, false, false},
           Case{"Movies= false\nFullScreen=true\nMessage=true", true, true, false},
       }) {
    SCOPED_TRACE(lines);
    Configure(drives, lines);
    // Switched on before every start, so a row that expects no messages proves that starting
    // turned them off.
    TError::EnableMessage();
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->AreMoviesPlayable(), movies);
    EXPECT_EQ(TGraphic::GetFullScreen(), fullScreen);
    // Drops what the start itself wrote, so that only the probe counts.
    host.debugLines.clear();
    TError::OutputWindow("probe");
    EXPECT_EQ(!host.debugLines.empty(), messages);
  }
}

TEST_F(AddonPackTest, LongValuesAreKeptWholeAndNeverInterpreted) {
  const std::string value(240, 'x');
  // The folder's name consists of printf conversions, so a path used as a format string would come
  // out changed.
  std::filesystem::rename(drives.HostPath("data"), drives.HostPath("%s%n"));
  Configure(drives, "DataPath=%s%n\\\nMessage=true\nCheckCD=true\nNavigation=" + value +
                        "\nCDDrive=" + value + "\nMovies=" + value);
  ASSERT_TRUE(Start());
  EXPECT_EQ(app->GetCurrentDir(), value);
  EXPECT_EQ(app->GetCDDrive(), value);
  EXPECT_THAT(host.debugLines, Contains(R"(%s%n\present.cd)"));
  EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(AddonPackTest, TheDataPathMustLeaveRoomForEveryFile) {
  size_t longestName = 0;
  for (const auto& [name, contents] : drives.Tree("data")) {
    longestName = std::max(longestName, name.size());
  }
  // Leaves room for the backslash, the longest name and the final null. If kPathSize were 100 and
  // the longest name 20, the folder would get 78 characters, and 78 + 1 + 20 + 1 is exactly 100.
  // One more `d` below is too many.
  const std::string folder(kPathSize - 1 - longestName - 1, 'd');
  std::filesystem::rename(drives.HostPath("data"), drives.HostPath(folder));
  Configure(drives, "DataPath=" + folder + "\\");
  StartAtMainScreen();
  EXPECT_TRUE(Shows(art::Install(0)));

  Configure(drives, "DataPath=" + folder + "d\\");
  EXPECT_FALSE(Start());
  EXPECT_THAT(BoxTexts(), ElementsAre(HasSubstr("DataPath in config.ini is too long")));
}

TEST_F(AddonPackTest, ReadsTheConfigurationOfTheStartUpFolder) {
  // With this file gone, only the one in the start-up folder can supply the settings.
  drives.Remove("config.ini");
  drives.Write(R"(C:\start\config.ini)", "[SND]\nDataPath=.\\data\\\n");
  drives.StartIn(R"(C:\start)");
  StartAtMainScreen();
  Click(art::Install(0));
  EXPECT_TRUE(Shows(art::InstallSuccess(0)));
}

TEST_F(AddonPackTest, AsksForTheCDUntilItIsInOrTheUserGivesUp) {
  Configure(drives, "CheckCD=true");
  drives.Remove(R"(data\present.cd)");
  // OK makes the program look again and Cancel gives up, hence two boxes for one failed start.
  host.AnswerNextBox(Answer::kOk);
  host.AnswerNextBox(Answer::kCancel);
  EXPECT_FALSE(Start());
  EXPECT_THAT(BoxTexts(), SizeIs(2));

  // The file appears while the box is open, so the OK that follows finds it. The count of three
  // includes the two earlier boxes.
  host.OnBox([this] { drives.Write(R"(data\present.cd)", ""); });
  host.AnswerNextBox(Answer::kOk);
  EXPECT_TRUE(Start());
  EXPECT_THAT(BoxTexts(), SizeIs(3));
  EXPECT_THAT(BoxTexts(), Each(StartsWith("Please insert your Facetry CD-ROM")));
}

TEST_F(AddonPackTest, QuitsInOrderWhenTheCDGoesMissingAndTheUserCancels) {
  Configure(drives, "CheckCD=true");
  ASSERT_TRUE(Start());
  drives.Remove("data");
  EXPECT_FALSE(RunFor(20s));
  EXPECT_THAT(BoxTexts(), ElementsAre(StartsWith("I couldn't find the program CD.")));
}

TEST_F(AddonPackTest, MustHaveAName) { EXPECT_THROW(AddonPack(), ZRAssertException); }

TEST_F(AddonPackTest, ChecksTheDisplaysColours) {
  host.SetDisplay({640, 480}, 8);
  // At 8 bits both checks hold; at 16 the first must fail, since it wants exactly 256 colours.
  EXPECT_TRUE(CheckFor256Colors({}));
  EXPECT_TRUE(CheckFor256ColorsOrBetter());
  host.SetDisplay({640, 480}, 16);
  EXPECT_FALSE(CheckFor256Colors({}));
  EXPECT_TRUE(CheckFor256ColorsOrBetter());
}

TEST_F(AddonPackTest, ASentArithmeticSignalShowsOneBox) {
  StartAtMainScreen();
  // No division has failed here, so the program is expected to run on after the box. The 8 in its
  // text is the number of SIGFPE.
  std::raise(SIGFPE);
  EXPECT_TRUE(RunFor(100ms));
  EXPECT_THAT(BoxTexts(), ElementsAre("unknown exception 8\n\r"));
}

#ifdef __x86_64__
using CatcherDeathTest = HostTest;

TEST_F(CatcherDeathTest, ARealDivisionByZeroShowsOneBoxAndEndsTheProgram) {
  // The death test runs in a child process whose boxes the parent cannot see, so the text goes to
  // standard error. Matching it exactly also shows that there was just one box.
  host.OnBox([this] { std::cerr << host.boxes.back().text << '\n'; });
  const auto divide = [] {
    // Called within the statement, so that the handlers are installed in the child process that is
    // to die.
    InitSignal();
    // In assembly, since the compiler may assume that it never happens.
    asm volatile("xor %%ecx, %%ecx; div %%ecx" ::: "eax", "ecx", "edx");
  };
  EXPECT_EXIT(divide(), testing::KilledBySignal(SIGFPE), testing::Eq("You divided by zero!!!\n"));
}
#endif

}  // namespace
