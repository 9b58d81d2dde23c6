// The drives through which the program sees the host's folders, and its place on them.
//
// A path is an optional drive ("C:") and names separated by `\` or `/`. Names match without regard
// to case, and ".." stops at a drive's root. The current directory is the layer's own state, not
// the process's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/handle.h"

namespace platform {

/// Host paths, all of them absolute.
struct DriveLayout {
  std::string systemFolder;   ///< Drive C:, which holds the Windows directory.
  std::string executable;     ///< Its folder is drive D:.
  std::string startupFolder;  ///< Drive E:, unless it is the executable's folder.
};

/// The layout that the process was started with, which holds until another is mounted. Drive C: is
/// $FACETRY_DRIVE_C, or else facetry/c in the user's data folder.
DriveLayout DefaultDriveLayout();

/// The start-up folder becomes the current directory.
void MountDrives(const DriveLayout& layout);

/// With its drive; only a root ends with a backslash. Nothing when the folder is gone.
std::optional<std::string> GetCurrentDirectory();
/// Changes the drive too. A bare drive other than the current one means its root.
bool SetCurrentDirectory(std::string_view path);

inline constexpr std::string_view kWindowsDirectory = "C:\\WINDOWS";

/// The executable, such as "D:\addon". Empty for any instance but the program's.
std::string GetModuleFileName(InstanceHandle instance);

/// Where a file lies on the host, for a library that opens it by name. The file need not exist, but
/// its folder must.
std::optional<std::string> HostPath(std::string_view path);

/// Asks that a drive which is not ready fail the call instead of prompting the user.
inline constexpr uint32_t SEM_FAILCRITICALERRORS = 1;

/// Answers the mode it replaces. The host's drives never prompt, so calls fail alike in every mode.
uint32_t SetErrorMode(uint32_t mode);

}  // namespace platform
