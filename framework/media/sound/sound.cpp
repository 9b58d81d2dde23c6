/*
 * Turns volume levels into the two 16-bit halves of the device's volume word and back, and picks
 * the file reader by the name's extension. The format that LoadData reads stays in the sound,
 * while the samples go to the caller.
 */
#include "framework/media/sound/sound.h"

#include <utility>

#include "framework/media/sound/aiff_reader.h"
#include "framework/media/sound/wave_reader.h"
#include "platform/audio/wave_out.h"
#include "platform/text.h"

namespace {

constexpr int32_t kLoudest = 100;
constexpr int32_t kVolumeSteps = kLoudest + 1;

struct Levels {
  int32_t left = 0;
  int32_t right = 0;
};

// Level 0 takes one of the steps, so 101 steps leave 100 intervals of 65535 / 100 = 655. Level 100
// thus gives 65500.
int32_t StepSize(int32_t steps) { return 0xFFFF / (steps - 1); }

void VolumeSet(int32_t steps, Levels levels) {
  const auto word = [&](int32_t level) { return static_cast<uint16_t>(level * StepSize(steps)); };
  // The right side goes in the high half, the left in the low half.
  platform::waveOutSetVolume(uint32_t{word(levels.right)} << 16 | word(levels.left));
}

/// Each side at its nearest step.
Levels VolumeQuery(int32_t steps) {
  // Rounds up past half a step: 33100 is 50 steps and 350 over, which is more than 327, so it
  // gives 51.
  const auto nearest = [steps, step = StepSize(steps)](uint16_t word) {
    const int32_t level = word / step;
    return level < steps && word % step > step / 2 ? level + 1 : level;
  };
  const uint32_t volume = platform::waveOutGetVolume();
  return {nearest(static_cast<uint16_t>(volume)), nearest(static_cast<uint16_t>(volume >> 16))};
}

}  // namespace

void TSound::SetGlobalVolume(int32_t volume) {
  if (volume >= 0 && volume <= kLoudest) VolumeSet(kVolumeSteps, {volume, volume});
}

int32_t TSound::GetGlobalVolume() {
  const Levels levels = VolumeQuery(kVolumeSteps);
  return (levels.left + levels.right) / 2;
}

// Pure virtual in the class, so a derived class must override it but can call this body.
int32_t TSound::GetVolume() const { return mVolume; }

int32_t TSound::GetPan() const { return mPan; }

THeapArray<uint8_t> TSound::LoadData(std::string_view name, TFileMode mode) {
  const std::string extension = ExtensionOf(name);
  std::optional<TSoundData> data;
  if (extension == ".wav") data = TWave(name, mode).WaveLoadFile();
  if (extension == ".aif") data = TAiff(name, mode).AiffLoadFile();
  // The format read earlier is kept when this load fails.
  if (!data) return {};
  mPwfx = std::move(data->format);
  return std::move(data->samples);
}

std::string TSound::ExtensionOf(std::string_view name) {
  const size_t backslash = name.find('\\');
  // Starting at the backslash passes over dots in the first folder's name: "v1.2\door.WAV" gives
  // ".wav". A name with two dots after that point keeps both parts, so "a.b.wav" gives ".b.wav".
  const size_t dot = name.find('.', backslash == std::string_view::npos ? 0 : backslash);
  return dot == std::string_view::npos ? "" : platform::FoldCase(name.substr(dot));
}
