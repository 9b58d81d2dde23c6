#include "tests/support/allocation_meter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <stdexcept>

#include <sys/prctl.h>

// The sanitizers' allocator interface. Weak, so that a program built without one still links.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, size_t),
                                              void (*free)(const volatile void*))
    __attribute__((weak));
size_t __sanitizer_get_allocated_size(const volatile void* block) __attribute__((weak));
}

namespace {

/// What the system keeps of a thread's name, with its terminator.
constexpr size_t kThreadNameSize = 16;

std::atomic<bool> sCounting = false;
std::atomic<int64_t> sInUse = 0;
std::atomic<int64_t> sPeak = 0;
std::atomic<int64_t> sCalls = 0;
std::atomic<int64_t> sCallsOnThread = 0;
/// Set before counting starts, and read only while it runs. Empty when no thread is watched.
std::array<char, kThreadNameSize> sThread{};
size_t sThreadLength = 0;

// The hooks allocate nothing and take no lock.

void Count(int64_t change) {
  if (!sCounting.load(std::memory_order_acquire)) return;
  ++sCalls;
  if (sThreadLength > 0) {
    std::array<char, kThreadNameSize> name{};
    prctl(PR_GET_NAME, name.data());
    if (std::string_view(name.data()).starts_with(std::string_view(sThread.data(), sThreadLength)))
      ++sCallsOnThread;
  }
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

AllocationMeter::AllocationMeter() : AllocationMeter(std::string_view{}) {}

AllocationMeter::AllocationMeter(std::string_view thread) {
  if (!Installed()) return;
  if (sCounting) throw std::logic_error("one allocation meter at a time");
  if (thread.size() >= kThreadNameSize) throw std::logic_error("no thread has so long a name");
  std::ranges::fill(sThread, '\0');
  std::ranges::copy(thread, sThread.begin());
  sThreadLength = thread.size();
  sInUse = 0;
  sPeak = 0;
  sCalls = 0;
  sCallsOnThread = 0;
  sCounting.store(true, std::memory_order_release);
}

AllocationMeter::~AllocationMeter() { sCounting = false; }

int64_t AllocationMeter::Peak() const { return sPeak; }

int64_t AllocationMeter::Held() const { return sInUse; }

int64_t AllocationMeter::Calls() const { return sCalls; }

int64_t AllocationMeter::CallsOnThread() const { return sCallsOnThread; }
