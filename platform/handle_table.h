// The store behind one kind of handle. For use inside the platform layer only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

/// Objects are shared so that a call in progress, or a device context that has one selected, keeps
/// it alive when its handle is removed.
template <typename HandleType, typename Object>
class HandleTable {
 public:
  HandleType Add(std::shared_ptr<Object> object) {
    mObjects.emplace(++mLastId, std::move(object));
    return HandleType{mLastId};
  }

  /// Null for a null or stale handle.
  std::shared_ptr<Object> Find(HandleType handle) const {
    const auto found = mObjects.find(handle.id);
    return found == mObjects.end() ? nullptr : found->second;
  }

  /// False for a null or stale handle.
  bool Remove(HandleType handle) {
    // Extracted first, so that the object's destructor finds the table in order.
    return !mObjects.extract(handle.id).empty();
  }

  /// A snapshot, oldest first.
  std::vector<HandleType> Handles() const {
    std::vector<HandleType> handles;
    handles.reserve(mObjects.size());
    for (const auto& entry : mObjects) handles.push_back(HandleType{entry.first});
    return handles;
  }

  size_t Size() const { return mObjects.size(); }

 private:
  std::map<uint32_t, std::shared_ptr<Object>> mObjects;
  uint32_t mLastId = 0;
};

}  // namespace platform
