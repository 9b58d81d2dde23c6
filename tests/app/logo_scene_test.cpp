/*
 * Runs the installer from its start to the main screen and checks which pictures appear, in what
 * order and in which second. Watch steps the program, asks Showing what is visible and notes each
 * change; a test compares that list with the one it expects and then proves that the main screen
 * takes clicks. Seconds count from the call of Watch, so whatever ran before it shortens them.
 */
#include "app/scenes/logo_scene.h"

#include <string>
#include <vector>

#include "framework/runtime/stage.h"
#include "tests/support/installer_fixture.h"

namespace {

using testing::ElementsAre;

class LogoSceneTest : public InstallerTest {
 protected:
  /// What comes on the screen from now until the main screen does, each with its whole second.
  std::vector<std::string> Watch() {
    std::vector<std::string> seen;
    std::string last;
    const uint32_t start = host.Now();
    // Ends at the main screen, after 30 seconds, or when RunFor answers false.
    while (last != "main" && host.Now() - start < 30'000 && RunFor(50ms)) {
      if (host.presented.empty()) continue;
      // Emptied so that the next round looks at the screen only if something new was presented.
      host.presented.clear();
      const std::string now = Showing();
      if (now.empty() || now == last) continue;
      // Whole seconds, rounded down: 2450 ms is noted as "2".
      seen.push_back(now + " " + std::to_string((host.Now() - start) / 1000));
      last = now;
    }
    return seen;
  }

  // Empty when none of the known pictures is visible; Watch leaves such moments out, so the black
  // picture never appears in its list.
  std::string Showing() const {
    if (Shows(art::kFirstMovie)) return "first";
    if (Shows(art::kSecondMovie)) return "second";
    if (Shows(art::Brand())) return "brand";
    return Shows(art::Heading()) ? "main" : "";
  }

  void ExpectMainScreenToWork() {
    EXPECT_EQ(gStage->GetCursorLevel(), 1);
    Click(art::Details(0));
    EXPECT_TRUE(Shows(art::Description(0)));
  }
};

TEST_F(LogoSceneTest, PlaysBothMoviesThenTheBrand) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Shows(art::Black()));
  EXPECT_EQ(gStage->GetCursorLevel(), 0);
  EXPECT_THAT(Watch(), ElementsAre("first 2", "second 7", "brand 12", "main 17"));
  ExpectMainScreenToWork();
}

TEST_F(LogoSceneTest, LeavesOutTheMoviesWhenTold) {
  Configure(drives, "Movies=false");
  ASSERT_TRUE(Start());
  EXPECT_THAT(Watch(), ElementsAre("brand 2", "main 7"));
  ExpectMainScreenToWork();
}

TEST_F(LogoSceneTest, EscapeGoesToTheBrandFromAnywhere) {
  for (const auto time : {0s, 3s, 6s, 8s, 11s}) {
    SCOPED_TRACE(time.count());
    ASSERT_TRUE(Start());
    RunFor(time);
    host.TypeKey(platform::VK_ESCAPE);
    // The brand still gets its full 5 seconds, as it does from 12 to 17 without Escape.
    EXPECT_THAT(Watch(), ElementsAre("brand 0", "main 5"));
    ExpectMainScreenToWork();
  }
}

TEST_F(LogoSceneTest, MoreEscapesAndClicksChangeNothing) {
  ASSERT_TRUE(Start());
  TypeKey(platform::VK_ESCAPE);
  RunFor(2500ms);
  TypeKey(platform::VK_ESCAPE);
  Click(art::Install(0));
  // 2.5 of the brand's 5 seconds have passed before Watch starts its count, so the main screen
  // comes in second 2. A second Escape that cut the brand short would bring it sooner.
  EXPECT_THAT(Watch(), ElementsAre("brand 0", "main 2"));
  EXPECT_EQ(RecordOf(0), "");
  ExpectMainScreenToWork();
}

TEST_F(LogoSceneTest, SkipsWhatItCannotShow) {
  struct Case {
    std::string file;
    std::vector<std::string> seen;
  };
  // A missing first movie brings all that follows 3 seconds forward, and so does a missing second
  // one for the brand. A missing brand saves its whole 5 seconds, and a missing black picture
  // saves none.
  for (const auto& [file, seen] : {
           Case{"black.dib", {"first 2", "second 7", "brand 12", "main 17"}},
           Case{"krondal.avi", {"second 4", "brand 9", "main 14"}},
           Case{"qb.avi", {"first 2", "brand 9", "main 14"}},
           Case{"belvy.dib", {"first 2", "second 7", "main 12"}},
       }) {
    SCOPED_TRACE(file);
    const std::filesystem::path path = drives.HostPath(R"(data\splash\)" + file);
    std::filesystem::rename(path, drives.HostPath("aside"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Watch(), seen);
    ExpectMainScreenToWork();
    // Back in its place before the next case, so that each lacks one file only.
    std::filesystem::rename(drives.HostPath("aside"), path);
  }
}

TEST_F(LogoSceneTest, EscapeNeedsNoPictureAtAll) {
  drives.Remove(R"(data\splash)");
  ASSERT_TRUE(Start());
  host.TypeKey(platform::VK_ESCAPE);
  host.TypeKey(platform::VK_ESCAPE);
  EXPECT_THAT(Watch(), ElementsAre("main 0"));
  ExpectMainScreenToWork();
}

}  // namespace
