// From the program's paths to the host's folders. For use inside the platform layer only.
#pragma once

#include <string_view>

#include "platform/files/folder.h"

namespace platform {

/// What a path names, and the folder that it is or would be in.
struct Location {
  Folder folder;
  Entry entry;
};

/// The folder is null when the path does not lead that far, or does not end in a name.
Location Locate(std::string_view path);

/// Makes the Windows directory, and drive C: itself, when they are not there yet. Null on failure.
Folder MakeWindowsDirectory();

}  // namespace platform
