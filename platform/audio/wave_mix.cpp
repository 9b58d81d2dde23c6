/*
 * Plays waves, decoded whole into memory, on numbered channels of the host's sound output, and
 * posts MM_WOM_DONE when one ends. A single Mixer keeps the session and its waves behind handles,
 * and functions that take a session look it up first and fail when it is gone. Opening a wave
 * decodes and stores it, and playing hands a shared pointer to the output. Ends are found by
 * comparing a channel's flag with the output, from WaveMixPump or the session's polled service.
 */
#include "platform/audio/wave_mix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include <SDL.h>

#include "platform/audio/sound_decoder.h"
#include "platform/handle_table.h"
#include "platform/host/host.h"
#include "platform/windowing/messages.h"
#include "platform/windowing/polled_service.h"

namespace platform {
namespace {

constexpr size_t kLongestWave = SamplesIn(kLongestWaveMs);

SampleOutput& Output() { return CurrentHost().Sound(); }

/// Null when the file holds no sound, or too much. A wave is held whole in memory.
std::shared_ptr<Samples> ReadWave(std::string_view file, WaveOpening& result) {
  // Stands for a file without sound and for one that decodes to no samples; a sound beyond the
  // limit gets kTooLong instead.
  result = WaveOpening::kUnreadable;
  const std::unique_ptr<SoundDecoder> decoder = SoundDecoder::Open(file, Container::kWave);
  if (!decoder) return nullptr;
  try {
    std::optional<Samples> samples = decoder->ReadWhole(kLongestWave);
    if (!samples) result = WaveOpening::kTooLong;
    if (!samples || samples->empty()) return nullptr;
    result = WaveOpening::kOpened;
    return std::make_shared<Samples>(std::move(*samples));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void MakeMono(Samples& samples) {
  for (Sample& sample : samples) {
    // The sum is made in int, so 32767 on both sides stays 32767; 100 and -51 give 24, as the
    // division drops the fraction.
    sample.left = sample.right = static_cast<int16_t>((sample.left + sample.right) / 2);
  }
}

class Session {
 public:
  explicit Session(bool mono) : mMono(mono) {}

  ~Session() {
    CloseAllChannels();
    // The pause is the shared output's, so the next session would otherwise start paused. Lifted
    // after the channels are closed, so that none of their waves resumes.
    Output().PauseChannels(false);
  }

  bool IsMono() const { return mMono; }

  bool OpenChannel(int32_t number) {
    // The exchange marks the channel open and tells whether it already was, so a second opening
    // fails and leaves what is playing alone.
    return IsChannel(number) && !std::exchange(mChannels[number].open, true);
  }

  bool CloseChannel(int32_t number) {
    if (!IsOpen(number)) return false;
    Silence(number);
    mChannels[number].open = false;
    return true;
  }

  void CloseAllChannels() {
    for (int32_t number = 0; number < kMixChannels; ++number) CloseChannel(number);
  }

  bool Play(int32_t number, std::shared_ptr<const Samples> wave, WindowHandle notify,
            uint16_t loops) {
    // Checked before Silence, so a bad wave handle does not cut off what is playing.
    if (!wave || !IsOpen(number)) return false;
    // Must come before `notify` is replaced, as it withdraws the old wave's report from the window
    // stored there.
    Silence(number);
    Output().Play(number, std::move(wave), loops == kLoopForEver ? SampleOutput::kForEver : loops);
    mChannels[number].playing = true;
    mChannels[number].notify = notify;
    return true;
  }

  void ReportEnds() {
    for (int32_t number = 0; number < kMixChannels; ++number) {
      Channel& channel = mChannels[number];
      if (!channel.playing || Output().IsPlaying(number)) continue;
      // Cleared so that an end is reported once. Silence clears it too, so a wave that is stopped
      // or replaced gets no report.
      channel.playing = false;
      PostMessage(channel.notify, MM_WOM_DONE, number);
    }
  }

 private:
  struct Channel {
    bool open = false;
    bool playing = false;
    WindowHandle notify;
  };

  static bool IsChannel(int32_t number) { return number >= 0 && number < kMixChannels; }
  bool IsOpen(int32_t number) const { return IsChannel(number) && mChannels[number].open; }

  void Silence(int32_t number) {
    Output().Stop(number);
    mChannels[number].playing = false;
    // A report that is still on its way would be taken for the end of the channel's next wave.
    WithdrawMessage(mChannels[number].notify, MM_WOM_DONE, number);
  }

  bool mMono;
  std::array<Channel, kMixChannels> mChannels;
  // Declared last, so it is made after the channels that ReportEnds reads and destroyed before
  // them. It holds `this`, so a session must stay where it was made.
  PolledService mService{[this] { ReportEnds(); }};
};

/// The open session and its waves.
struct Mixer {
  HandleTable<MixSession, Session> sessions;
  HandleTable<MixWave, const Samples> waves;
};

/// Never destroyed: by the time the program exits, the host has gone.
Mixer& TheMixer() {
  static auto* const mixer = new Mixer;
  return *mixer;
}

std::shared_ptr<Session> Find(MixSession session) { return TheMixer().sessions.Find(session); }

}  // namespace

std::optional<WaveMixInfo> WaveMixGetInfo() {
  SDL_version version;
  SDL_GetVersion(&version);
  if (version.major != SDL_MAJOR_VERSION) return std::nullopt;
  // Parts 2, 3 and 4 come out as 2003004.
  return WaveMixInfo{(version.major * 1000 + version.minor) * 1000 + version.patch};
}

MixSession WaveMixConfigureInit(const WaveMixConfig& config) {
  if (config.outputChannels != 1 && config.outputChannels != 2) return {};
  if (config.kiloHertz < 1 || config.kiloHertz > kSampleRate / 1000) return {};
  auto& sessions = TheMixer().sessions;
  // The old session goes before the new one is made, since both address the same output by channel
  // number. Bad settings return earlier and leave it open.
  for (const MixSession open : sessions.Handles()) WaveMixCloseSession(open);
  return sessions.Add(std::make_shared<Session>(config.outputChannels == 1));
}

bool WaveMixCloseSession(MixSession session) {
  Mixer& mixer = TheMixer();
  if (!mixer.sessions.Remove(session)) return false;
  // Waves carry no record of their session, so all of them go with it; this relies on there being
  // one session at a time.
  for (const MixWave wave : mixer.waves.Handles()) mixer.waves.Remove(wave);
  return true;
}

bool WaveMixActivate(MixSession session, bool active) {
  if (!Find(session)) return false;
  Output().PauseChannels(!active);
  return true;
}

MixWave WaveMixOpenWave(MixSession session, std::string_view file, WaveOpening* result) {
  // Remains the answer when the session is not found, as ReadWave is then not called to replace
  // it.
  WaveOpening opening = WaveOpening::kNoSession;
  const std::shared_ptr<Session> found = Find(session);
  std::shared_ptr<Samples> samples = found ? ReadWave(file, opening) : nullptr;
  if (result != nullptr) *result = opening;
  if (!samples) return {};
  // Done while the samples are still writable, since the table holds them as const.
  if (found->IsMono()) MakeMono(*samples);
  return TheMixer().waves.Add(std::move(samples));
}

bool WaveMixFreeWave(MixSession session, MixWave wave) {
  return Find(session) && TheMixer().waves.Remove(wave);
}

bool WaveMixOpenChannel(MixSession session, int32_t channel) {
  const std::shared_ptr<Session> found = Find(session);
  return found && found->OpenChannel(channel);
}

bool WaveMixCloseChannel(MixSession session, int32_t channel) {
  const std::shared_ptr<Session> found = Find(session);
  if (!found) return false;
  if (channel != kAllChannels) return found->CloseChannel(channel);
  found->CloseAllChannels();
  return true;
}

bool WaveMixPlay(const WaveMixPlayParams& params) {
  const std::shared_ptr<Session> found = Find(params.session);
  return found && found->Play(params.channel, TheMixer().waves.Find(params.wave), params.notify,
                              params.loops);
}

void WaveMixPump() {
  for (const MixSession session : TheMixer().sessions.Handles()) Find(session)->ReportEnds();
}

}  // namespace platform
