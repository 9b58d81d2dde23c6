// Lines for whoever watches the program from outside.
#pragma once

#include <string_view>

namespace platform {

/// One line, without its line end. On the desktop it goes to standard error.
void OutputDebugString(std::string_view line);

}  // namespace platform
