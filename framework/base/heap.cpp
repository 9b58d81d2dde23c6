#include "framework/base/heap.h"

#include <array>
#include <bit>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_map>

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
class BlockRecord {
 public:
  struct Entry {
    /// As in the block's size word.
    uint32_t countedSize = 0;
    bool live = false;
    /// The number of the free that gave the block back, while it is not live.
    uint32_t freedAt = 0;
  };

  /// False when there is no room to note the block.
  bool NoteLive(const void* data, uint32_t countedSize) {
    try {
      const auto [place, added] = mEntries.try_emplace(data);
      if (!added && !place->second.live) --mFreed;
      place->second = Entry{.countedSize = countedSize, .live = true};
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  /// Marks a live block freed, and forgets the address that was freed kRememberedFrees frees ago
  /// unless it has been handed out again since.
  void NoteFreed(const void* data, Entry& entry) {
    const uint32_t number = mFrees++;
    const void*& oldest = mFreedAddresses[number % kRememberedFrees];
    if (oldest != nullptr) Forget(oldest, number - kRememberedFrees);
    oldest = data;
    entry.live = false;
    entry.freedAt = number;
    ++mFreed;
  }

  /// Null when the heap never handed out this address, or has forgotten it.
  Entry* Find(const void* data) {
    const auto found = mEntries.find(data);
    return found == mEntries.end() ? nullptr : &found->second;
  }

  THeapRecordSize Size() const { return {.live = mEntries.size() - mFreed, .freed = mFreed}; }

 private:
  void Forget(const void* data, uint32_t freedAt) {
    const auto found = mEntries.find(data);
    if (found == mEntries.end() || found->second.live || found->second.freedAt != freedAt) return;
    mEntries.erase(found);
    --mFreed;
  }

  std::unordered_map<const void*, Entry> mEntries;
  /// The addresses of the last frees, by the number of the free. Numbers wrap, and so does this.
  std::array<const void*, kRememberedFrees> mFreedAddresses{};
  uint32_t mFrees = 0;
  size_t mFreed = 0;  ///< Entries that are not live.
};

/// Never destroyed, so that static objects may still free blocks while the program ends.
BlockRecord& Record() {
  static auto* const record = new BlockRecord;
  return *record;
}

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
  BlockRecord::Entry* entry = Record().Find(data);
  const uint32_t dataSize = entry == nullptr ? 0 : entry->countedSize - uint32_t{kWordSize};
  if (entry != nullptr && !entry->live) {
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
  Record().NoteFreed(data, *entry);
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

THeapRecordSize HeapRecordSize() { return Record().Size(); }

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
  if (!Record().NoteLive(data, static_cast<uint32_t>(needed))) {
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
