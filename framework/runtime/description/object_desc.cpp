/*
 * Writes descriptions out as text and manages the children of composites. Lookup and iteration in
 * the base class go through the virtual GetChildren, so a composite only has to supply its own
 * map.
 */
#include "framework/runtime/description/object_desc.h"

#include <utility>

std::string TObjectDesc::TypeId::OutputToString() const {
  std::string letters;
  // Takes the highest byte first and skips zero bytes: 0x41420000 gives "AB".
  for (int shift = 24; shift >= 0; shift -= 8) {
    if (const auto letter = static_cast<char>(mId >> shift); letter != '\0') letters += letter;
  }
  return letters;
}

std::string TObjectDesc::OutputToString() const {
  return mRuntimeId.OutputToString() + ' ' + TBaseDesc::OutputToString();
}

void TObjectDesc::AddObjectDesc(std::string_view /*name*/, std::unique_ptr<TObjectDesc> /*desc*/) {}

TObjectDesc* TObjectDesc::GetObjectDesc(const ObjectName& name) const {
  const auto found = GetChildren().find(name);
  return found != DescListEnd() ? found->second.get() : nullptr;
}

const TObjectDesc::DescMap& TObjectDesc::GetChildren() const {
  // One empty map shared by all single descriptions, static so that the returned reference and its
  // iterators stay valid.
  static const DescMap sNullObjectDescMap;
  return sNullObjectDescMap;
}

std::string TMultiObjectDesc::OutputToString() const {
  std::string text = GetRuntimeId().OutputToString() + " \n";
  // No null check is needed, since AddObjectDesc erases the name instead of storing a null child.
  for (const auto& [name, child] : mObjects) text += child->OutputToString() + '\n';
  return text + TObjectDesc::OutputToString();
}

void TMultiObjectDesc::AddObjectDesc(std::string_view name, std::unique_ptr<TObjectDesc> desc) {
  if (desc != nullptr) {
    mObjects[ObjectName(name)] = std::move(desc);
  } else {
    mObjects.erase(ObjectName(name));
  }
}
