// Finding and setting entries in the text of a profile file, by the rules in profile.h. For use
// inside the platform layer only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A view into `text`.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

/// The text with the entry set and all else as it was. New lines end as the text's first does.
/// Nothing when the entry would not read back as it was given.
std::optional<std::string> WithProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key, std::string_view value);

}  // namespace platform
