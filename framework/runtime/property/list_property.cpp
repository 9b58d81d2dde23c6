#include "framework/runtime/property/list_property.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/file.h"
#include "framework/runtime/property/property_record.h"
#include "framework/runtime/property/property_tree.h"

namespace {

/// Lists are read, written and destroyed by recursion, which a file must not be able to exhaust.
constexpr int64_t kDeepestNesting = 100;

/// False when the path leads through a property that is not a list.
bool SetFromRecord(TPropertyTree& tree, const std::string& path, const TPropertyRecord& record) {
  const bool hasValue = record.type == kLongProperty || record.type == kFloatProperty ||
                        record.type == kStringProperty || record.type == kBlockProperty;
  if (!hasValue) return true;
  if (!tree.CanSet(path)) return false;

  if (record.type == kLongProperty) {
    const auto value = static_cast<int32_t>(record.value);
    TError::OutputWindow("Setting Long property %s %d", path.c_str(), value);
    tree.SetLongProperty(path, value);
  } else if (record.type == kFloatProperty) {
    const auto value = std::bit_cast<float>(record.value);
    TError::OutputWindow("Setting float property %s %f", path.c_str(), value);
    tree.SetFloatProperty(path, value);
  } else if (record.type == kStringProperty) {
    TError::OutputWindow("Setting string property %s %s", path.c_str(), record.text.c_str());
    tree.SetStringProperty(path, record.text);
  } else {
    TError::OutputWindow("Setting block property %s", path.c_str());
    tree.SetBlockProperty(path, record.block);
  }
  return true;
}

bool ReadChildren(TPropertyTree& tree, TFile& file, std::string_view prefix, uint32_t count,
                  int64_t depth) {
  if (count > file.GetBytesLeft() / TPropertyRecord::kHeaderSize) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const std::optional<TPropertyRecord> record = ReadPropertyRecord(file);
    if (!record) return false;
    // A colon in a name adds a level too, once the name is part of a path.
    const int64_t level = depth + 1 + std::ranges::count(record->name, ':');
    if (level > kDeepestNesting) return false;

    const std::string path = JoinPropertyPath(prefix, record->name);
    const bool ok = record->type == kListProperty
                        ? ReadChildren(tree, file, path, record->value, level)
                        : SetFromRecord(tree, path, *record);
    if (!ok) return false;
  }
  return true;
}

auto Named(std::string_view name) {
  // A copy, since the text may belong to a child that is about to be destroyed.
  return [wanted = std::string(name)](const std::unique_ptr<TProperty>& child) {
    return StringCompare(child->GetName(), wanted);
  };
}

}  // namespace

void TListProperty::AddProperty(std::unique_ptr<TProperty> property) {
  Assert(property != nullptr);
  mValue.AddTail(std::move(property));
}

TProperty* TListProperty::GetProperty(std::string_view name) const {
  const auto* node = mValue.FindNodeIf(Named(name));
  return node != nullptr ? node->mData.get() : nullptr;
}

void TListProperty::RemoveProperty(std::string_view name) {
  const auto matches = Named(name);
  while (mValue.Extract(matches) != nullptr) {
  }
}

uint32_t TListProperty::Write(TFile& file) const {
  uint32_t written = WritePropertyRecord(file, *this, mValue.GetNumElements());
  for (const auto& child : mValue) written += child->Write(file);
  return written;
}

void TListProperty::Print(TFile& file, std::string_view prefix) const {
  const std::string path = JoinPropertyPath(prefix, GetName());
  for (const auto& child : mValue) child->Print(file, path);
}

bool TListProperty::Read(TPropertyTree& tree, TFile& file, std::string_view prefix,
                         uint32_t count) {
  return ReadChildren(tree, file, prefix, count, 0);
}
