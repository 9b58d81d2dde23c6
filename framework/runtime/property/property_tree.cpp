/*
 * Finds, replaces and reads properties by path. SplitOffName cuts a path at its last colon;
 * FindList then walks the list part without changing anything, while CreateList adds the lists
 * that are missing. The typed setters wrap their value in a property and pass it to SetProperty,
 * and the typed getters go through GetTyped to GetProperty, so the rules for paths are kept in one
 * place.
 */
#include "framework/runtime/property/property_tree.h"

#include <utility>
#include <vector>

#include "framework/runtime/property/property_record.h"

namespace {

struct Path {
  std::string_view list;
  std::string_view name;
};

// "a:b:c" gives the list "a:b" and the name "c". "level" gives the list "", which is the root's
// child with the empty name. Both parts are views of `path` and last no longer than its text.
Path SplitOffName(std::string_view path) {
  const size_t colon = path.rfind(':');
  if (colon == std::string_view::npos) return {{}, path};
  return {path.substr(0, colon), path.substr(colon + 1)};
}

/// At least one, since empty names count.
std::vector<std::string_view> ListNames(std::string_view listPath) {
  std::vector<std::string_view> names;
  // "" gives one empty name, and "a::b" gives "a", "" and "b".
  for (size_t colon = 0; colon != std::string_view::npos;) {
    colon = listPath.find(':');
    names.push_back(listPath.substr(0, colon));
    listPath.remove_prefix(colon == std::string_view::npos ? 0 : colon + 1);
  }
  return names;
}

bool CanCreateList(std::string_view listPath, const TListProperty* from) {
  for (const std::string_view name : ListNames(listPath)) {
    const TProperty* child = from != nullptr ? from->GetProperty(name) : nullptr;
    from = dynamic_cast<const TListProperty*>(child);
    // A missing child leaves both pointers null, and from there on only the lengths count. A child
    // that is not a list leaves `from` null but not `child`, so the two differ.
    if (name.size() >= kNameLength || child != from) return false;
  }
  return true;
}

}  // namespace

TListProperty* TPropertyTree::FindList(std::string_view listPath, TListProperty* from) {
  for (const std::string_view name : ListNames(listPath)) {
    // `from` is a TListProperty, so this looks up a direct child by name; the tree's own
    // GetProperty takes a path and would come back here. Once null, `from` stays null.
    if (from != nullptr) from = dynamic_cast<TListProperty*>(from->GetProperty(name));
  }
  return from;
}

TListProperty* TPropertyTree::CreateList(std::string_view listPath, TListProperty* from) {
  if (from == nullptr) return nullptr;
  // The whole path is checked beforehand, so a fault in the third name does not leave two new
  // lists behind. The static_cast below relies on this check as well.
  Assert(CanCreateList(listPath, from));
  for (const std::string_view name : ListNames(listPath)) {
    if (from->GetProperty(name) == nullptr)
      from->AddProperty(std::make_unique<TListProperty>(name));
    from = static_cast<TListProperty*>(from->GetProperty(name));
  }
  return from;
}

bool TPropertyTree::CanSet(std::string_view path) const {
  const auto [list, name] = SplitOffName(path);
  return name.size() < kNameLength && CanCreateList(list, this);
}

void TPropertyTree::SetProperty(std::string_view path, std::unique_ptr<TProperty> property) {
  Assert(property != nullptr);
  const auto [listPath, name] = SplitOffName(path);
  property->SetName(name);
  TListProperty* list = CreateList(listPath, this);
  // A list can hold several children of one name and looks up the first, so the old ones go before
  // the new one is added. A replaced property thereby moves to the end of its list.
  list->RemoveProperty(name);
  list->AddProperty(std::move(property));
}

TProperty* TPropertyTree::GetProperty(std::string_view path) {
  const auto [listPath, name] = SplitOffName(path);
  const TListProperty* list = FindList(listPath, this);
  return list != nullptr ? list->GetProperty(name) : nullptr;
}

void TPropertyTree::RemoveProperty(std::string_view path) {
  const auto [listPath, name] = SplitOffName(path);
  if (TListProperty* list = FindList(listPath, this)) list->RemoveProperty(name);
}

void TPropertyTree::SetLongProperty(std::string_view path, int32_t value) {
  SetProperty(path, std::make_unique<TLongProperty>("", value));
}

void TPropertyTree::SetFloatProperty(std::string_view path, float value) {
  SetProperty(path, std::make_unique<TFloatProperty>("", value));
}

void TPropertyTree::SetStringProperty(std::string_view path, std::string_view text) {
  // The text is copied before SetProperty removes the old property, so `text` may come from the
  // very property that is replaced.
  SetProperty(path, std::make_unique<TStringProperty>("", text));
}

void TPropertyTree::SetPointerProperty(std::string_view path, void* pointer) {
  SetProperty(path, std::make_unique<TPointerProperty>("", pointer));
}

void TPropertyTree::SetBlockProperty(std::string_view path, std::span<const uint8_t> data) {
  SetProperty(path, std::make_unique<TBlockProperty>("", data));
}

void TPropertyTree::SetListProperty(std::string_view path, std::unique_ptr<TListProperty> list) {
  SetProperty(path, std::move(list));
}

template <typename Property>
Property& TPropertyTree::GetTyped(std::string_view path) {
  // Null for a missing property and for one of another class alike. Nothing is converted: reading
  // a long as a float fails the assertion.
  auto* property = dynamic_cast<Property*>(GetProperty(path));
  Assert(property != nullptr);
  return *property;
}

int32_t TPropertyTree::GetLongProperty(std::string_view path) {
  return GetTyped<TLongProperty>(path).GetValue();
}

float TPropertyTree::GetFloatProperty(std::string_view path) {
  return GetTyped<TFloatProperty>(path).GetValue();
}

const std::string& TPropertyTree::GetStringProperty(std::string_view path) {
  return GetTyped<TStringProperty>(path).GetValue();
}

void* TPropertyTree::GetPointerProperty(std::string_view path) {
  return GetTyped<TPointerProperty>(path).GetValue();
}

std::span<const uint8_t> TPropertyTree::GetBlockProperty(std::string_view path) {
  return GetTyped<TBlockProperty>(path).GetValue();
}

TListProperty& TPropertyTree::GetListProperty(std::string_view path) {
  return GetTyped<TListProperty>(path);
}

uint32_t TPropertyTree::ReadTree(TFile& file) {
  const std::optional<TPropertyRecord> root = ReadPropertyRecord(file);
  // The root's name is not used, and its children's paths start from an empty prefix. The tree is
  // not cleared first, so values at other paths remain.
  const bool ok =
      root && root->type == kListProperty && root->value > 0 && Read(*this, file, "", root->value);
  return ok ? TPropertyRecord::kHeaderSize : 0;
}
