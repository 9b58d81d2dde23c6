/*
 * Runs a sound's life in a scene: the medium keeps the states, flags and scripts and leaves the
 * playing to the TSound it creates on load. Play loads when needed, Idle polls the sound for its
 * end, and Stop passes through Done, so a stopped sound and a finished one run the same script.
 * Kill and Unload end playing without that script. States are changed before the matching script
 * runs, so a script sees the new state.
 */
#include "framework/media/sound/sound_medium.h"

#include "framework/base/debug_output.h"
#include "framework/media/playback_action.h"
#include "framework/media/sound/wave_mix_sound.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/sound_session.h"

namespace {

class TMixerSession final : public TSoundSession {
 public:
  void Init(TWindow* window) override { ZRSound::Init(window); }
  void Cleanup() override { ZRSound::Cleanup(); }
};

}  // namespace

TSoundSession& ZRSound::Session() {
  // Made at the first call and kept until the program ends, so the reference stays valid.
  static TMixerSession session;
  return session;
}

ZRSound::ZRSound(std::string_view file, int32_t flags, TScene* owner)
    : TMedium(file, flags, owner) {}

ZRSound::ZRSound(std::string_view file, int32_t volume, int32_t pan, int32_t flags, TScene* owner)
    : TMedium(file, flags, owner), mVolume(volume), mPan(pan) {}

void ZRSound::Init(TWindow* window) { TMSWaveMixSound::Init(window); }

void ZRSound::Cleanup() { TMSWaveMixSound::Cleanup(); }

void ZRSound::SetGlobalVolume(int32_t volume) { TSound::SetGlobalVolume(volume); }

int32_t ZRSound::GetGlobalVolume() { return TSound::GetGlobalVolume(); }

std::unique_ptr<TSound> ZRSound::CreateTSound() { return TryMake<TMSWaveMixSound>(mVolume, mPan); }

void ZRSound::Load() {
  if (GetState(kLoaded)) return;
  const TScene::Pin pin(GetOwner());
  mSound = CreateTSound();
  if (!mSound) return;
  if (!mSound->LoadSound(GetFilename(), GetFileMode())) {
    TError::OutputWindow("ZRSound: could not load sound '%s'", GetFilename().c_str());
    // A sound that did not load is dropped, so the next Load starts with a new one.
    mSound.reset();
    return;
  }
  SetState(kLoaded);
  DoScript(kNameLoad);
}

void ZRSound::Unload() {
  if (!GetState(kLoaded)) return;
  // Playing has to end while mSound still exists, and it ends here without "done".
  if (GetState(kPlaying)) {
    mSound->Stop();
    LeavePlayingState();
  }
  mSound.reset();
  ClearState(kLoaded);
  DoScript(kNameUnload);
}

void ZRSound::Play() {
  const TWatch self(this);
  Load();
  // Load runs a script, which may have deleted this medium or already started it. The watch is
  // asked first, since the other tests read the medium.
  if (!self || !GetState(kLoaded) || GetState(kPlaying)) return;
  mSound->Play(GetFlag(k_Loop), 0);
  SetState(kPlaying);
  // Asks for idle time, which Idle needs to notice the end; LeavePlayingState takes the flag back.
  SetFlag(k_WantsIdle);
  DoScript(kNamePlay);
}

void ZRSound::Stop() {
  if (!GetState(kPlaying)) return;
  mSound->Stop();
  Done();
}

void ZRSound::Done() {
  if (!GetState(kPlaying)) return;
  // With kPlaying cleared first, a "done" script can call Play again; Play does nothing while that
  // state is set.
  LeavePlayingState();
  DoScript(kNameDone);
}

void ZRSound::Kill() {
  if (!GetState(kPlaying)) return;
  mSound->Stop();
  LeavePlayingState();
  // The medium is touched after the script only when DoScript answers true.
  if (DoScript(kNameKill) && !GetFlag(k_DontDispose)) Unload();
}

void ZRSound::LeavePlayingState() {
  // Pausing leaves kPlaying set, so both states have to go together.
  ClearState(kPlaying | kPaused);
  ClearFlag(k_WantsIdle);
}

void ZRSound::Pause() {
  if (!GetState(kPlaying) || GetState(kPaused)) return;
  mSound->Pause();
  SetState(kPaused);
  DoScript(kNamePause);
}

void ZRSound::Unpause() {
  if (!GetState(kPaused)) return;
  mSound->Unpause(GetFlag(k_Loop));
  ClearState(kPaused);
  DoScript(kNameUnpause);
}

void ZRSound::Idle() {
  // A paused sound has given up its channel, and would pass for one that has ended.
  if (!GetState(kPlaying) || GetState(kPaused)) return;
  mSound->Idle();
  // Stop, not Done alone, so that the sound behind the medium is stopped too.
  if (mSound->IsDone()) Stop();
}

void ZRSound::ChangeVolume(int32_t delta) { SetVolume(mVolume + delta); }

void ZRSound::SetVolume(int32_t volume) {
  // Kept even without a sound, because CreateTSound hands the value to the next one.
  mVolume = volume;
  if (mSound) mSound->SetVolume(volume);
}

void ZRSound::ChangePan(int32_t delta) { SetPan(mPan + delta); }

void ZRSound::SetPan(int32_t pan) {
  mPan = pan;
  if (mSound) mSound->SetPan(pan);
}

bool ZRSound::DoAction(const TSharedName& action, const TActionParam* param) {
  if (DoPlaybackAction(*this, action)) return true;
  if (action.Is("set volume")) {
    const std::optional<int32_t> volume = GetLongParam(param);
    // An action without a usable number counts as not handled, and the volume stays.
    if (!volume) return false;
    SetVolume(*volume);
  } else if (action.Is("set pan")) {
    const std::optional<int32_t> pan = GetLongParam(param);
    if (!pan) return false;
    SetPan(*pan);
  } else {
    return TMedium::DoAction(action, param);
  }
  return true;
}
