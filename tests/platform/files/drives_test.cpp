/*
 * Resolves DOS style paths, with drive letters, either slash and names in any case, to host files
 * that TempDrives supplies, and compares the outcome with what the fixture wrote. Relative paths
 * go through a current directory that the layer keeps apart from the process's own. The last test
 * derives the folder of drive C from environment variables instead.
 */
#include "platform/files/drives.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/resources.h"
#include "tests/support/temp_drives.h"

namespace platform {
namespace {

class DrivesTest : public testing::Test {
 protected:
  TempDrives drives;
};

TEST_F(DrivesTest, PathsLeadToTheirFile) {
  drives.Write("D:\\Media\\Main.DIB", "picture");
  drives.Write("C:\\top.txt", "top");
  ASSERT_TRUE(SetCurrentDirectory("media"));

  // Surplus ".." steps stop at the root of the drive, and "x\.." cancels out although no folder x
  // was written.
  for (const char* path : {"main.dib", ".\\MAIN.dib", "d:main.dib", "\\media\\main.dib",
                           "D:/MEDIA//main.dib", "..\\..\\..\\Media\\x\\..\\main.dib"}) {
    EXPECT_EQ(OpenFile(path).ReadToEnd(), "picture") << path;
    EXPECT_EQ(HostPath(path), drives.HostPath("D:\\Media\\Main.DIB")) << path;
  }
  EXPECT_TRUE(FileExists("c:top.txt"));
  for (const char* path : {"", "D:", "\\media", "main.dib\\", "main.dib\\.", "Q:\\top.txt",
                           "\\..\\C\\top.txt", "main.*"}) {
    EXPECT_FALSE(FileExists(path)) << path;
    EXPECT_FALSE(OpenFile(path)) << path;
  }
  // The view spans 10 bytes, past the zero after "Main.DIB". Cut at that zero, it would name an
  // existing file.
  EXPECT_FALSE(FileExists(std::string_view("Main.DIB\0x", 10)));

  // A file that does not exist yet still gets a host path, in the given spelling, provided its
  // folder exists.
  EXPECT_EQ(HostPath("New.pdf"), drives.HostPath("D:\\Media\\New.pdf"));
  EXPECT_EQ(HostPath("nowhere\\New.pdf"), std::nullopt);
}

TEST_F(DrivesTest, TheCurrentDirectoryIsTheLayersOwn) {
  const std::filesystem::path processDirectory = std::filesystem::current_path();
  drives.Write("C:\\start\\config.ini", "");
  drives.StartIn("C:\\start");
  // The start folder becomes the root of a drive of its own, E:, rather than showing as C:\start.
  EXPECT_EQ(GetCurrentDirectory(), "E:\\");
  EXPECT_TRUE(FileExists("CONFIG.INI"));
  EXPECT_EQ(GetModuleFileName(kProgramInstance), "D:\\addon");

  EXPECT_TRUE(SetCurrentDirectory("c:\\start\\"));
  for (const char* path : {"", "nowhere", "config.ini", "Q:"}) {
    // A refused change leaves the current directory as it was, which the check after the loop
    // relies on.
    EXPECT_FALSE(SetCurrentDirectory(path)) << path;
  }
  EXPECT_EQ(GetCurrentDirectory(), "C:\\start");
  EXPECT_EQ(std::filesystem::current_path(), processDirectory);

  drives.Remove("C:\\start");
  EXPECT_EQ(GetCurrentDirectory(), std::nullopt);
  EXPECT_TRUE(SetCurrentDirectory("D:"));
  EXPECT_EQ(GetCurrentDirectory(), "D:\\");
}

TEST(DriveLayoutDeathTest, DriveCComesFromTheEnvironment) {
  // The exit code tells which step failed: 1 for an empty XDG_DATA_HOME, which counts as unset, 2
  // for a set one, 3 for a relative FACETRY_DRIVE_C.
  const auto isAt = [](const std::filesystem::path& folder) {
    return DefaultDriveLayout().systemFolder == folder;
  };
  // In a process of its own, which leaves this one's environment as it is.
  EXPECT_EXIT(
      {
        setenv("HOME", "/home/user", 1);
        setenv("XDG_DATA_HOME", "", 1);
        unsetenv("FACETRY_DRIVE_C");
        if (!isAt("/home/user/.local/share/facetry/c")) _Exit(1);
        setenv("XDG_DATA_HOME", "/data", 1);
        if (!isAt("/data/facetry/c")) _Exit(2);
        setenv("FACETRY_DRIVE_C", "here", 1);
        _Exit(isAt(std::filesystem::current_path() / "here") ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
