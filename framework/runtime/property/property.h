// The named, typed values that a property tree (property_tree.h) holds.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/base/heap_array.h"
#include "framework/runtime/description/object_name.h"

class TFile;

/// These numbers are the record types of the tree file as well.
enum TPropertyType : int16_t {
  kGenericProperty,
  kLongProperty,
  kFloatProperty,
  kStringProperty,
  kPointerProperty,
  kListProperty,
  kBlockProperty,
};

/// A name that does not fit kNameLength fails an assertion.
class TProperty : public TGuarded {
 public:
  explicit TProperty(std::string_view name = {}) : mName(name) {}
  TProperty(const TProperty&) = delete;
  TProperty& operator=(const TProperty&) = delete;
  virtual ~TProperty() = default;

  const std::string& GetName() const { return mName.GetName(); }
  void SetName(std::string_view name) { mName.SetName(name); }
  TPropertyType GetType() const { return mType; }
  void SetType(TPropertyType type) { mType = type; }

  /// Writes the property's records (property_record.h) and answers their size. A write that falls
  /// short fails an assertion.
  virtual uint32_t Write(TFile& file) const = 0;
  /// Writes a line of text and a zero byte for each value. `prefix` is the path of its list.
  virtual void Print(TFile& file, std::string_view prefix) const = 0;

  // Numbers compare with numbers and texts with texts. For blocks every operator is false.
  // Pointers, lists and any other mixture of types fail an assertion.
  bool operator==(const TProperty& other) const;
  bool operator!=(const TProperty& other) const;
  bool operator<(const TProperty& other) const;
  bool operator>(const TProperty& other) const;
  bool operator<=(const TProperty& other) const;
  bool operator>=(const TProperty& other) const;

  /// This property as the class of its type. Fails an assertion for any other.
  template <typename Property>
  const Property& As() const {
    const auto* typed = dynamic_cast<const Property*>(this);
    Assert(typed != nullptr && mType == Property::kType);
    return *typed;
  }

 protected:
  TProperty(std::string_view name, TPropertyType type) : mName(name), mType(type) {}

  void PrintLine(TFile& file, std::string_view prefix, std::string_view value) const;

 private:
  /// Nothing for the types that have no order.
  std::optional<std::partial_ordering> Compare(const TProperty& other) const;

  ObjectName mName;
  TPropertyType mType = kGenericProperty;
};

/// A value that fits in the record itself.
template <typename Value, TPropertyType Type>
class TScalarProperty : public TProperty {
 public:
  static constexpr TPropertyType kType = Type;

  explicit TScalarProperty(std::string_view name = {}, Value value = {})
      : TProperty(name, kType), mValue(value) {}

  Value GetValue() const { return mValue; }
  void SetValue(Value value) { mValue = value; }

  uint32_t Write(TFile& file) const override;
  void Print(TFile& file, std::string_view prefix) const override;

 private:
  Value mValue;
};

using TLongProperty = TScalarProperty<int32_t, kLongProperty>;
using TFloatProperty = TScalarProperty<float, kFloatProperty>;
/// The pointer is borrowed, and is not stored in a file.
using TPointerProperty = TScalarProperty<void*, kPointerProperty>;

extern template class TScalarProperty<int32_t, kLongProperty>;
extern template class TScalarProperty<float, kFloatProperty>;
extern template class TScalarProperty<void*, kPointerProperty>;

class TStringProperty : public TProperty {
 public:
  static constexpr TPropertyType kType = kStringProperty;

  explicit TStringProperty(std::string_view name = {}, std::string_view value = {});

  const std::string& GetValue() const { return mValue; }
  /// The text is cut to kNameLength.
  void SetValue(std::string_view value);

  uint32_t Write(TFile& file) const override;
  void Print(TFile& file, std::string_view prefix) const override;

 private:
  std::string mValue;
};

class TBlockProperty : public TProperty {
 public:
  static constexpr TPropertyType kType = kBlockProperty;

  explicit TBlockProperty(std::string_view name = {}, std::span<const uint8_t> data = {});

  std::span<const uint8_t> GetValue() const { return mValue; }
  /// Keeps a copy. More than the 32,767 bytes that a record can hold fail an assertion.
  void SetValue(std::span<const uint8_t> data);

  uint32_t Write(TFile& file) const override;
  void Print(TFile& file, std::string_view prefix) const override;

 private:
  THeapArray<uint8_t> mValue;
};
