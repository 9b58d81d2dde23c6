// Installing and uninstalling content packs.
//
// A pack's name is a relative folder path. It names the pack's source below the current directory,
// its place below the product's folder, and its section in "FTY.INI", which records whether it is
// installed. Every outcome is a return code: nothing here throws or shows a message. A null
// callback means that no progress is reported.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/packages/progress_callback.h"
#include "app/packages/return_code.h"

/// eFTY_NoError when the pack is recorded as installed, eFTY_PackageNotFound when it is not.
FTYPackReturnCode FTYPackageExists(std::string_view inPackageName,
                                   ProgressCallback* inProgressCallback = nullptr);

/// The product's folder without a trailing backslash; empty on failure. `inDirectorySize` is the
/// room that the caller has for it, counting a terminator.
FTYPackReturnCode FTYPackageDirectory(std::string& ioDirectoryName, size_t inDirectorySize);

/// Copies the pack's tree, hidden files excepted, and only then records it. When it fails, what it
/// created is removed again. A file that was there before is never deleted, and is replaced only by
/// a complete copy.
FTYPackReturnCode FTYPackageInstall(std::string_view inPackageName,
                                    ProgressCallback* inProgressCallback = nullptr);

/// Deletes the pack's whole tree, hidden files excepted, and only then records that. Of a link,
/// only the link goes. A pack that is not recorded as installed is left alone.
FTYPackReturnCode FTYPackageUninstall(std::string_view inPackageName,
                                      ProgressCallback* inProgressCallback = nullptr);
