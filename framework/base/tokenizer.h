// Splits a text into tokens: lists of flag names, the parameters of an object description.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

/// The tokens that begin in `text` before its first `terminator`, as views into it; nothing when
/// there are more than `max`. Runs of delimiters make no empty tokens. A token that starts with
/// `quote` runs to the next one, delimiters and terminators included, or else to the text's end.
/// An unquoted token ends at the next delimiter or terminator when `cut` is set; without `cut`
/// it runs on to the end of the text, past any terminator.
std::optional<std::vector<std::string_view>> Tokenize(std::string_view text, size_t max,
                                                      std::string_view delimiters,
                                                      char terminator = '\0',
                                                      std::optional<char> quote = std::nullopt,
                                                      bool cut = true);

/// True when `c` is one of the characters of `set` that come before its first `terminator`.
bool ElementInTokenChars(char c, std::string_view set, char terminator);
