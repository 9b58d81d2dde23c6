// Each media file of the disc in turn is missing, empty or cut in half.
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/runtime/stage.h"
#include "framework/runtime/window.h"
#include "tests/support/installer_fixture.h"

namespace {

namespace fs = std::filesystem;

using testing::IsEmpty;

// The values are also indexes into the name arrays of CaseName, so a new one goes at the same
// place in both.
enum Damage { kMissing, kEmpty, kHalved };

/// The folders below data/ share the work among the tests; between them they hold every file.
enum Share { kSplash, kPacks, kRest };

// "splash/" counts only at the start of the path, while "/packs/" needs a folder above it:
// "addons/packs/1/a.dib" is kPacks, but "packs/1/a.dib" would be kRest.
Share ShareOf(const std::string& file) {
  if (file.starts_with("splash/")) return kSplash;
  return file.find("/packs/") != std::string::npos ? kPacks : kRest;
}

/// The number that follows `marker` in the file's name, or else `otherwise`.
int NumberAfter(const std::string& file, const std::string& marker, int otherwise) {
  // With the marker "error", "error12.dib" gives 12 and "error.dib" gives `otherwise`. If the name
  // ends with the marker, the index equals the length and reads a null character, which is no
  // digit either.
  const size_t at = file.rfind(marker);
  if (at == std::string::npos || std::isdigit(file[at + marker.size()]) == 0) return otherwise;
  return std::stoi(file.substr(at + marker.size()));
}

class DamagedDiscTest : public InstallerTest,
                        public testing::WithParamInterface<std::tuple<Damage, Share>> {
 protected:
  // The list is complete before any file is spoiled, because the test removes and rewrites files
  // while it goes through it.
  std::vector<std::string> Files(Share share) const {
    std::vector<std::string> files;
    const fs::path data = drives.HostPath("data");
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      const std::string file = entry.path().lexically_relative(data);
      if (entry.is_regular_file() && ShareOf(file) == share) files.push_back(file);
    }
    return files;
  }

  // The old file goes in every case, and kMissing leaves it at that. Half is rounded down, so 5
  // bytes become 2 and a single byte becomes an empty file.
  void Spoil(const std::string& path, const std::string& contents, Damage damage) const {
    drives.Remove(path);
    if (damage == kEmpty) drives.Write(path, "");
    if (damage == kHalved) drives.Write(path, contents.substr(0, contents.size() / 2));
  }

  // A failed ASSERT_TRUE leaves only this method, and the calling test goes on. The 200 rounds
  // limit the wait, so a logo scene that never stops playing is reported by the expectation after
  // the loop instead of hanging the test.
  void ReachMainScreen(bool skipMovies) {
    ASSERT_TRUE(Start());
    if (skipMovies) TypeKey(platform::VK_ESCAPE);
    for (int i = 0; i < 200 && app->GetLogoScene()->GetState(kPlaying); ++i) {
      host.Advance(100ms);
      RunFor(8ms);
    }
    MoveMouse({5, 470});
    EXPECT_FALSE(app->GetLogoScene()->GetState(kPlaying));
    EXPECT_EQ(gStage->GetCursorLevel(), 1);
    // One file is damaged at a time, so one of these two is whole.
    EXPECT_TRUE(Shows(art::Heading()) || Shows(art::Quit()));
  }

  /// Has the installer read the file, if it ever does. With a button missing, some clicks miss.
  void Visit(const std::string& file) {
    const int row = NumberAfter(file, "packs/", 0);
    if (ShareOf(file) == kPacks) {
      for (const Art& button : {art::Install(row), art::SuccessOK(), art::Uninstall(row),
                                art::SuccessOK(), art::Details(row), art::DescriptionOK()}) {
        Click(button);
      }
      // Whichever clicks missed, the record and the files must agree: "1" with a folder, anything
      // else without one.
      EXPECT_EQ(RecordOf(row) == "1", drives.Exists(DestinationOf(row)));
    } else {
      // The codes are negative, so a name with "error3" asks for -3, and a file without such a
      // number falls back to -1.
      MainScene().ShowError(static_cast<FTYPackReturnCode>(-NumberAfter(file, "error", 1)));
      for (const Art& button : {art::ErrorOK(), art::GoCredits(), art::CreditsOK()}) Click(button);
    }
  }
};

TEST_P(DamagedDiscTest, TheInstallerReachesItsMainScreenAndQuitsInOrder) {
  const auto [damage, share] = GetParam();
  const std::vector<std::string> files = Files(share);
  ASSERT_FALSE(files.empty());
  // Taken once, ahead of the first round, so memory that one file's round leaves behind is not
  // hidden by a fresh baseline in the next.
  const int64_t heapAtStart = HeapBytesInUse();

  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string path = "data/" + file;
    const std::string contents = drives.Read(path);
    Spoil(path, contents, damage);

    // Escape would pass over the movies, so the files of the splash folder are tested without it.
    ReachMainScreen(share != kSplash);
    Visit(file);
    host.RequestClose(gStage->GetWindow()->GetHandle());
    EXPECT_FALSE(RunFor(100ms));
    ShutDown();

    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_THAT(host.Windows(), IsEmpty());
    EXPECT_EQ(HeapBytesInUse(), heapAtStart);
    // Puts the file back before the next round, which relies on finding a single damaged file.
    drives.Write(path, contents);
  }
}

std::string CaseName(const testing::TestParamInfo<DamagedDiscTest::ParamType>& info) {
  const auto [damage, share] = info.param;
  return std::string(std::array{"Splash", "Packs", "Rest"}[share]) +
         std::array{"Missing", "Empty", "Halved"}[damage];
}

// Three kinds of damage by three shares make nine tests, such as "PacksHalved", and each goes
// through all files of its share.
INSTANTIATE_TEST_SUITE_P(Disc, DamagedDiscTest,
                         testing::Combine(testing::Values(kMissing, kEmpty, kHalved),
                                          testing::Values(kSplash, kPacks, kRest)),
                         CaseName);

}  // namespace
