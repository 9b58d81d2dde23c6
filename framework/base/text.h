// Comparing names, formatting texts, and the lengths that names and paths must keep within.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

// Both sizes count a terminator, as the file formats do: a text must be shorter than its size.
inline constexpr size_t kNameLength = 32;
inline constexpr size_t kPathSize = 80;

/// The comparison behind every match of reasons, actions and names. Case matters.
inline bool StringCompare(std::string_view a, std::string_view b) { return a == b; }
/// A null text fails an assertion.
bool StringCompare(const char* a, const char* b);

/// As printf, to a text of any length. A format is never text from outside the program.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatV(const char* format, va_list arguments);

/// As much of `text` as fits a field of `size` characters with its terminator.
inline std::string_view CutToSize(std::string_view text, size_t size) {
  return text.substr(0, size - 1);
}
