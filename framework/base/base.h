// The root of most framework classes: a word of creation flags and a word of run-time states.
// Also the four-character tags by which media and pixel buffers answer type questions.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/base/heap.h"

/// The first bit that a class may use for flags of its own. The common flags are in flags.h.
inline constexpr int k_UserFlag = 23;
/// The first bit that a class may use for states of its own.
inline constexpr int k_UserState = 12;

// The common states. Each class says which of them it uses.
inline constexpr int32_t kPlaying = 0x1;
inline constexpr int32_t kStopPending = 0x2;
inline constexpr int32_t kLoaded = 0x4;
inline constexpr int32_t kPaused = 0x8;
inline constexpr int32_t kEnabled = 0x10;
inline constexpr int32_t kInitialised = 0x20;
inline constexpr int32_t kFaded = 0x40;
inline constexpr int32_t kVisible = 0x80;
inline constexpr int32_t kDown = 0x100;
inline constexpr int32_t kPressed = 0x200;
inline constexpr int32_t kPrerolled = 0x400;
inline constexpr int32_t kLocked = 0x800;

class TBase : public TGuarded {
 public:
  explicit TBase(int32_t flags = 0, int32_t states = 0) : mFlags(flags), mStates(states) {}
  virtual ~TBase() = default;

  virtual void SetFlag(int32_t bits) { mFlags |= bits; }
  virtual void SetFlags(int32_t value) { mFlags = value; }
  virtual void ClearFlag(int32_t bits) { mFlags &= ~bits; }

  // A class whose state changes have side effects overrides these three.
  virtual void SetState(int32_t bits) { mStates |= bits; }
  virtual void SetStates(int32_t value) { mStates = value; }
  virtual void ClearState(int32_t bits) { mStates &= ~bits; }

  int32_t GetFlags() const { return mFlags; }
  int32_t GetStates() const { return mStates; }
  /// True when at least one of the bits is set.
  bool GetFlag(int32_t bits) const { return (mFlags & bits) != 0; }
  /// True when at least one of the bits is set.
  bool GetState(int32_t bits) const { return (mStates & bits) != 0; }

 protected:
  TBase(const TBase&) = default;
  TBase& operator=(const TBase&) = default;

 private:
  int32_t mFlags;
  int32_t mStates;
};

/// Four letters, the first in the most significant byte. An object's `Isa` is true for the tag of
/// its own class and of every ancestor.
using TClassTag = uint32_t;

constexpr TClassTag MakeTag(std::string_view letters) {
  TClassTag tag = 0;
  for (const char letter : letters) tag = tag << 8 | static_cast<uint8_t>(letter);
  return tag;
}
