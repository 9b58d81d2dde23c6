/*
 * Drives the counted heap through its limits, refusals and bad frees, and reads the outcome from
 * HeapBytesInUse, HeapRecordSize and the host's debug lines and boxes. The heap is shared by the
 * whole process, so byte counts and limits are taken relative to what was in use when the fixture
 * was made. A block counts four bytes more than was asked for, which is why 996 is used to make
 * exactly 1,000. Under the fixture a refused free throws an int, so a test can go on after it.
 */
#include "framework/base/heap.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <limits>
#include <vector>

#include "framework/base/heap_array.h"
#include "framework/base/text.h"
#include "platform/memory.h"
#include "tests/support/host_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Object : TGuarded {
  int64_t value = 0;
};

/// Holds blocks of 1,000 counted bytes, and gives one up at each request.
class Hoard : public TMemoryRelief {
 public:
  // The blocks are made before this becomes the heap's relief, so that making them leaves nothing
  // in requests.
  Hoard(size_t idle, size_t dear) {
    while (mIdle.size() < idle) mIdle.emplace_back(996);
    while (mDear.size() < dear) mDear.emplace_back(996);
    SetMemoryRelief(this);
  }
  virtual ~Hoard() { SetMemoryRelief(nullptr); }

  bool FreeMemory(bool aggressive) override {
    requests.push_back(aggressive);
    // The dear blocks are given up only to an aggressive request, and only once no idle one is
    // left.
    auto& blocks = mIdle.empty() && aggressive ? mDear : mIdle;
    if (blocks.empty()) return false;
    blocks.pop_back();
    return true;
  }

  std::vector<bool> requests;

 private:
  std::vector<THeapArray<uint8_t>> mIdle;
  std::vector<THeapArray<uint8_t>> mDear;
};

class HeapTest : public HostTest {
 protected:
  void SetLimits(int32_t soft, int32_t hard) const { SetHeapSize(start + soft, start + hard); }

  const int32_t start = static_cast<int32_t>(HeapBytesInUse());
};

TEST_F(HeapTest, BlocksAreZeroedAlignedAndCounted) {
  for (const size_t size : {0, 1, 600'000}) {
    THeapArray<uint8_t> block(size);
    EXPECT_TRUE(std::ranges::all_of(block, [](uint8_t byte) { return byte == 0; }));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block.data()) % alignof(std::max_align_t), 0U);
    EXPECT_EQ(HeapBytesInUse(), start + size + 4);
    // Dirties the whole block, so that memory handed out again must be cleared by the heap to pass
    // the zero check.
    std::ranges::fill(block, 0xFF);
  }
  EXPECT_EQ(HeapBytesInUse(), start);
}

