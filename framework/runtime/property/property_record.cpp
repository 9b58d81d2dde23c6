/*
 * Turns a property into a record of the tree file and back, field by field in the order of the
 * layout. The header always takes 40 bytes (2 + 2 + 4 + 32), and only strings and blocks have a
 * payload after it. Neither direction follows a list to its children; that is left to the caller,
 * with the count in `value`.
 */
#include "framework/runtime/property/property_record.h"

#include <array>

#include "framework/base/file.h"
#include "platform/byte_order.h"

namespace {

/// False unless the field holds a terminator within kNameLength.
bool FromTextField(std::span<const uint8_t> field, std::string& text) {
  const size_t length = platform::AsText(field).find('\0');
  // Without a terminator, as in an empty payload, `length` is npos and fails this test too.
  if (length >= kNameLength) return false;
  text = platform::AsText(field.first(length));
  return true;
}

}  // namespace

std::optional<TPropertyRecord> ReadPropertyRecord(TFile& file) {
  std::array<uint8_t, TPropertyRecord::kHeaderSize> header{};
  if (!file.ReadAll(header)) return std::nullopt;

  platform::ByteReader reader(header);
  TPropertyRecord record;
  // An unknown number is passed on as it is, so the caller has to judge the type.
  record.type = static_cast<TPropertyType>(reader.Read<int16_t>());
  const auto length = reader.Read<int16_t>();
  record.value = reader.Read<uint32_t>();
  if (!FromTextField(reader.Take(kNameLength), record.name)) return std::nullopt;
  // For the other types the length is ignored, and the next record starts right after the header.
  if (record.type != kStringProperty && record.type != kBlockProperty) return record;

  // A negative length would become a huge size in resize.
  if (length < 0) return std::nullopt;
  record.block.resize(length);
  if (!file.ReadAll(record.block)) return std::nullopt;
  if (record.type == kStringProperty && !FromTextField(record.block, record.text)) {
    return std::nullopt;
  }
  return record;
}

uint32_t WritePropertyRecord(TFile& file, const TProperty& property, uint32_t value,
                             std::span<const uint8_t> payload) {
  platform::ByteWriter record;
  record.Write<int16_t>(property.GetType())
      .Write<int16_t>(static_cast<int16_t>(payload.size()))
      .Write<uint32_t>(value)
      .Append(ToTextField(property.GetName()))
      .Append(payload);
  // Header and payload go out in one write, so one count covers both: 40 + 32 = 72 bytes for a
  // string.
  const uint32_t written = file.Write(record.Bytes());
  Assert(written == record.Bytes().size());
  return written;
}

std::string ToTextField(std::string_view text) {
  std::string field(text);
  field.resize(kNameLength, '\0');
  return field;
}

std::string JoinPropertyPath(std::string_view prefix, std::string_view name) {
  std::string path(prefix);
  if (!path.empty()) path += ':';
  return path += name;
}
