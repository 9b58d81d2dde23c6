// Text without regard to case, as file names, profile entries and window classes are matched.
// Only the ASCII letters have a case here, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string FoldCase(std::string_view text);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace platform
