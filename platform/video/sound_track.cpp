#include "platform/video/sound_track.h"

#include <algorithm>
#include <span>

#include "platform/host/host.h"

namespace platform {
namespace {

/// How long the program may be busy before the sound breaks off.
constexpr int64_t kLeadMs = 500;
/// How long after the end of the pictures the sound may still play: twice what the host's track
/// holds. A device that takes longer has stalled, and is not waited for.
constexpr int64_t kLongestPlayOutMs = 4000;

}  // namespace

SoundTrack::SoundTrack(std::string_view path)
    : mDecoder(SoundDecoder::Open(path, Container::kAvi)) {}

void SoundTrack::Start(int64_t time, int64_t end) {
  if (!mDecoder) return;
  if (sHeard != nullptr) sHeard->Stop();
  sHeard = this;

  mFed = SamplesIn(time);
  mEnd = SamplesIn(end);
  if (mFed < mFirst) {
    mDecoder->Rewind();
    mSamples.clear();
    mFirst = 0;
  }
  Feed(time, time);
}

void SoundTrack::Feed(int64_t time, int64_t keepFrom) {
  if (sHeard != this) return;
  // Sound whose time has passed is left out, or it would lag behind the pictures from here on.
  mFed = std::max(mFed, SamplesIn(time));
  if (mFed >= SamplesIn(time + kLeadMs)) return;

  // Twice the lead, so that most calls have nothing to do.
  Queue(SamplesIn(time + 2 * kLeadMs), SamplesIn(keepFrom));
}

bool SoundTrack::PlayOut(int64_t time) {
  if (sHeard != this || SamplesIn(time) > mEnd + SamplesIn(kLongestPlayOutMs)) return true;
  // Nothing more is shown, so nothing is left out to keep up with the pictures.
  Queue(mEnd, mFed);
  SampleOutput& host = CurrentHost().Sound();
  return mFed >= std::min(mEnd, DecodedEnd()) && !host.IsTrackPlaying();
}

void SoundTrack::Queue(int64_t wanted, int64_t keepFrom) {
  wanted = std::min(wanted, mEnd);
  do {
    DropBefore(keepFrom);
  } while (DecodedEnd() < wanted && mDecoder->Read(mSamples));

  const int64_t end = std::min(wanted, DecodedEnd());
  if (end <= mFed) return;
  // What the host has no room for yet stays here for the next call.
  const std::span<const Sample> ahead = std::span(mSamples).subspan(mFed - mFirst, end - mFed);
  mFed += static_cast<int64_t>(CurrentHost().Sound().QueueTrack(ahead));
}

void SoundTrack::Stop() {
  if (sHeard != this) return;
  sHeard = nullptr;
  CurrentHost().Sound().ClearTrack();
}

void SoundTrack::DropBefore(int64_t position) {
  const int64_t count = std::clamp(position, mFirst, DecodedEnd()) - mFirst;
  mSamples.erase(mSamples.begin(), mSamples.begin() + count);
  mFirst += count;
}

}  // namespace platform
