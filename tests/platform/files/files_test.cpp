/*
 * Opens, writes, deletes and names files through the DOS path layer, then looks at the host
 * folders through TempDrives to see what really happened. The second fixture adds a lookup by name
 * without regard to case, and changes the folders behind the layer's back between lookups. An
 * answer remembered from an earlier lookup must therefore give way to the present state of the
 * folder.
 */
#include "platform/files/files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/byte_order.h"
#include "platform/files/folder.h"
#include "tests/support/temp_drives.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::Pair;

class FilesTest : public testing::Test {
 protected:
  TempDrives drives;
};

TEST_F(FilesTest, EachAccessTreatsOldContentsItsOwnWay) {
  // Each expected text is what remains of "12345" after writing "ab": kReadWrite replaces the
  // first two bytes, kOverwrite empties the file first, kAppend adds at the end, and a write
  // through kRead changes nothing.
  const std::pair<Access, const char*> cases[] = {{Access::kRead, "12345"},
                                                  {Access::kReadWrite, "ab345"},
                                                  {Access::kOverwrite, "ab"},
                                                  {Access::kAppend, "12345ab"}};
  for (const auto& [access, expected] : cases) {
    drives.Write("Old.txt", "12345");
    // The temporary File is destroyed at the end of this statement, before the folder is read
    // back.
    OpenFile("OLD.TXT", access).Write(AsBytes("ab"));
    EXPECT_THAT(drives.Tree("D:"), ElementsAre(Pair("Old.txt", expected)));

    EXPECT_EQ(static_cast<bool>(OpenFile("C:\\New.txt", access)), access != Access::kRead);
    EXPECT_EQ(drives.Exists("C:\\New.txt"), access != Access::kRead);
    drives.Remove("C:\\New.txt");
  }
}

// Host permissions alone would not give this: root passes over mode bits, and deleting a file
// depends on the permissions of its folder.
TEST_F(FilesTest, AReadOnlyFileBindsEveryUser) {
  drives.Write("a", "kept");
  drives.MakeReadOnly("a");
  EXPECT_FALSE(OpenFile("a", Access::kOverwrite));
  EXPECT_FALSE(DeleteFile("a"));
  EXPECT_EQ(OpenFile("a").ReadToEnd(), "kept");
}

// A plain open of a pipe waits for the other end, so without a refusal this test would hang.
TEST_F(FilesTest, APipeDoesNotOpen) {
  ASSERT_EQ(mkfifo(drives.HostPath("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(OpenFile("pipe"));
  EXPECT_FALSE(OpenFile("pipe", Access::kAppend));
}

TEST_F(FilesTest, EveryCallOnAClosedFileFails) {
  File file = OpenFile("a", Access::kReadWrite);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(file.ReadToEnd(), std::nullopt);
  EXPECT_EQ(file.Write(AsBytes("x")), 0U);
  // The chain is false only if all five calls fail, including the second Close.
  EXPECT_FALSE(file.Seek(0) || file.Size() || file.SetEnd() || file.DenySharing() || file.Close());
}

TEST_F(FilesTest, TemporaryNamesAreNewEvenWithoutADriveC) {
  drives.Remove("C:");
  // The prefix is cut to three letters, and the missing folders are created on the way. The name
  // is also taken at once by an empty file, so the next call starts looking after 0001.
  EXPECT_EQ(GetTempFileName("abcd"), "C:\\WINDOWS\\TEMP\\~abc0001.TMP");
  // Differs from the next candidate only in case, yet counts as taken, so 0002 is skipped.
  drives.Write("C:\\WINDOWS\\TEMP\\~ABC0002.tmp", "taken");
  EXPECT_EQ(GetTempFileName("abc"), "C:\\WINDOWS\\TEMP\\~abc0003.TMP");
  EXPECT_EQ(drives.Read("C:\\WINDOWS\\TEMP\\~abc0003.TMP"), "");
}

class CaseBlindTest : public FilesTest {
 protected:
  /// Empty when there is no such name.
  static std::string Spelling(std::string_view name, std::string_view folder = "D:\\") {
    const Entry entry = Folder::Open(folder).Find(name);
    return entry.kind == EntryKind::kMissing ? "" : entry.name;
  }
};

TEST_F(CaseBlindTest, TheExactSpellingWinsAmongTwins) {
  for (const char* name : {"name", "Name", "NAME"}) drives.Write(name, name);
  EXPECT_EQ(Spelling("Name"), "Name");
  // No twin is spelled "nAME", so another one is chosen. DeleteFile must choose the same one,
  // after which the lookup moves on to "Name".
  EXPECT_EQ(Spelling("nAME"), "NAME");
  EXPECT_TRUE(DeleteFile("nAME"));
  EXPECT_EQ(Spelling("nAME"), "Name");
}

TEST_F(CaseBlindTest, SeesWhatOthersChangeEvenUnderTheSameTimeStamp) {
  const std::filesystem::path folder = drives.HostPath("D:");
  const auto stamp = std::filesystem::last_write_time(folder);
  const auto spellingOf = [&](std::string_view name) {
    // Putting the old time back before each lookup means the folder's time stamp cannot give a
    // change away.
    std::filesystem::last_write_time(folder, stamp);
    return Spelling(name);
  };
  EXPECT_EQ(spellingOf("a"), "");
  drives.Write("A", "");
  EXPECT_EQ(spellingOf("a"), "A");
  std::filesystem::rename(folder / "A", folder / "B");
  EXPECT_EQ(spellingOf("a"), "");
  EXPECT_EQ(spellingOf("b"), "B");

  drives.Write("C", "");
  // Swaps two existing names in one step, so the folder lists the same names before and after.
  // Both must still be found.
  renameat2(AT_FDCWD, (folder / "B").c_str(), AT_FDCWD, (folder / "C").c_str(), RENAME_EXCHANGE);
  EXPECT_EQ(spellingOf("b") + spellingOf("c"), "BC");
  drives.Remove("B");
  EXPECT_EQ(spellingOf("b"), "");
}

TEST_F(CaseBlindTest, SurvivesMoreChangesThanTheHostWillReport) {
  int mostReports = 0;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> mostReports;
  if (mostReports > 100'000) GTEST_SKIP() << "this host queues too many to fill";

  drives.Write("there", "");
  // This lookup makes the folder known before the flood of changes, so a remembered "missing"
  // would be wrong at the end.
  EXPECT_EQ(Spelling("late"), "");
  // Each round makes two renames, and inotify reports a rename as two events, hence the step of 4.
  // With a limit of 16384 the loop runs 4097 times and causes 16388 reports, more than the queue
  // holds, so some are lost.
  for (int reports = 0; reports <= mostReports; reports += 4) {
    std::filesystem::rename(drives.HostPath("there"), drives.HostPath("back"));
    std::filesystem::rename(drives.HostPath("back"), drives.HostPath("there"));
  }
  drives.Write("LATE", "");
  EXPECT_EQ(Spelling("late"), "LATE");
}

TEST_F(CaseBlindTest, KeepsManyFoldersApartAsTheyComeAndGo) {
  // The second round recreates the same folder paths with another spelling inside; an answer kept
  // from the first round would still say "ONE".
  for (const char* spelling : {"ONE", "One"}) {
    drives.Remove("sets");
    for (int i = 0; i < 100; ++i) {
      const std::string folder = "sets\\" + std::to_string(i);
      drives.Write(folder + "\\" + spelling, "");
      EXPECT_EQ(Spelling("one", folder), spelling);
    }
    EXPECT_EQ(Spelling("one", "sets\\0"), spelling);
  }
}

}  // namespace
}  // namespace platform
