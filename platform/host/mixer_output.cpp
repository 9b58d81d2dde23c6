#include "platform/host/mixer_output.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files/descriptor.h"
#include "platform/host/host.h"
#include "platform/host/silent_output.h"
#include "platform/windowing/polled_service.h"

namespace platform {
namespace {

constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
/// How long the device stays open after its last use.
constexpr uint32_t kLingerMs = 3000;

/// The audio drivers each report on standard error that they have found no device.
class MutedStandardError {
 public:
  MutedStandardError() {
    const Descriptor nowhere(open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (mSaved && nowhere) dup2(nowhere.Get(), STDERR_FILENO);
  }

  ~MutedStandardError() {
    if (mSaved) dup2(mSaved.Get(), STDERR_FILENO);
  }

 private:
  Descriptor mSaved{fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)};
};

bool OpenDevice() {
  const MutedStandardError muted;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // With no changes allowed, SDL converts for a device that wants another format.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kStereo, kBufferSamples, nullptr, 0) == 0) {
    return true;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

std::span<Sample> AsSamples(Uint8* bytes, int size) {
  return {reinterpret_cast<Sample*>(bytes), static_cast<size_t>(size) / sizeof(Sample)};
}

int16_t Scale(int16_t value, uint16_t volume) {
  return static_cast<int16_t>(value * volume / Volume::kFull);
}

class MixerOutput : public SilentOutput {
 public:
  ~MixerOutput() override { Close(); }

  void Play(int32_t channel, std::shared_ptr<const Samples> sound, int32_t repeats) override {
    if (!Open()) return SilentOutput::Play(channel, std::move(sound), repeats);
    Stop(channel);
    Voice& voice = mVoices.at(channel);
    voice.sound = std::move(sound);
    // The mixer only reads a chunk's bytes.
    voice.chunk.abuf = reinterpret_cast<Uint8*>(const_cast<Sample*>(voice.sound->data()));
    voice.chunk.alen = static_cast<Uint32>(std::span(*voice.sound).size_bytes());
    voice.chunk.volume = MIX_MAX_VOLUME;
    voice.repeats = repeats;
    voice.waiting = true;
    StartWaitingVoices();
  }

  void Stop(int32_t channel) override {
    if (!mOpen) return SilentOutput::Stop(channel);
    Mix_HaltChannel(channel);
    mVoices.at(channel) = {};
  }

  bool IsPlaying(int32_t channel) override {
    if (!mOpen) return SilentOutput::IsPlaying(channel);
    return mVoices.at(channel).waiting || Mix_Playing(channel) != 0;
  }

  void PauseChannels(bool paused) override {
    SilentOutput::PauseChannels(paused);
    if (!mOpen) return;
    constexpr int kEveryChannel = -1;
    paused ? Mix_Pause(kEveryChannel) : Mix_Resume(kEveryChannel);
    StartWaitingVoices();
  }

  void QueueTrack(std::span<const Sample> samples) override {
    if (!Open()) return;
    const std::lock_guard lock(mTrackLock);
    mTrack.insert(mTrack.end(), samples.begin(), samples.end());
  }

  void ClearTrack() override {
    const std::lock_guard lock(mTrackLock);
    mTrack.clear();
  }

  void SetVolume(Volume volume) override { mVolume = volume; }
  Volume GetVolume() const override { return mVolume; }

 private:
  struct Voice {
    std::shared_ptr<const Samples> sound;
    Mix_Chunk chunk{};
    int32_t repeats = 0;
    bool waiting = false;  ///< Not yet handed to the mixer, which cannot start a channel paused.
  };

  /// A device that has failed once is not tried again.
  bool Open() {
    mLastUse = CurrentHost().Now();
    if (mOpen || mFailed) return mOpen;
    mOpen = OpenDevice();
    mFailed = !mOpen;
    if (mFailed) return false;
    Mix_AllocateChannels(kMixChannels);
    Mix_HookMusic(FillFromTrack, this);
    Mix_SetPostMix(ApplyVolume, this);
    return true;
  }

  void Close() {
    if (!std::exchange(mOpen, false)) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mVoices = {};
  }

  void CloseWhenUnused() {
    if (!mOpen) return;
    const uint32_t now = CurrentHost().Now();
    if (now - mLastUse < kLingerMs) return;
    mLastUse = now;
    for (int32_t channel = 0; channel < kMixChannels; ++channel) {
      if (IsPlaying(channel)) return;
    }
    if (IsTrackEmpty()) Close();
  }

  bool IsTrackEmpty() {
    const std::lock_guard lock(mTrackLock);
    return mTrack.empty();
  }

  void StartWaitingVoices() {
    if (ChannelsPaused()) return;
    for (int32_t channel = 0; channel < kMixChannels; ++channel) {
      Voice& voice = mVoices[channel];
      if (!std::exchange(voice.waiting, false)) continue;
      Mix_PlayChannel(channel, &voice.chunk, voice.repeats);
    }
  }

  // These two run on the mixer's thread. The channels are added in between.

  static void FillFromTrack(void* output, Uint8* bytes, int size) {
    auto& self = *static_cast<MixerOutput*>(output);
    const std::span<Sample> buffer = AsSamples(bytes, size);
    const std::lock_guard lock(self.mTrackLock);
    const auto end = self.mTrack.begin() + std::min(std::ssize(buffer), std::ssize(self.mTrack));
    std::copy(self.mTrack.begin(), end, buffer.begin());
    self.mTrack.erase(self.mTrack.begin(), end);
  }

  static void ApplyVolume(void* output, Uint8* bytes, int size) {
    const Volume volume = static_cast<MixerOutput*>(output)->mVolume;
    for (Sample& sample : AsSamples(bytes, size)) {
      sample = {Scale(sample.left, volume.left), Scale(sample.right, volume.right)};
    }
  }

  bool mOpen = false;
  bool mFailed = false;
  uint32_t mLastUse = 0;
  std::array<Voice, kMixChannels> mVoices;
  std::mutex mTrackLock;
  std::deque<Sample> mTrack;
  std::atomic<Volume> mVolume;
  PolledService mService{[this] { CloseWhenUnused(); }};
};

}  // namespace

std::unique_ptr<SampleOutput> MakeMixerOutput() { return std::make_unique<MixerOutput>(); }

}  // namespace platform
