// The mixer: WAVE files played on eight channels at once. One session can be open at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/handle.h"

namespace platform {

using MixSession = Handle<struct MixSessionKind>;
using MixWave = Handle<struct MixWaveKind>;

/// Posted when a wave has played to its end; wParam is the channel. It never arrives for a channel
/// that has been closed or given another wave meanwhile.
inline constexpr uint32_t MM_WOM_DONE = 0x3BD;

/// The longest wave that WaveMixOpenWave takes: three minutes, which come to 32 MB once decoded.
/// What counts is how many samples the decode makes at the mixer's rate, whatever the file says.
inline constexpr int64_t kLongestWaveMs = 3 * 60 * 1000;

inline constexpr int32_t kAllChannels = -1;
inline constexpr uint16_t kLoopForEver = 0xFFFF;

struct WaveMixInfo {
  /// Of the sound library beneath: major x 1,000,000 + minor x 1,000 + patch.
  int32_t version = 0;
};

struct WaveMixConfig {
  int32_t outputChannels = 1;  ///< 1 mixes in mono, 2 in stereo.
  int32_t kiloHertz = 22;      ///< The least rate to mix at: 11, 22 or 44.
};

struct WaveMixPlayParams {
  MixSession session;
  int32_t channel = 0;
  MixWave wave;
  WindowHandle notify;  ///< Gets MM_WOM_DONE. May be null.
  uint16_t loops = 0;   ///< How often the wave is repeated.
};

/// Nothing when the sound library beneath is not one that this program can use.
std::optional<WaveMixInfo> WaveMixGetInfo();

/// Closes the session before it, if any. Null for a configuration out of range. Needs no device.
MixSession WaveMixConfigureInit(const WaveMixConfig& config);
/// Closes the session's channels and frees its waves.
bool WaveMixCloseSession(MixSession session);
/// While a session is not active its channels stand still. It starts active.
bool WaveMixActivate(MixSession session, bool active);

/// What came of WaveMixOpenWave.
enum class WaveOpening {
  kOpened,
  kNoSession,
  kUnreadable,  ///< Not WAVE, no samples, or no room for them.
  kTooLong,     ///< Decoded, it would last longer than kLongestWaveMs.
};

/// Null when the file cannot be read as WAVE, holds no samples, or would last longer than
/// kLongestWaveMs; `result`, when given, says which.
MixWave WaveMixOpenWave(MixSession session, std::string_view file, WaveOpening* result = nullptr);
/// A channel that is playing the wave plays it to its end.
bool WaveMixFreeWave(MixSession session, MixWave wave);

/// False for a channel that is open already.
bool WaveMixOpenChannel(MixSession session, int32_t channel);
/// Silences the channel at once. False for one that is not open; kAllChannels never fails so.
bool WaveMixCloseChannel(MixSession session, int32_t channel);

/// Starts a wave on an open channel, in place of whatever plays there.
bool WaveMixPlay(const WaveMixPlayParams& params);

/// Looks for waves that have ended. Reading the message queue does so too.
void WaveMixPump();

}  // namespace platform
