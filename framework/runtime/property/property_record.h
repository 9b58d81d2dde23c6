// The records of a property-tree file. The file is the root list's record and, depth first, the
// records of everything in it. Each is little-endian:
//
//   int16     type      a TPropertyType
//   int16     length    of the payload: 32 for a string, the size of a block, otherwise 0
//   uint32    value     a long, the bits of a float, the number of a list's children, otherwise 0
//   char[32]  name      padded with zero bytes
//   payload             a string padded with zero bytes, or a block
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/runtime/property/property.h"

struct TPropertyRecord {
  static constexpr uint32_t kHeaderSize = 40;

  TPropertyType type = kGenericProperty;
  uint32_t value = 0;
  std::string name;
  std::string text;            ///< The payload of a string.
  std::vector<uint8_t> block;  ///< The payload of a block.
};

/// Nothing when the file ends inside the record, a length is impossible, or a text has no end.
std::optional<TPropertyRecord> ReadPropertyRecord(TFile& file);

/// Answers the number of bytes written. A write that falls short fails an assertion.
uint32_t WritePropertyRecord(TFile& file, const TProperty& property, uint32_t value,
                             std::span<const uint8_t> payload = {});

/// `text`, padded with zero bytes to kNameLength.
std::string ToTextField(std::string_view text);

/// The two joined by a colon, or the name alone when there is no prefix.
std::string JoinPropertyPath(std::string_view prefix, std::string_view name);
