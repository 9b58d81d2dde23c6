// The region engine's results, and its memory. All of that comes through a package's callbacks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

/// kRgnDone, kRgnRefused, or whatever else a callback answered.
using wResult = int16_t;
inline constexpr wResult kRgnDone = 0;
/// The wrong state, or a limit. Nothing was changed.
inline constexpr wResult kRgnRefused = -1;

/// Describes an allocation to the callback that frees it.
struct tagwmemthing {
  void* Ptr = nullptr;
  uint32_t handle = 0;
};

struct wAllocator {
  /// Blocks are aligned for any type.
  wResult (*AllocFn)(int32_t size, tagwmemthing* record) = nullptr;
  wResult (*FreeFn)(tagwmemthing* record) = nullptr;
  void (*ShallowCopyFn)(tagwmemthing* to, const tagwmemthing* from) = nullptr;
};

/// An array from an allocator. Copies share the elements, and the last of them frees them.
template <typename T>
class wBlock {
  static_assert(std::is_trivially_destructible_v<T>);

 public:
  wBlock() = default;
  wBlock(const wBlock& other) : mHead(other.mHead) {
    if (mHead != nullptr) ++mHead->users;
  }
  wBlock& operator=(wBlock other) {
    std::swap(mHead, other.mHead);
    return *this;
  }
  ~wBlock() { Release(); }

  /// Replaces the elements with `count` zeroed ones, unless the allocator answers an error.
  wResult Allocate(const wAllocator& allocator, size_t count) {
    tagwmemthing record;
    const auto size = static_cast<int32_t>(sizeof(Head) + count * sizeof(T));
    if (const wResult error = allocator.AllocFn(size, &record)) return error;
    Release();
    mHead = new (record.Ptr) Head{.free = allocator.FreeFn, .count = count};
    allocator.ShallowCopyFn(&mHead->record, &record);
    std::uninitialized_value_construct_n(Elements().data(), count);
    return kRgnDone;
  }

  wResult Release() {
    Head* const head = std::exchange(mHead, nullptr);
    if (head == nullptr || --head->users > 0) return kRgnDone;
    tagwmemthing record = head->record;
    return head->free(&record);
  }

  std::span<T> Elements() const {
    if (mHead == nullptr) return {};
    return {reinterpret_cast<T*>(mHead + 1), mHead->count};
  }

  /// The same memory, not the same contents.
  bool operator==(const wBlock&) const = default;

 private:
  struct alignas(std::max_align_t) Head {
    tagwmemthing record{};
    decltype(wAllocator::FreeFn) free = nullptr;
    size_t count = 0;
    int32_t users = 1;
  };

  Head* mHead = nullptr;
};

/// Lets every one of the blocks go, and answers the first error.
template <typename... Blocks>
wResult ReleaseAll(Blocks&... blocks) {
  for (const wResult result : {blocks.Release()...}) {
    if (result != kRgnDone) return result;
  }
  return kRgnDone;
}
