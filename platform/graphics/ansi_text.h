// The program's character set, code page 1252, as the host's libraries want it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// For showing: control characters and unassigned codes become spaces.
std::string AnsiToUtf8(std::string_view text);

}  // namespace platform
