#include "platform/audio/wave_mix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

constexpr int64_t kLongestWave = SamplesIn(kLongestWaveMs);
/// What the resampler may make beyond the length that the file gives.
constexpr int64_t kResamplerSlack = SamplesIn(5);

SampleOutput& Output() { return CurrentHost().Sound(); }

/// How many samples the decoder's sound comes to, or more than kLongestWave. Where the file does
/// not say, the sound is decoded once to count them.
int64_t LengthOf(SoundDecoder& decoder) {
  if (const std::optional<int64_t> length = decoder.Length()) return *length;
  Samples stretch;
  int64_t length = 0;
  for (bool more = true; more && length <= kLongestWave; length += std::ssize(stretch)) {
    stretch.clear();
    more = decoder.Read(stretch);
  }
  decoder.Rewind();
  return length;
}

/// Null when the file holds no sound, or too much. A wave is held whole in memory, in one block of
/// the size that it needs.
std::shared_ptr<Samples> ReadWave(std::string_view file) {
  const std::unique_ptr<SoundDecoder> decoder = SoundDecoder::Open(file, Container::kWave);
  if (!decoder) return nullptr;
  const int64_t length = LengthOf(*decoder);
  if (length > kLongestWave) return nullptr;
  const auto block = static_cast<size_t>(length + kResamplerSlack);
  auto samples = std::make_shared<Samples>();
  samples->reserve(block);
  while (decoder->Read(*samples, block)) {
  }
  return samples->empty() ? nullptr : samples;
}

void MakeMono(Samples& samples) {
  for (Sample& sample : samples) {
    sample.left = sample.right = static_cast<int16_t>((sample.left + sample.right) / 2);
  }
}

class Session {
 public:
  explicit Session(bool mono) : mMono(mono) {}

  ~Session() {
    CloseAllChannels();
    Output().PauseChannels(false);
  }

  bool IsMono() const { return mMono; }

  bool OpenChannel(int32_t number) {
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
    if (!wave || !IsOpen(number)) return false;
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
  return WaveMixInfo{(version.major * 1000 + version.minor) * 1000 + version.patch};
}

MixSession WaveMixConfigureInit(const WaveMixConfig& config) {
  if (config.outputChannels != 1 && config.outputChannels != 2) return {};
  if (config.kiloHertz < 1 || config.kiloHertz > kSampleRate / 1000) return {};
  auto& sessions = TheMixer().sessions;
  for (const MixSession open : sessions.Handles()) WaveMixCloseSession(open);
  return sessions.Add(std::make_shared<Session>(config.outputChannels == 1));
}

bool WaveMixCloseSession(MixSession session) {
  Mixer& mixer = TheMixer();
  if (!mixer.sessions.Remove(session)) return false;
  for (const MixWave wave : mixer.waves.Handles()) mixer.waves.Remove(wave);
  return true;
}

bool WaveMixActivate(MixSession session, bool active) {
  if (!Find(session)) return false;
  Output().PauseChannels(!active);
  return true;
}

MixWave WaveMixOpenWave(MixSession session, std::string_view file) {
  const std::shared_ptr<Session> found = Find(session);
  std::shared_ptr<Samples> samples = found ? ReadWave(file) : nullptr;
  if (!samples) return {};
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
