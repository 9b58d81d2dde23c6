#include "platform/host/mixer_output.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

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

int16_t Clamp(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

int16_t Scale(int16_t value, uint16_t volume) {
  return static_cast<int16_t>(value * volume / Volume::kFull);
}

/// The eight channels and the track are mixed here, in the one hook that the mixing library
/// offers, rather than on the library's own channels: those take a paused channel for a running
/// one while the library's clock still reads 0, which it does in the first millisecond after the
/// device opens. What is paused here is what this output says is paused, whatever the time.
class MixerOutput : public SilentOutput {
 public:
  ~MixerOutput() override { Close(); }

  void Play(int32_t channel, std::shared_ptr<const Samples> sound, int32_t repeats) override {
    if (!Open()) return SilentOutput::Play(channel, std::move(sound), repeats);
    const std::lock_guard lock(mLock);
    mVoices.at(channel) = {.sound = std::move(sound), .repeats = repeats};
  }

  void Stop(int32_t channel) override {
    if (!mOpen) return SilentOutput::Stop(channel);
    const std::lock_guard lock(mLock);
    mVoices.at(channel) = {};
  }

  bool IsPlaying(int32_t channel) override {
    if (!mOpen) return SilentOutput::IsPlaying(channel);
    const std::lock_guard lock(mLock);
    Voice& voice = mVoices.at(channel);
    // A sound that has ended is let go here, so that the mixer's thread never frees one.
    if (voice.sound && voice.position == std::ssize(*voice.sound)) voice = {};
    return voice.sound != nullptr;
  }

  void PauseChannels(bool paused) override {
    SilentOutput::PauseChannels(paused);
    const std::lock_guard lock(mLock);
    mPaused = paused;
  }

  size_t QueueTrack(std::span<const Sample> samples) override {
    if (!Open()) return samples.size();
    const std::lock_guard lock(mLock);
    mTrack.insert(mTrack.end(), samples.begin(), samples.end());
    return samples.size();
  }

  void ClearTrack() override {
    const std::lock_guard lock(mLock);
    mTrack.clear();
  }

  void SetVolume(Volume volume) override { mVolume = volume; }
  Volume GetVolume() const override { return mVolume; }

 private:
  /// A channel's sound and how far it has come. Ended once the position is at the sound's end.
  struct Voice {
    std::shared_ptr<const Samples> sound;
    int64_t position = 0;
    int32_t repeats = 0;  ///< Still to come after this time through, or kForEver.
  };

  /// A device that has failed once is not tried again.
  bool Open() {
    mLastUse = CurrentHost().Now();
    if (mOpen || mFailed) return mOpen;
    mOpen = OpenDevice();
    mFailed = !mOpen;
    if (mFailed) return false;
    Mix_AllocateChannels(0);
    Mix_HookMusic(Mix, this);
    return true;
  }

  void Close() {
    if (!std::exchange(mOpen, false)) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const std::lock_guard lock(mLock);
    mVoices = {};
    mTrack.clear();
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
    const std::lock_guard lock(mLock);
    return mTrack.empty();
  }

  // The rest runs on the mixer's thread, with the lock held.

  static void Mix(void* output, Uint8* bytes, int size) {
    auto& self = *static_cast<MixerOutput*>(output);
    const std::span<Sample> buffer = AsSamples(bytes, size);
    std::vector<int32_t>& mix = self.mMix;
    {
      const std::lock_guard lock(self.mLock);
      mix.assign(buffer.size() * 2, 0);
      self.TakeFromTrack(mix);
      if (!self.mPaused) {
        for (Voice& voice : self.mVoices) AddVoice(voice, mix);
      }
    }
    const Volume volume = self.mVolume;
    for (size_t i = 0; i < buffer.size(); ++i) {
      buffer[i] = {Scale(Clamp(mix[2 * i]), volume.left),
                   Scale(Clamp(mix[2 * i + 1]), volume.right)};
    }
  }

  void TakeFromTrack(std::vector<int32_t>& mix) {
    const auto taken = std::min(std::ssize(mix) / 2, std::ssize(mTrack));
    for (ptrdiff_t i = 0; i < taken; ++i) {
      mix[2 * i] += mTrack[i].left;
      mix[2 * i + 1] += mTrack[i].right;
    }
    mTrack.erase(mTrack.begin(), mTrack.begin() + taken);
  }

  static void AddVoice(Voice& voice, std::vector<int32_t>& mix) {
    if (!voice.sound) return;
    const Samples& sound = *voice.sound;
    const auto length = std::ssize(sound);
    for (size_t i = 0; i < mix.size() && voice.position < length; i += 2) {
      const Sample sample = sound[voice.position];
      mix[i] += sample.left;
      mix[i + 1] += sample.right;
      if (++voice.position < length || voice.repeats == 0) continue;
      voice.position = 0;
      if (voice.repeats != kForEver) --voice.repeats;
    }
  }

  bool mOpen = false;
  bool mFailed = false;
  uint32_t mLastUse = 0;
  /// Guards what the mixer's thread reads: the voices, the track and the pause.
  std::mutex mLock;
  std::array<Voice, kMixChannels> mVoices;
  std::deque<Sample> mTrack;
  bool mPaused = false;
  /// Used by the mixer's thread only: the sum before it is clamped to the samples' range.
  std::vector<int32_t> mMix;
  std::atomic<Volume> mVolume;
  PolledService mService{[this] { CloseWhenUnused(); }};
};

}  // namespace

std::unique_ptr<SampleOutput> MakeMixerOutput() { return std::make_unique<MixerOutput>(); }

}  // namespace platform
