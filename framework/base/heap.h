// The guarded heap, from which framework objects, list nodes, pixels and sounds come.
//
// Every block has its size in front and a guard word behind, so that a double free or an overrun
// is noticed. The heap counts the bytes in use against two limits: past the soft one it asks the
// application to release what is idle, past the hard one it asks harder and then refuses. That
// relief runs inside the allocation, so any allocation may unload scenes and media.
//
// Classes use the heap by deriving from TGuarded, blocks through THeapArray (heap_array.h). It
// serves the program's own thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

inline constexpr int32_t kDefaultSoftHeapLimit = 2'500'000;
inline constexpr int32_t kDefaultHardHeapLimit = 4'000'000;

/// Whoever can release memory on request: the application.
class TMemoryRelief {
 public:
  /// Releases at most one item. False when there was nothing left to release.
  virtual bool FreeMemory(bool aggressive) = 0;

 protected:
  ~TMemoryRelief() = default;
};

/// Null for none; the limits are then only tested.
void SetMemoryRelief(TMemoryRelief* relief);
void SetHeapSize(int32_t soft, int32_t hard);

/// The sizes of all live blocks, each with its guard word.
int64_t HeapBytesInUse();

/// How many frees back the heap still knows an address as freed.
inline constexpr uint32_t kRememberedFrees = 4096;

/// What the heap's record of its blocks holds. It lies outside the limits.
struct THeapRecordSize {
  size_t live = 0;   ///< Every live block.
  size_t freed = 0;  ///< Addresses freed, at most kRememberedFrees.
};
THeapRecordSize HeapRecordSize();

/// A zeroed block, aligned for any type. Null when refused; the user has been told if the hard
/// limit was the reason.
void* HeapAllocate(size_t size);

/// Null is ignored. A block whose size or guard word is damaged, a pointer that the heap never
/// handed out and a block that was freed already are left alone: a debug line is written and the
/// integer 0 is thrown. Memory that is not a live block is never read.
///
/// What the heap can tell of a second free depends on what became of the address:
/// - Until kRememberedFrees more blocks have been freed, and while the address has not been handed
///   out again, it is reported as a double free. The last 256 blocks freed are held back from the
///   system, so that their addresses cannot be handed out again at once: as many of them as fit in
///   1 MB, and the last one always, however large.
/// - Once the address is handed out again, to a new block, a second free of the old one cannot be
///   told from a free of the new one: it frees the new owner's block.
/// - Once the address is forgotten, it is refused as a pointer that the heap never handed out.
void HeapFree(void* data);

/// HeapFree for destructors and delete-expressions, which cannot throw: there a bad block ends the
/// program in the fatal-error box.
void HeapFreeOrExit(void* data) noexcept;

/// Puts the objects of a class on the guarded heap. A refused `new` throws ZRAllocFailedException.
class TGuarded {
 public:
  static void* operator new(size_t size);
  static void* operator new[](size_t size) { return operator new(size); }
  static void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return HeapAllocate(size);
  }
  static void operator delete(void* data) noexcept { HeapFreeOrExit(data); }
  static void operator delete[](void* data) noexcept { HeapFreeOrExit(data); }
  static void operator delete(void* data, const std::nothrow_t&) noexcept { HeapFreeOrExit(data); }
};

/// As std::make_unique, for a caller that can do without the object: null when it is refused.
template <typename T, typename... Args>
std::unique_ptr<T> TryMake(Args&&... args) {
  return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

/// A handler for std::set_new_handler: apologises in a message box and throws the integer 0.
[[noreturn]] void NewHandler();

/// Shows the bytes in use at the top left of the screen.
void Report();

// Memory below 1 MB is nothing special on this platform: there is none to guard, and no gaps.
inline void GuardBelow1MBMemory(uint32_t /*size*/) {}
inline uint32_t WalkBelowOneMegHeap() { return 0; }
