// The store behind one kind of graphics object. For use inside the platform layer only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/handle_table.h"

namespace platform {

/// An object as a device context holds it: alive even after its handle has been deleted.
template <typename HandleType, typename Object>
struct Selected {
  HandleType handle;
  std::shared_ptr<Object> object;

  Object& operator*() const { return *object; }
  Object* operator->() const { return object.get(); }
};

/// Begins with the stock objects of its kind, which cannot be deleted.
template <typename HandleType, typename Object>
class ObjectTable {
 public:
  using Selection = Selected<HandleType, Object>;

  ObjectTable(std::initializer_list<Object> stock) : mStockCount(stock.size()) {
    for (const Object& object : stock) Add(object);
  }

  HandleType Add(Object object) { return mTable.Add(std::make_shared<Object>(std::move(object))); }
  std::shared_ptr<Object> Find(HandleType handle) const { return mTable.Find(handle); }
  bool Delete(HandleType handle) { return IsStock(handle) || mTable.Remove(handle); }

  bool IsStock(HandleType handle) const { return handle && handle.id <= mStockCount; }
  static HandleType Stock(uint32_t index) { return HandleType{index + 1}; }

  /// What a new device context holds: the first stock object.
  Selection Initial() const { return {Stock(0), Find(Stock(0))}; }

  /// Answers the handle that `selection` held before; null, changing nothing, for a stale one.
  HandleType Select(Selection& selection, HandleType handle) const {
    std::shared_ptr<Object> object = Find(handle);
    if (!object) return {};
    return std::exchange(selection, {handle, std::move(object)}).handle;
  }

 private:
  HandleTable<HandleType, Object> mTable;
  size_t mStockCount;
};

}  // namespace platform
