// Texts that a translated program can replace through its string resources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/handle.h"

/// The program's module. ExecuteApp sets it before anything else.
inline platform::InstanceHandle gInstance;

inline constexpr size_t localebufferSize = 128;

/// The string resource `id`, or `fallback` when the program has none, cut to the buffer's size.
class localebuffer {
 public:
  localebuffer(uint32_t id, std::string_view fallback);

  const std::string& getBuffer() const { return buffer; }

 private:
  std::string buffer;
};

std::string localestring(uint32_t id, std::string_view fallback);
std::string numberstring(int64_t number);
