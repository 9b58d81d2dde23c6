#include "framework/base/heap.h"

#include <array>
#include <bit>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/base/fatal_error.h"
#include "framework/base/text.h"
#include "framework/base/util.h"
#include "platform/memory.h"
#include "platform/windowing/message_box.h"

namespace {

constexpr uint32_t kLiveGuard = 0xBEEFFACE;
constexpr uint32_t kFreedGuard = 0xDEADF00D;
constexpr size_t kWordSize = sizeof(uint32_t);
constexpr size_t kHeaderSize = alignof(std::max_align_t);
constexpr size_t kLargestBlock = std::numeric_limits<int32_t>::max() - kWordSize;
constexpr size_t kHeldBlocks = 256;
constexpr size_t kMostHeldBytes = 1 << 20;

// The numbers of frees wrap, and must wrap with them. Blocks held back stay known.
static_assert(std::has_single_bit(kRememberedFrees) && kRememberedFrees >= kHeldBlocks);

/// A view of one block: padding, the counted size, the caller's data, the guard word.
class Block {
 public:
  constexpr Block() = default;
  explicit Block(void* data) : mData(static_cast<uint8_t*>(data)) {}

  static void* Create(size_t size) {
    auto* start = static_cast<uint8_t*>(std::calloc(1, kHeaderSize + size + kWordSize));
    if (start == nullptr) return nullptr;
    uint8_t* data = start + kHeaderSize;
    SetWord(data - kWordSize, static_cast<uint32_t>(size + kWordSize));
    SetWord(data + size, kLiveGuard);
    return data;
  }

  /// The data and the guard word: what counts against the limits.
  uint32_t CountedSize() const { return Word(mData - kWordSize); }
  uint32_t DataSize() const { return CountedSize() - kWordSize; }
  uint32_t Guard() const { return Word(mData + DataSize()); }

  void MarkFreed() const {
    SetWord(mData + DataSize(), kFreedGuard);
    platform::PoisonMemory(mData, DataSize());
  }

  void Destroy() const {
    platform::UnpoisonMemory(mData, DataSize());
    std::free(mData - kHeaderSize);
  }

 private:
  static uint32_t Word(const uint8_t* at) {
    uint32_t word = 0;
    std::memcpy(&word, at, kWordSize);
    return word;
  }

  static void SetWord(uint8_t* at, uint32_t word) { std::memcpy(at, &word, kWordSize); }

  uint8_t* mData = nullptr;
};

/// What the heap knows of the addresses that it has handed out, kept on the process's own heap, so
/// that it never counts against the limits or asks for relief. A free is judged by this alone:
/// memory that was given back is never read, nor memory that the heap never made.
///
/// Every live block is known. A block that has gone back is known as freed until kRememberedFrees
/// more have gone back, or until its address is handed out again, and then forgotten, so that the
/// record holds at most that many freed addresses.
///
/// The entries lie in one table, found by address with linear probing, so that noting and
/// forgetting an address allocates nothing; only a table that fills up is moved to a larger one.
/// The address decides where the search starts, nearly as it is, so that blocks that lie close
/// together are noted close together too.
class BlockRecord {
 public:
  struct Entry {
    const void* data = nullptr;  ///< Null for an empty slot.
    /// As in the block's size word, which is never more than a signed 32-bit number.
    uint32_t countedSize : 31 = 0;
    uint32_t live : 1 = 0;
    /// The number of the free that gave the block back, while it is not live.
    uint32_t freedAt = 0;
  };

  constexpr BlockRecord() = default;
  BlockRecord(const BlockRecord&) = delete;
  BlockRecord& operator=(const BlockRecord&) = delete;

  /// False when there is no room to note the block.
  bool NoteLive(const void* data, uint32_t countedSize) {
    if ((mUsed + 1) * kMostFull.denominator > Capacity() * kMostFull.numerator && !Grow()) {
      return false;
    }
    Entry& entry = mSlots[Probe(data)];
    if (entry.data == nullptr) {
      ++mUsed;
    } else if (entry.live == 0) {
      --mFreed;
      // Handed out again, so there is nothing left to forget when its turn comes.
      mFreedAddresses[entry.freedAt % kRememberedFrees] = nullptr;
    }
    entry = Entry{.data = data, .countedSize = countedSize, .live = 1};
    return true;
  }

