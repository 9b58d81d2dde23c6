/*
 * Reads and writes INI entries and compares the file text byte for byte with what TempDrives finds
 * on the host. Reading covers lookup rules and defaults; writing covers where an entry goes and
 * what must stay untouched. A bare file name such as "App.ini" leads to the Windows folder, so it
 * meets the same file as kFile. The last test has two processes write to one file at once.
 */
#include "platform/files/profile.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_drives.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFile = "C:\\WINDOWS\\App.ini";

class ProfileTest : public testing::Test {
 protected:
  TempDrives drives;
};

TEST_F(ProfileTest, ReadsEntries) {
  // Mixes all three line endings. Text after the closing bracket is ignored, spaces around names
  // and values are dropped, but quotes preserve those inside them. The first "key" wins over the
  // second, and a repeated [Main] section is not searched.
  drives.Write(kFile,
               "early=1\n[ Main ] remark\r\n;hidden=1\r  Key = a=b c \nkey=second\nempty=\n"
               "quoted=\" q \"\nnumber=-12abc\n[Other]\nfar=1\n[Main]\nagain=1");
  const std::pair<const char*, const char*> cases[] = {
      {"KEY", "a=b c"}, {"ke", "-"},      {"empty", ""}, {"quoted", " q "},
      {"early", "-"},   {";hidden", "-"}, {"far", "-"},  {"again", "-"}};
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(GetPrivateProfileString("main", key, "-", "APP.INI"), value) << key;
  }
  // Parsing stops at the first character that is not part of a number, so "-12abc" gives -12 and
  // "a=b c" gives 0. The default serves only for a missing entry or file.
  EXPECT_EQ(GetPrivateProfileInt("Main", "number", 7, kFile), -12);
  EXPECT_EQ(GetPrivateProfileInt("Main", "key", 7, kFile), 0);
  EXPECT_EQ(GetPrivateProfileInt("Main", "none", 7, kFile), 7);
  EXPECT_EQ(GetPrivateProfileInt("Main", "number", 7, "none.ini"), 7);

  // A folder under that name exists but cannot be read as a file, which gives no value at all
  // instead of the default.
  drives.MakeFolder("C:\\WINDOWS\\unreadable.ini");
  EXPECT_EQ(GetPrivateProfileInt("Main", "number", 7, "unreadable.ini"), std::nullopt);
  drives.Write("C:\\WINDOWS\\win.ini", "[windows]\ndevice=pdf");
  EXPECT_EQ(GetProfileString("windows", "Device", ""), "pdf");
}

TEST_F(ProfileTest, WritingKeepsEveryOtherLine) {
  // A new entry goes after the last line of its section that is not blank, ahead of the empty line
  // and the comment before [T]. Line endings follow those in the file, or are CR LF where it has
  // none. A replaced value keeps the spelling and spacing around it.
  const std::pair<const char*, const char*> cases[] = {
      {"", "[S]\r\nK=v\r\n"},
      {"; note\n[s]\n k = old \nx=1", "; note\n[s]\n k = v \nx=1"},
      {"[S]\r\nK=", "[S]\r\nK=v"},
      {"[S]\na=1\n\n; on T\n[T]\nK=t\n", "[S]\na=1\nK=v\n\n; on T\n[T]\nK=t\n"},
      {"[S]", "[S]\r\nK=v\r\n"},
      {"[T]\rK=t", "[T]\rK=t\r[S]\rK=v\r"}};
  for (const auto& [before, after] : cases) {
    drives.Write(kFile, before);
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "v", "app.INI"));
    // Comparing the whole folder also proves that no helper file is left behind and that the name
    // keeps its spelling.
    EXPECT_EQ(drives.Tree("C:\\WINDOWS"), (std::map<std::string, std::string>{{"App.ini", after}}));
  }
}

// A line break in the value, key or section would start a new line in the file, so the whole write
// is refused.
TEST_F(ProfileTest, TextCannotAddEntriesOfItsOwn) {
  drives.Write(kFile, "[S]\r\n");
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "v\r\nPath=x", kFile));
  EXPECT_FALSE(WritePrivateProfileString("S", "Path=x\nK", "v", kFile));
  EXPECT_FALSE(WritePrivateProfileString("S]\nK=v\n[T", "K", "v", kFile));
  EXPECT_EQ(drives.Read(kFile), "[S]\r\n");
}

TEST_F(ProfileTest, WritingKeepsALinkAndThePermissions) {
  constexpr auto kPrivate = fs::perms::owner_read | fs::perms::owner_write;
  drives.Write("C:\\real.ini", "[S]\nK=old\n");
  fs::permissions(drives.HostPath("C:\\real.ini"), kPrivate);
  // Writing a new file and renaming it over this path would replace the link and could lose the
  // permissions of its target.
  drives.MakeLink(kFile, "C:\\real.ini");

  EXPECT_TRUE(WritePrivateProfileString("S", "K", "new", kFile));
  EXPECT_TRUE(fs::is_symlink(drives.HostPath(kFile)));
  EXPECT_EQ(drives.Read("C:\\real.ini"), "[S]\nK=new\n");
  EXPECT_EQ(fs::status(drives.HostPath("C:\\real.ini")).permissions(), kPrivate);
}

TEST_F(ProfileTest, TwoProcessesLoseNoneOfEachOthersEntries) {
  constexpr int kEach = 20;
  // With no drive C, both processes may also race to create the folders and the file.
  drives.Remove("C:");
  const pid_t child = fork();
  for (int i = 0; i < kEach; ++i) {
    // Each write has to read the file and put it back whole; if the two processes overlapped
    // there, one would erase the other's entry.
    WritePrivateProfileString(child == 0 ? "child" : "parent", std::to_string(i), "1", "App.ini");
  }
  // Ends the child here without running destructors, so it neither repeats the checks nor cleans
  // up the fixture that the parent still uses.
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);

  for (int i = 0; i < kEach; ++i) {
    EXPECT_EQ(GetPrivateProfileInt("child", std::to_string(i), 0, kFile), 1);
    EXPECT_EQ(GetPrivateProfileInt("parent", std::to_string(i), 0, kFile), 1);
  }
}

}  // namespace
}  // namespace platform
