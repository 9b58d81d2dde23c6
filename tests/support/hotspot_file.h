// Makes hotspot files for tests.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/byte_order.h"

/// A hotspot file from its 32-bit words, in which a text stands for a name field.
inline std::string HotspotFile(const std::vector<std::variant<int32_t, std::string>>& fields) {
  platform::ByteWriter file;
  file.Append(std::string(64, '#'));
  for (const auto& field : fields) {
    if (const auto* name = std::get_if<std::string>(&field)) {
      file.Append(*name).Append(std::string(32 - name->size(), '\0'));
    } else {
      file.Write<int32_t>(std::get<int32_t>(field));
    }
  }
  return std::string(platform::AsText(file.Bytes()));
}
