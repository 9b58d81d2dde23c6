/*
 * Compares, prints and writes the single values of a property tree. A helper turns a value into
 * the number or the text for its type, and WritePropertyRecord or PrintLine does the rest. The
 * comparison operators all lead back to one private Compare, which decides what types may meet;
 * the operators only interpret its answer.
 */
#include "framework/runtime/property/property.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "framework/base/file.h"
#include "framework/runtime/property/property_record.h"
#include "platform/byte_order.h"

namespace {

uint32_t RecordValue(int32_t value) { return static_cast<uint32_t>(value); }
uint32_t RecordValue(float value) { return std::bit_cast<uint32_t>(value); }
// An address means nothing in a later run, so the record holds 0 in its place.
uint32_t RecordValue(void* /*value*/) { return 0; }

std::string ValueText(int32_t value) { return Format("%d", value); }
std::string ValueText(float value) { return Format("%f", value); }

/// The upper and the lower half of the address.
std::string ValueText(void* value) {
  // %04X sets a least width, not a fixed one: the address 0x12345678 gives "0000:12345678".
  const uint64_t address = reinterpret_cast<uintptr_t>(value);
  return Format("%04X:%04X", static_cast<uint32_t>(address >> 32), static_cast<uint32_t>(address));
}

bool IsNumber(const TProperty& property) {
  return property.GetType() == kLongProperty || property.GetType() == kFloatProperty;
}

float AsFloat(const TProperty& number) {
  if (number.GetType() == kFloatProperty) return number.As<TFloatProperty>().GetValue();
  return static_cast<float>(number.As<TLongProperty>().GetValue());
}

}  // namespace

std::optional<std::partial_ordering> TProperty::Compare(const TProperty& other) const {
  if (mType == kLongProperty && other.mType == kLongProperty) {
    // Two longs are compared as integers because a float cannot hold each of them: 16777217
    // becomes 16777216. So that long equals the float 16777216, but not the long 16777216.
    return As<TLongProperty>().GetValue() <=> other.As<TLongProperty>().GetValue();
  }
  if (IsNumber(*this) && IsNumber(other)) return AsFloat(*this) <=> AsFloat(other);

  Assert(mType == other.mType && mType != kPointerProperty && mType != kListProperty);
  if (mType != kStringProperty) return std::nullopt;
  return As<TStringProperty>().GetValue() <=> other.As<TStringProperty>().GetValue();
}

bool TProperty::operator==(const TProperty& other) const {
  // An empty optional equals no ordering, so a block is not equal even to itself.
  return Compare(other) == std::partial_ordering::equivalent;
}

bool TProperty::operator!=(const TProperty& other) const {
  // Not the negation of ==, which would make blocks unequal. A NaN is unordered, and that counts
  // as unequal.
  const auto order = Compare(other);
  return order && std::is_neq(*order);
}

bool TProperty::operator<(const TProperty& other) const {
  return Compare(other) == std::partial_ordering::less;
}

bool TProperty::operator>(const TProperty& other) const { return other < *this; }

bool TProperty::operator<=(const TProperty& other) const { return *this < other || *this == other; }

bool TProperty::operator>=(const TProperty& other) const { return other <= *this; }

void TProperty::PrintLine(TFile& file, std::string_view prefix, std::string_view value) const {
  // With the prefix "game", the name "level" and the value 2 the line is "game:level : 2"; without
  // a prefix it is "level: 2".
  std::string line = JoinPropertyPath(prefix, GetName());
  line += prefix.empty() ? ": " : " : ";
  line += value;
  line += '\n';
  line += '\0';
  file.Write(line);
}

template <typename Value, TPropertyType Type>
uint32_t TScalarProperty<Value, Type>::Write(TFile& file) const {
  return WritePropertyRecord(file, *this, RecordValue(mValue));
}

template <typename Value, TPropertyType Type>
void TScalarProperty<Value, Type>::Print(TFile& file, std::string_view prefix) const {
  PrintLine(file, prefix, ValueText(mValue));
}

// Write and Print have their bodies in this file, so a further value type needs a line here and
// its extern twin in the header.
template class TScalarProperty<int32_t, kLongProperty>;
template class TScalarProperty<float, kFloatProperty>;
template class TScalarProperty<void*, kPointerProperty>;

TStringProperty::TStringProperty(std::string_view name, std::string_view value)
    : TProperty(name, kType) {
  SetValue(value);
}

void TStringProperty::SetValue(std::string_view value) { mValue = CutToSize(value, kNameLength); }

uint32_t TStringProperty::Write(TFile& file) const {
  // The padded text is a temporary that lasts until the call has returned, so its bytes can be
  // passed on.
  return WritePropertyRecord(file, *this, 0, platform::AsBytes(ToTextField(mValue)));
}

void TStringProperty::Print(TFile& file, std::string_view prefix) const {
  PrintLine(file, prefix, mValue);
}

TBlockProperty::TBlockProperty(std::string_view name, std::span<const uint8_t> data)
    : TProperty(name, kType) {
  SetValue(data);
}

void TBlockProperty::SetValue(std::span<const uint8_t> data) {
  Assert(data.size() <= std::numeric_limits<int16_t>::max());
  // The copy is complete before the old bytes go, so `data` may be part of this property's own
  // value.
  THeapArray<uint8_t> copy(data.size());
  std::ranges::copy(data, copy.begin());
  mValue = std::move(copy);
}

uint32_t TBlockProperty::Write(TFile& file) const {
  return WritePropertyRecord(file, *this, 0, mValue);
}

void TBlockProperty::Print(TFile& file, std::string_view prefix) const {
  PrintLine(file, prefix, Format("length is %zu", mValue.size()));
}