  /// Marks a live block freed, and forgets the address that was freed kRememberedFrees frees ago
  /// unless it has been handed out again since.
  void NoteFreed(Entry& entry) {
    const uint32_t number = mFrees++;
    entry.live = 0;
    entry.freedAt = number;
    ++mFreed;
    const void*& oldest = mFreedAddresses[number % kRememberedFrees];
    // Forgetting moves entries, so the one just freed is not touched after this.
    const void* forgotten = std::exchange(oldest, entry.data);
    if (forgotten != nullptr) Forget(forgotten, number - kRememberedFrees);
  }

  /// Null when the heap never handed out this address, or has forgotten it.
  Entry* Find(const void* data) {
    if (mSlots == nullptr) return nullptr;
    Entry& entry = mSlots[Probe(data)];
    return entry.data == nullptr ? nullptr : &entry;
  }

  THeapRecordSize Size() const { return {.live = mUsed - mFreed, .freed = mFreed}; }

 private:
  struct Fraction {
    size_t numerator;
    size_t denominator;
  };
  /// Past this, probes grow long.
  static constexpr Fraction kMostFull{3, 4};
  /// Room for the remembered frees and as many live blocks at a quarter full, where searches are
  /// short, so that most programs never grow it.
  static constexpr size_t kFirstCapacity = 4 * kRememberedFrees;

  size_t Capacity() const { return mMask + 1; }

  /// The slot where a search for `data` starts. The bits of whole megabytes are folded in, so that
  /// large blocks, which lie on page boundaries, do not all start in the same few places.
  size_t Home(const void* data) const {
    const auto address = reinterpret_cast<uintptr_t>(data);
    return static_cast<size_t>((address >> kAlignmentBits) ^ (address >> kMegabyteBits)) & mMask;
  }
  static constexpr int kAlignmentBits = std::countr_zero(kHeaderSize);
  static constexpr int kMegabyteBits = 20;

  /// The slot that holds `data`, or the empty one where it would go.
  size_t Probe(const void* data) const {
    size_t slot = Home(data);
    while (mSlots[slot].data != nullptr && mSlots[slot].data != data) slot = (slot + 1) & mMask;
    return slot;
  }

  bool Grow() {
    const size_t capacity = mSlots == nullptr ? kFirstCapacity : 2 * Capacity();
    auto* slots = static_cast<Entry*>(std::calloc(capacity, sizeof(Entry)));
    if (slots == nullptr) return false;
    Entry* const old = std::exchange(mSlots, slots);
    const size_t oldCapacity = old == nullptr ? 0 : Capacity();
    mMask = capacity - 1;
    for (size_t i = 0; i < oldCapacity; ++i) {
      if (old[i].data != nullptr) mSlots[Probe(old[i].data)] = old[i];
    }
    std::free(old);
    return true;
  }

  void Forget(const void* data, uint32_t freedAt) {
    size_t hole = Probe(data);
    const Entry& entry = mSlots[hole];
    if (entry.data == nullptr || entry.live != 0 || entry.freedAt != freedAt) return;
    --mFreed;
    --mUsed;
    // Each entry after the hole that could stand in it moves up, so that no search stops short.
    for (size_t next = (hole + 1) & mMask; mSlots[next].data != nullptr;
         next = (next + 1) & mMask) {
      const size_t home = Home(mSlots[next].data);
      if (((next - home) & mMask) >= ((next - hole) & mMask)) {
        mSlots[hole] = mSlots[next];
        hole = next;
      }
    }
    mSlots[hole] = Entry{};
  }

  Entry* mSlots = nullptr;
  size_t mMask = 0;   ///< The capacity, a power of two, less one.
  size_t mUsed = 0;   ///< Slots that hold an entry.
  size_t mFreed = 0;  ///< Entries that are not live.
  /// The addresses of the last frees, by the number of the free. Numbers wrap, and so does this.
  std::array<const void*, kRememberedFrees> mFreedAddresses{};
  uint32_t mFrees = 0;
};

/// Has no destructor, so that static objects may still free blocks while the program ends. A static
/// without a constructor to wait for also saves each call the test whether it has been made.
constinit BlockRecord sRecord;

/// Keeps the most recently freed blocks from the system a while, so that their addresses are not
/// handed out again at once: a second free of a recent block then cannot pass for the free of a
/// new block made in its place.
class Quarantine {
 public:
  /// Makes room by letting the oldest go. The new block always stays, whatever its size.
  void Hold(Block block) {
    while (mCount == mBlocks.size() ||
           (mCount > 0 && mBytes + block.CountedSize() > kMostHeldBytes)) {
      mBytes -= mBlocks[mOldest].CountedSize();
      mBlocks[mOldest].Destroy();
      mOldest = (mOldest + 1) % mBlocks.size();
      --mCount;
    }
    mBlocks[(mOldest + mCount++) % mBlocks.size()] = block;
    mBytes += block.CountedSize();
  }

