// An owned block of plain elements on the guarded heap: pixels, samples, points, a copy buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>

#include "framework/base/exception.h"
#include "framework/base/heap.h"

/// Starts zeroed, and converts to a std::span.
template <typename T>
class THeapArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  /// No block at all, which is not the same as a block of no elements.
  THeapArray() = default;

  /// Throws ZRAllocFailedException when the block is refused.
  explicit THeapArray(size_t count) : THeapArray(TryAllocate(count)) {
    if (mData == nullptr) throw ZRAllocFailedException(ByteSize(count));
  }

  /// No block when it is refused.
  static THeapArray TryAllocate(size_t count) {
    THeapArray array;
    array.mData = static_cast<T*>(HeapAllocate(ByteSize(count)));
    if (array.mData != nullptr) array.mCount = count;
    return array;
  }

  THeapArray(THeapArray&& other) noexcept
      : mData(std::exchange(other.mData, nullptr)), mCount(std::exchange(other.mCount, 0)) {}

  THeapArray& operator=(THeapArray other) noexcept {
    std::swap(mData, other.mData);
    std::swap(mCount, other.mCount);
    return *this;
  }

  ~THeapArray() { HeapFreeOrExit(mData); }

  explicit operator bool() const { return mData != nullptr; }
  size_t size() const { return mCount; }

  T* data() { return mData; }
  T* begin() { return mData; }
  T* end() { return mData + mCount; }
  T& operator[](size_t index) { return mData[index]; }

  const T* data() const { return mData; }
  const T* begin() const { return mData; }
  const T* end() const { return mData + mCount; }
  const T& operator[](size_t index) const { return mData[index]; }

 private:
  /// Saturates, so that a count that would overflow is refused like any other that is too large.
  static size_t ByteSize(size_t count) {
    constexpr size_t kMost = std::numeric_limits<size_t>::max();
    return count > kMost / sizeof(T) ? kMost : count * sizeof(T);
  }

  T* mData = nullptr;
  size_t mCount = 0;
};
