#include "platform/host/mixer_output.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <SDL.h>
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
/// What the track can hold: twice what a movie keeps queued ahead of its pictures.
constexpr int64_t kTrackRoom = SamplesIn(2000);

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

/// Held while the program's thread touches what the mixer's thread reads. The mixer runs with the
/// same lock held. Without a device there is no mixer's thread, and nothing to hold.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : mDevice(device) {
    if (mDevice != 0) SDL_LockAudioDevice(mDevice);
  }

  ~DeviceLock() {
    if (mDevice != 0) SDL_UnlockAudioDevice(mDevice);
  }

  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID mDevice;
};

std::span<Sample> AsSamples(Uint8* bytes, int size) {
  return {reinterpret_cast<Sample*>(bytes), static_cast<size_t>(size) / sizeof(Sample)};
}

int16_t Clamp(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

int16_t Scale(int16_t value, uint16_t volume) {
  return static_cast<int16_t>(value * volume / Volume::kFull);
}

/// The samples that the track has still to play, in a block that is made once: the program's
/// thread adds at the back, the mixer's thread takes from the front. One made empty has no room.
class TrackRing {
 public:
  TrackRing() = default;
  explicit TrackRing(size_t room) : mSamples(room) {}

  bool IsEmpty() const { return mCount == 0; }
  void Clear() { mCount = 0; }

  /// As many as there is room for.
  size_t Put(std::span<const Sample> samples) {
    const size_t taken = std::min(samples.size(), mSamples.size() - mCount);
    for (size_t i = 0; i < taken; ++i) {
      mSamples[(mFront + mCount + i) % mSamples.size()] = samples[i];
    }
    mCount += taken;
    return taken;
  }

  /// Adds the samples at the front to the left and right sums that follow one another in `mix`,
  /// and lets them go.
  void TakeInto(std::span<int32_t> mix) {
    const size_t taken = std::min(mix.size() / kStereo, mCount);
    if (taken == 0) return;
    for (size_t i = 0; i < taken; ++i) {
      const Sample sample = mSamples[(mFront + i) % mSamples.size()];
      mix[kStereo * i] += sample.left;
      mix[kStereo * i + 1] += sample.right;
    }
    mFront = (mFront + taken) % mSamples.size();
    mCount -= taken;
  }

 private:
  std::vector<Sample> mSamples;
  size_t mFront = 0;
  size_t mCount = 0;
};

/// The eight channels and the track are mixed here, on the audio thread that SDL calls. Everything
/// that thread uses is made when the device opens and given back when it closes, so it never
/// allocates or frees: a sound that has ended is let go on the program's thread, and the track
/// waits in a ring of fixed size.
class MixerOutput : public SilentOutput {
 public:
  ~MixerOutput() override { Close(); }

  void Play(int32_t channel, std::shared_ptr<const Samples> sound, int32_t repeats) override {
    if (!Open()) return SilentOutput::Play(channel, std::move(sound), repeats);
    Voice replaced{.sound = std::move(sound), .repeats = repeats};
    const DeviceLock lock(mDevice);
    std::swap(mVoices.at(channel), replaced);
  }

  void Stop(int32_t channel) override {
    if (mDevice == 0) return SilentOutput::Stop(channel);
    Voice stopped;
    const DeviceLock lock(mDevice);
    std::swap(mVoices.at(channel), stopped);
  }

  bool IsPlaying(int32_t channel) override {
    if (mDevice == 0) return SilentOutput::IsPlaying(channel);
    Voice ended;
    const DeviceLock lock(mDevice);
    Voice& voice = mVoices.at(channel);
    if (voice.sound && voice.position == std::ssize(*voice.sound)) std::swap(voice, ended);
    return voice.sound != nullptr;
  }

  void PauseChannels(bool paused) override {
    SilentOutput::PauseChannels(paused);
    const DeviceLock lock(mDevice);
    mPaused = paused;
  }

  size_t QueueTrack(std::span<const Sample> samples) override {
    if (!Open()) return samples.size();
    const DeviceLock lock(mDevice);
    return mTrack.Put(samples);
  }

  void ClearTrack() override {
    const DeviceLock lock(mDevice);
    mTrack.Clear();
  }

  bool IsTrackPlaying() override { return mDevice != 0 && !IsTrackEmpty(); }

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
    if (mDevice != 0 || mFailed) return mDevice != 0;
    const MutedStandardError muted;
    mFailed = SDL_InitSubSystem(SDL_INIT_AUDIO) != 0;
    if (mFailed) return false;
    mTrack = TrackRing(kTrackRoom);
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kStereo;
    wanted.samples = kBufferSamples;
    wanted.callback = Mix;
    wanted.userdata = this;
    // With no changes allowed, SDL converts for a device that wants another format.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    mFailed = mDevice == 0;
    if (mFailed) {
      mTrack = {};
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
  }

  void Close() {
    if (mDevice == 0) return;
    SDL_CloseAudioDevice(std::exchange(mDevice, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mVoices = {};
    mTrack = {};
  }

  void CloseWhenUnused() {
    if (mDevice == 0) return;
    const uint32_t now = CurrentHost().Now();
    if (now - mLastUse < kLingerMs) return;
    mLastUse = now;
    for (int32_t channel = 0; channel < kMixChannels; ++channel) {
      if (IsPlaying(channel)) return;
    }
    if (IsTrackEmpty()) Close();
  }

  bool IsTrackEmpty() {
    const DeviceLock lock(mDevice);
    return mTrack.IsEmpty();
  }

  // The rest runs on the mixer's thread, with the device's lock held.

  static void SDLCALL Mix(void* output, Uint8* bytes, int size) {
    auto& self = *static_cast<MixerOutput*>(output);
    const Volume volume = self.mVolume;
    for (std::span<Sample> buffer = AsSamples(bytes, size); !buffer.empty();) {
      const size_t count = std::min(buffer.size(), self.mMix.size() / kStereo);
      const std::span<int32_t> mix = std::span(self.mMix).first(count * kStereo);
      std::ranges::fill(mix, 0);
      self.mTrack.TakeInto(mix);
      if (!self.mPaused) {
        for (Voice& voice : self.mVoices) AddVoice(voice, mix);
      }
      for (size_t i = 0; i < count; ++i) {
        buffer[i] = {Scale(Clamp(mix[kStereo * i]), volume.left),
                     Scale(Clamp(mix[kStereo * i + 1]), volume.right)};
      }
      buffer = buffer.subspan(count);
    }
  }

  static void AddVoice(Voice& voice, std::span<int32_t> mix) {
    if (!voice.sound) return;
    const Samples& sound = *voice.sound;
    const auto length = std::ssize(sound);
    for (size_t i = 0; i < mix.size() && voice.position < length; i += kStereo) {
      const Sample sample = sound[voice.position];
      mix[i] += sample.left;
      mix[i + 1] += sample.right;
      if (++voice.position < length || voice.repeats == 0) continue;
      voice.position = 0;
      if (voice.repeats != kForEver) --voice.repeats;
    }
  }

  SDL_AudioDeviceID mDevice = 0;
  bool mFailed = false;
  uint32_t mLastUse = 0;
  // What the mixer's thread reads, under the device's lock: the voices, the track and the pause.
  std::array<Voice, kMixChannels> mVoices;
  TrackRing mTrack;  ///< With room while the device is open.
  bool mPaused = false;
  /// Used by the mixer's thread only: the sums before they are clamped to the samples' range.
  std::array<int32_t, kBufferSamples * kStereo> mMix{};
  std::atomic<Volume> mVolume;
  PolledService mService{[this] { CloseWhenUnused(); }};
};

}  // namespace

std::unique_ptr<SampleOutput> MakeMixerOutput() { return std::make_unique<MixerOutput>(); }

}  // namespace platform
