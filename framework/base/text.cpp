/*
 * Formats in two passes, one to measure and one to write, and checks C strings for null before
 * comparing them as views.
 */
#include "framework/base/text.h"

#include <cstdio>

#include "framework/base/exception.h"

bool StringCompare(const char* a, const char* b) {
  Assert(a != nullptr && b != nullptr);
  return StringCompare(std::string_view(a), std::string_view(b));
}

std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatV(format, arguments);
  va_end(arguments);
  return text;
}

std::string FormatV(const char* format, va_list arguments) {
  // The measuring pass uses up its argument list, so it gets a copy.
  va_list measured;
  va_copy(measured, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measured);
  va_end(measured);
  if (length <= 0) return {};

  std::string text(static_cast<size_t>(length), '\0');
  // The terminator lands on the one the string already keeps.
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}
