// Profile files: sections in square brackets that hold key=value lines.
//
// A bare file name means a file in the Windows directory. Sections and keys match without regard to
// case, and the first match counts. Blanks around names and values are dropped, and so is a pair of
// quotes around a value. A line that begins with ";" is a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A value of any length. The fallback also stands in when the file cannot be read.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, std::string_view file);

/// An entry of "WIN.INI".
std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view fallback);

/// The number that the value begins with, 0 when it begins with none, and the fallback when there
/// is no such entry. Nothing when the file is there but cannot be read.
std::optional<int32_t> GetPrivateProfileInt(std::string_view section, std::string_view key,
                                            int32_t fallback, std::string_view file);

/// Sets one entry, adding the key, the section and the file as needed, and keeps every other line.
/// The file is replaced in one step, so it is whole whenever the program ends. Fails for a
/// read-only file, and for an entry that would not read back as it was given.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view file);

/// True when a profile can hold a section of this name.
bool IsProfileSectionName(std::string_view name);

}  // namespace platform
