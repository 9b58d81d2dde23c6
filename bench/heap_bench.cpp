// The guarded heap against the C library's calloc, in the three ways that the program allocates:
// many blocks of mixed sizes that live a while, bursts that go back all together, and a block that
// goes back at once.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/comparison.h"
#include "framework/base/heap.h"

namespace {

constexpr size_t kLiveBlocks = 1'000;
constexpr size_t kLargestMixed = 256;
constexpr size_t kBurst = 10'000;
constexpr size_t kBurstBlock = 48;
constexpr size_t kSingleBlock = 40;

struct Guarded {
  static void* Allocate(size_t size) { return HeapAllocate(size); }
  static void Free(void* data) { HeapFree(data); }
};

struct Calloc {
  static void* Allocate(size_t size) { return std::calloc(1, size); }
  static void Free(void* data) { std::free(data); }
};

/// The same scattered sizes for both, from a fixed seed.
std::vector<uint16_t> MixedSizes() {
  constexpr size_t kLength = 1 << 16;
  std::vector<uint16_t> sizes(kLength);
  uint32_t seed = 12345;
  for (uint16_t& size : sizes) {
    seed = seed * 1'103'515'245 + 12'345;
    size = static_cast<uint16_t>(1 + (seed >> 16) % kLargestMixed);
  }
  return sizes;
}

/// One pair: the oldest block is freed, and one of another size takes its place.
template <typename Allocator>
void Churn(benchmark::State& state) {
  static const std::vector<uint16_t> sizes = MixedSizes();
  std::array<void*, kLiveBlocks> live{};
  for (size_t i = 0; i < kLiveBlocks; ++i) live[i] = Allocator::Allocate(sizes[i]);
  size_t next = 0;
  for ([[maybe_unused]] auto _ : state) {
    void*& block = live[next % kLiveBlocks];
    Allocator::Free(block);
    block = Allocator::Allocate(sizes[next % sizes.size()]);
    benchmark::DoNotOptimize(block);
    ++next;
  }
  for (void* block : live) Allocator::Free(block);
  state.SetItemsProcessed(state.iterations());
}

/// Pairs of a burst that is allocated and then freed all together, first in first out.
template <typename Allocator>
void Bursts(benchmark::State& state) {
  std::vector<void*> burst(kBurst);
  for ([[maybe_unused]] auto _ : state) {
    for (void*& block : burst) block = Allocator::Allocate(kBurstBlock);
    benchmark::DoNotOptimize(burst.data());
    for (void* block : burst) Allocator::Free(block);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kBurst));
}

template <typename Allocator>
void Single(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    void* block = Allocator::Allocate(kSingleBlock);
    benchmark::DoNotOptimize(block);
    Allocator::Free(block);
  }
  state.SetItemsProcessed(state.iterations());
}

void HeapChurn(benchmark::State& state) { Churn<Guarded>(state); }
void CallocChurn(benchmark::State& state) { Churn<Calloc>(state); }
void HeapBursts(benchmark::State& state) { Bursts<Guarded>(state); }
void CallocBursts(benchmark::State& state) { Bursts<Calloc>(state); }
void HeapSingle(benchmark::State& state) { Single<Guarded>(state); }
void CallocSingle(benchmark::State& state) { Single<Calloc>(state); }

}  // namespace

BENCHMARK(HeapChurn);
BENCHMARK(CallocChurn);
const Registered kHeapChurn(Comparison{"Heap, 1,000 live blocks of 1 to 256 B, to calloc",
                                       "HeapChurn", "CallocChurn", 1.5});
BENCHMARK(HeapBursts);
BENCHMARK(CallocBursts);
const Registered kHeapBursts(Comparison{"Heap, bursts of 10,000 blocks of 48 B, to calloc",
                                        "HeapBursts", "CallocBursts", 3});
BENCHMARK(HeapSingle);
BENCHMARK(CallocSingle);
const Registered kHeapSingle(Comparison{"Heap, one block of 40 B freed at once, to calloc",
                                        "HeapSingle", "CallocSingle", 3});
