#include "tests/support/allocation_meter.h"

#include <atomic>
#include <cstddef>
#include <stdexcept>

// The sanitizers' allocator interface. Weak, so that a program built without one still links.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, size_t),
                                              void (*free)(const volatile void*))
    __attribute__((weak));
size_t __sanitizer_get_allocated_size(const volatile void* block) __attribute__((weak));
}

namespace {

std::atomic<bool> sCounting = false;
std::atomic<int64_t> sInUse = 0;
std::atomic<int64_t> sPeak = 0;

void Count(int64_t change) {
  if (!sCounting.load(std::memory_order_relaxed)) return;
  const int64_t now = sInUse.fetch_add(change, std::memory_order_relaxed) + change;
  int64_t peak = sPeak.load(std::memory_order_relaxed);
  while (now > peak && !sPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void OnAllocate(const volatile void* /*block*/, size_t size) { Count(static_cast<int64_t>(size)); }

// Called while the block is still whole.
void OnFree(const volatile void* block) {
  if (block != nullptr) Count(-static_cast<int64_t>(__sanitizer_get_allocated_size(block)));
}

bool Installed() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                __sanitizer_get_allocated_size != nullptr &&
                                __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
  return installed;
}

}  // namespace

bool AllocationMeter::Works() { return Installed(); }

AllocationMeter::AllocationMeter() {
  if (!Installed()) return;
  if (sCounting) throw std::logic_error("one allocation meter at a time");
  sInUse = 0;
  sPeak = 0;
  sCounting = true;
}

AllocationMeter::~AllocationMeter() { sCounting = false; }

int64_t AllocationMeter::Peak() const { return sPeak; }

int64_t AllocationMeter::Held() const { return sInUse; }