 private:
  std::array<Block, kHeldBlocks> mBlocks{};
  size_t mOldest = 0;
  size_t mCount = 0;
  size_t mBytes = 0;
};

// Nothing here has a constructor to wait for or a destructor, so static objects may use the heap.
constinit Quarantine sQuarantine;
int64_t sSoftLimit = kDefaultSoftHeapLimit;
int64_t sHardLimit = kDefaultHardHeapLimit;
int64_t sBytesInUse = 0;
TMemoryRelief* sRelief = nullptr;

void Relieve(int64_t needed, int64_t limit, bool aggressive) {
  while (sBytesInUse + needed > limit && sRelief != nullptr && sRelief->FreeMemory(aggressive)) {
  }
}

/// False, after a debug line, when `data` is not a live block.
bool Release(void* data) {
  if (data == nullptr) return true;
  BlockRecord::Entry* entry = sRecord.Find(data);
  const uint32_t dataSize = entry == nullptr ? 0 : entry->countedSize - uint32_t{kWordSize};
  if (entry != nullptr && entry->live == 0) {
    TError::OutputWindow("tried to double-free an object of size %u.", dataSize);
    return false;
  }
  // Only a live block is ours to read. Its size word is compared before it is used to find the
  // guard word.
  const Block block(data);
  if (entry == nullptr || block.CountedSize() != entry->countedSize ||
      block.Guard() != kLiveGuard) {
    TError::OutputWindow("tried to free an invalid object of size %u", dataSize);
    return false;
  }
  sBytesInUse -= entry->countedSize;
  sRecord.NoteFreed(*entry);
  block.MarkFreed();
  sQuarantine.Hold(block);
  return true;
}

}  // namespace

void SetMemoryRelief(TMemoryRelief* relief) { sRelief = relief; }

void SetHeapSize(int32_t soft, int32_t hard) {
  sSoftLimit = soft;
  sHardLimit = hard;
}

int64_t HeapBytesInUse() { return sBytesInUse; }

THeapRecordSize HeapRecordSize() { return sRecord.Size(); }

void* HeapAllocate(size_t size) {
  if (size > kLargestBlock) return nullptr;
  const auto needed = static_cast<int64_t>(size + kWordSize);
  Relieve(needed, sSoftLimit, false);
  Relieve(needed, sHardLimit, true);
  if (sBytesInUse + needed > sHardLimit) {
    platform::MessageBox(
        {}, Format("heap full (allocated %" PRId64 ", block %" PRId64 ")", sBytesInUse, needed),
        "Memory allocation error", platform::MB_SYSTEMMODAL | platform::MB_ICONHAND);
    return nullptr;
  }

  void* data = Block::Create(size);
  if (data == nullptr) return nullptr;
  if (!sRecord.NoteLive(data, static_cast<uint32_t>(needed))) {
    Block(data).Destroy();
    return nullptr;
  }
  sBytesInUse += needed;
  return data;
}

void HeapFree(void* data) {
  if (!Release(data)) throw 0;
}

void HeapFreeOrExit(void* data) noexcept {
  if (Release(data)) return;
  ShowFatalError(kFatalExceptionText);
  TUtil::ShowCursor();
  // The heap cannot be trusted any more, so no destructor may run.
  std::_Exit(EXIT_FAILURE);
}

void* TGuarded::operator new(size_t size) {
  void* data = HeapAllocate(size);
  if (data == nullptr) throw ZRAllocFailedException(size);
  return data;
}

void NewHandler() {
  platform::MessageBox({}, "Sorry, could not allocate memory.", "Trellan2 Error", platform::MB_OK);
  throw 0;
}

void Report() { TError::Output(1, 1, "%" PRId64 "       ", sBytesInUse); }