TEST_F(HeapTest, SoftLimitAsksGentlyAndNeverRefuses) {
  Hoard hoard(2, 2);
  SetLimits(4000, 10'000);
  // The hoard holds 4,000 bytes, so these 1,000 make 5,000. One gentle request brings the total
  // back to the soft limit of 4,000.
  const THeapArray<uint8_t> first(996);
  EXPECT_THAT(hoard.requests, ElementsAre(false));

  // 4,000 + 3,000 is over the limit again. The first request frees the last idle block, the second
  // gets nothing, and the block is still granted: 3,000 + 3,000 = 6,000.
  const THeapArray<uint8_t> second(2996);
  EXPECT_THAT(hoard.requests, ElementsAre(false, false, false));
  EXPECT_EQ(HeapBytesInUse(), start + 6000);
}

TEST_F(HeapTest, HardLimitAsksAggressivelyAndThenRefuses) {
  Hoard hoard(0, 2);
  SetLimits(1000, 3000);
  // 2,000 held and 2,000 asked for exceed the hard limit of 3,000. The gentle request yields
  // nothing, and the aggressive one frees a dear block, which makes it fit exactly.
  const THeapArray<uint8_t> fits(1996);
  EXPECT_THAT(hoard.requests, ElementsAre(false, true));
  EXPECT_THAT(host.boxes, IsEmpty());

  // Gives up the last dear block too, but 2,000 + 1,001 is still one byte over the limit.
  EXPECT_FALSE(THeapArray<uint8_t>::TryAllocate(997));
  EXPECT_THAT(BoxTexts(),
              ElementsAre(Format("heap full (allocated %d, block 1001)", start + 2000)));
}

TEST_F(HeapTest, ARefusedObjectThrowsOrIsNull) {
  SetLimits(0, 0);
  EXPECT_THROW(std::make_unique<Object>(), ZRAllocFailedException);
  EXPECT_EQ(TryMake<Object>(), nullptr);
}

TEST_F(HeapTest, SizesThatWouldOverflowAreRefused) {
  constexpr size_t kMost = std::numeric_limits<size_t>::max();
  // With the four extra bytes this size would wrap around to 1.
  EXPECT_EQ(HeapAllocate(kMost - 2), nullptr);
  // The count times four bytes would wrap around to 4, a size that could easily be granted.
  EXPECT_FALSE(THeapArray<uint32_t>::TryAllocate(kMost / 4 + 2));
}

TEST_F(HeapTest, DoubleFreeIsReportedEvenAfterOtherFrees) {
  void* block = HeapAllocate(40);
  HeapFree(block);
  for (int i = 0; i < 100; ++i) HeapFree(HeapAllocate(40));

  EXPECT_THROW(HeapFree(block), int);
  EXPECT_THAT(host.debugLines, ElementsAre("tried to double-free an object of size 40."));
  EXPECT_EQ(HeapBytesInUse(), start);
}

TEST_F(HeapTest, ADoubleFreeIsKnownForManyFreesAndThenRefusedUnread) {
  const std::string forgotten = "tried to free an invalid object of size 0";
  struct Case {
    size_t size;
    uint32_t laterFrees;
    std::string line;
  };
  // A freed block is remembered through kRememberedFrees - 1 later frees and forgotten with the
  // next one. A forgotten block is reported with size 0, because its memory is no longer read to
  // find the size.
  const std::array<Case, 4> cases{{
      {40, kRememberedFrees - 1, "tried to double-free an object of size 40."},
      {2'000'000, kRememberedFrees - 1, "tried to double-free an object of size 2000000."},
      {40, kRememberedFrees, forgotten},
      {2'000'000, kRememberedFrees, forgotten},
  }};
  for (const auto& [size, laterFrees, line] : cases) {
    SCOPED_TRACE(testing::Message() << size << " bytes, " << laterFrees << " frees later");
    host.debugLines.clear();
    void* block = HeapAllocate(size);
    HeapFree(block);
    // All are made before any is freed, so none can take the place that the first one left. The
    // large one makes sure that the first one has gone back to the system.
    std::vector<void*> later(laterFrees - 1);
    for (void*& other : later) other = HeapAllocate(40);
    later.push_back(HeapAllocate(2'000'000));
    for (void* other : later) HeapFree(other);

    EXPECT_THROW(HeapFree(block), int);
    EXPECT_THAT(host.debugLines, ElementsAre(line));
  }
  EXPECT_EQ(HeapBytesInUse(), start);
}

TEST_F(HeapTest, TheRecordKnowsTheLiveBlocksAndOnlyTheLastFrees) {
  // A thousand blocks of 1 to 256 bytes live at a time, and replaced one by one.
  constexpr size_t kLive = 1000;
  constexpr size_t kAllocations = 100'000;
  const THeapRecordSize before = HeapRecordSize();
  std::vector<void*> live(kLive);
  for (size_t i = 0; i < kAllocations; ++i) {
    void*& slot = live[i % kLive];
    // The slots are null for the first 1,000 rounds, so this also relies on HeapFree accepting
    // null. Later rounds replace a block by one of another size, as 1,000 is no multiple of 256.
    HeapFree(slot);
    slot = HeapAllocate(1 + i % 256);
  }
  const THeapRecordSize during = HeapRecordSize();
  for (void* block : live) HeapFree(block);

  EXPECT_EQ(during.live, before.live + kLive);
  EXPECT_LE(during.freed, kRememberedFrees);
  // Each address is forgotten or handed out again; the last frees are known.
  EXPECT_EQ(HeapRecordSize().live, before.live);
  EXPECT_GE(HeapRecordSize().freed, kLive);
  EXPECT_EQ(HeapBytesInUse(), start);
}

TEST_F(HeapTest, ManyBlocksFreedInAnyOrderStayKnown) {
  // More live blocks than the record first has room for, freed and replaced at scattered places.
  constexpr size_t kLive = 40'000;
  constexpr size_t kReplaced = 200'000;
  constexpr size_t kHeld = 200;
  // At most 40,000 blocks of 68 counted bytes are live, about 2.7 million, so neither limit is
  // reached.
  SetLimits(10'000'000, 10'000'000);
  std::vector<void*> live(kLive);
  for (void*& block : live) block = HeapAllocate(16);
  std::vector<void*> lastFreed;
  uint32_t seed = 7;
  for (size_t i = 0; i < kReplaced; ++i) {
    // A fixed seed gives the same order in every run. The low bits of such a generator repeat
    // after few steps, so they are shifted out below.
    seed = seed * 1'103'515'245 + 12'345;
    void*& block = live[(seed >> 8) % kLive];
    HeapFree(block);
    if (i >= kReplaced - kHeld) lastFreed.push_back(block);
    block = HeapAllocate(1 + i % 64);
  }
  EXPECT_EQ(HeapRecordSize().live, kLive);
  EXPECT_LE(HeapRecordSize().freed, kRememberedFrees);

  // The last frees are held back, so their addresses are still freed ones.
  for (void* freed : lastFreed) EXPECT_THROW(HeapFree(freed), int);
  EXPECT_EQ(std::ranges::count_if(
                host.debugLines,
                [](const std::string& line) { return line.starts_with("tried to double-free"); }),
            kHeld);
  // Whatever moved in the record, every live block is still found.
  for (void* block : live) HeapFree(block);
  EXPECT_EQ(HeapBytesInUse(), start);
  EXPECT_EQ(HeapRecordSize().live, 0u);
}

TEST_F(HeapTest, AnOverrunOrUnderrunIsReportedAndTheBlockLeftAlone) {
  // The guard word behind the data, and the size word in front of it.
  for (const ptrdiff_t damaged : {10, -4}) {
    auto* block = static_cast<uint8_t*>(HeapAllocate(10));
    // Flipping one bit damages the word, and flipping it again further down restores it. The block
    // can then be freed normally only if the refused free left it as it was. The report says 10 in
    // both cases, even while the size word is wrong.
    block[damaged] ^= 0x40;
    EXPECT_THROW(HeapFree(block), int);
    EXPECT_THAT(host.debugLines, ElementsAre("tried to free an invalid object of size 10"));

    block[damaged] ^= 0x40;
    HeapFree(block);
    EXPECT_EQ(HeapBytesInUse(), start);
    host.debugLines.clear();
  }
}

TEST_F(HeapTest, APointerTheHeapNeverMadeIsRefusedUnread) {
  for (const uint32_t guard : {0xBEEFFACE, 0xDEADF00D}) {
    // Looks like a block of four bytes in every word, but is none.
    std::vector<uint32_t> words = {0, 8, 0, guard, 0};
    void* fake = &words[2];
    // The words are poisoned just for the call, and unpoisoned before the vector gives its storage
    // back.
    platform::PoisonMemory(words.data(), words.size() * sizeof(uint32_t));
    EXPECT_THROW(HeapFree(fake), int);
    platform::UnpoisonMemory(words.data(), words.size() * sizeof(uint32_t));
  }
  EXPECT_THAT(host.debugLines, ElementsAre("tried to free an invalid object of size 0",
                                           "tried to free an invalid object of size 0"));
  EXPECT_EQ(HeapBytesInUse(), start);
}

TEST_F(HeapTest, ABadDeleteEndsInTheFatalErrorBox) {
  const auto deleteDamagedObject = [this] {
    // The death test runs in a child process and matches only what that writes to stderr, so the
    // debug line and the box text are sent there.
    host.OnBox([this] { std::cerr << host.debugLines.back() << BoxTexts().back(); });
    // One past the object is the first byte of the guard word. Damaging it does nothing until the
    // unique_ptr deletes the object at the end of the lambda. The object is 8 bytes, its int64_t
    // alone.
    auto object = std::make_unique<Object>();
    *static_cast<volatile uint8_t*>(static_cast<void*>(object.get() + 1)) = 0;
  };
  EXPECT_EXIT(deleteDamagedObject(), testing::ExitedWithCode(1),
              "invalid object of size 8.*Sorry, a fatal exception occured");
}

}  // namespace
