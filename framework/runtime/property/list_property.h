// A property that holds other properties, in the order they were added.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/base/list.h"
#include "framework/runtime/property/property.h"

class TPropertyTree;

class TListProperty : public TProperty {
 public:
  static constexpr TPropertyType kType = kListProperty;

  explicit TListProperty(std::string_view name = {}) : TProperty(name, kType) {}

  /// A null property fails an assertion.
  void AddProperty(std::unique_ptr<TProperty> property);
  /// The first child of that name, or null.
  TProperty* GetProperty(std::string_view name) const;
  /// Destroys every child of that name.
  void RemoveProperty(std::string_view name);
  const TList<std::unique_ptr<TProperty>>& GetList() const { return mValue; }

  uint32_t Write(TFile& file) const override;
  void Print(TFile& file, std::string_view prefix) const override;

  /// Reads `count` records, each with its children, and sets them in `tree` below the path
  /// `prefix`. Stops at the first that is cut or invalid, and answers false.
  virtual bool Read(TPropertyTree& tree, TFile& file, std::string_view prefix, uint32_t count);

 private:
  TList<std::unique_ptr<TProperty>> mValue;
};
