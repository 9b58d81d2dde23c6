// Keeps a fuzzer that has found a way out of its drives from doing harm out there.
#pragma once

#include <filesystem>
#include <span>

/// From now on the kernel lets this process create, change and remove files only below these
/// folders. False on a kernel without Landlock.
bool ConfineWritingTo(std::span<const std::filesystem::path> folders);
