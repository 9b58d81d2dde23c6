/*
 * Plays wave files through a mixer session that all sounds of this class share. Init opens the
 * session and a hidden window; LoadSound opens a wave in it, and Play takes the first free channel
 * and enters the sound in sSoundLst under that number. When the mixer reports a channel done, the
 * window procedure uses the same number to find the sound and stops it. Stop frees the channel for
 * others, and Cleanup takes the shared parts down.
 */
#include "framework/media/sound/wave_mix_sound.h"

#include <algorithm>
#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/flags.h"
#include "framework/media/sound/wave_reader.h"
#include "framework/runtime/child_window.h"
#include "framework/runtime/stage.h"

namespace {

void ReportAndPause(const char* line) {
  TError::OutputWindow("%s", line);
  TError::WaitClick();
}

uint32_t LengthInMs(uint32_t dataSize, uint32_t bytesPerSecond) {
  // Divides by whole bytes per millisecond, which needs no wider product but is a little coarse:
  // 352800 bytes at 176400 per second give 352800 / 176 = 2004 ms. Rates under 1000 would make
  // that divisor zero, so they multiply first, in 64 bits, and cap the result.
  if (bytesPerSecond >= 1000) return dataSize / (bytesPerSecond / 1000);
  if (bytesPerSecond == 0) return 0;
  return static_cast<uint32_t>(std::min<uint64_t>(dataSize * 1000ULL / bytesPerSecond, UINT32_MAX));
}

}  // namespace

void TMSWaveMixSound::Init(TWindow* /*window*/) {
  // Ends an earlier session first, so a second Init does not leave one open. When a step below
  // fails, the session handle stays empty or unusable and sActive is not set here.
  Cleanup();
  if (!platform::WaveMixGetInfo()) return ReportAndPause("<<< WaveMixGetInfo() Failed... >>>");
  shMixSession = platform::WaveMixConfigureInit({.outputChannels = 1, .kiloHertz = 22});
  if (!shMixSession) return ReportAndPause("<<< WaveMixInit() Failed... >>>");

  // The static pointer owns the window from here on, and Cleanup deletes it. A window that cannot
  // be made does not fail Init, but Play then refuses to start.
  sNotifyWindow = TryMake<TChildWin>(gStage->GetWindow(), 0, "", 0, 0, 0, 0).release();
  if (sNotifyWindow != nullptr) {
    sNotifyWindow->Hide();
    sNotifyWindow->SetWindowProc(WaveMixNotifyWindowProc);
    sNotifyWindow->SetPalette(gStage->GetPalette());
  }
  sActive = true;
}

void TMSWaveMixSound::Cleanup() {
  // Channels are closed while the session handle is still valid, and the window goes last because
  // the channels were told to notify it.
  platform::WaveMixCloseChannel(shMixSession, platform::kAllChannels);
  platform::WaveMixCloseSession(std::exchange(shMixSession, {}));
  sSoundLst = {};
  delete std::exchange(sNotifyWindow, nullptr);
}

void TMSWaveMixSound::Activate(bool on) {
  sActive = on;
  platform::WaveMixActivate(shMixSession, on);
}

int32_t TMSWaveMixSound::GetFreeChannel() {
  // The position in the table is the channel's number, and a null entry means that the channel is
  // free.
  const auto free = std::ranges::find(sSoundLst, nullptr);
  return free == sSoundLst.end() ? kNoChannel : static_cast<int32_t>(free - sSoundLst.begin());
}

bool TMSWaveMixSound::LoadSound(std::string_view name, TFileMode mode) {
  if (GetState(kLoaded)) return true;
  mSoundPath = TFile::FindFile(name, mode).value_or("");

  const std::string extension = ExtensionOf(name);
  if (extension == ".wav") {
    // A wave file must have a readable format before the mixer sees it. A name with no extension
    // skips this step and goes straight to the mixer, so GetFormat has nothing new to give.
    if (!ReadFormat(name, mode)) return false;
  } else if (!extension.empty()) {
    ReportAndPause("<<< TMSWaveMix tried to do a non WAVE FILE... >>>");
    return false;
  }

  // The mixer alone decides whether a sound is too long, from what its decode really makes.
  platform::WaveOpening opening = platform::WaveOpening::kOpened;
  mMixWave = platform::WaveMixOpenWave(shMixSession, mSoundPath, &opening);
  if (opening == platform::WaveOpening::kTooLong) {
    TError::OutputWindow("wmixsnd %s is longer than the %lld ms that a sound may last",
                         std::string(name).c_str(),
                         static_cast<long long>(platform::kLongestWaveMs));
    TError::WaitClick();
  }
  if (!mMixWave) return false;
  SetState(kLoaded);
  return true;
}

bool TMSWaveMixSound::ReadFormat(std::string_view name, TFileMode mode) {
  std::optional<TWave::Summary> summary = TWave(name, mode).WaveReadFormat();
  if (!summary) {
    TError::OutputWindow("wmixsnd(311) %s is not a valid wave file", std::string(name).c_str());
    TError::WaitClick();
    return false;
  }
  mLength = LengthInMs(summary->dataSize, summary->format.nAvgBytesPerSec);
  mPwfx = std::move(summary->format);
  TError::OutputWindow("<<< TMSWaveMix Waveelength is %u... >>>", mLength);
  return true;
}

void TMSWaveMixSound::Unload() {
  if (!GetState(kLoaded)) return;
  // Stops first, since a playing channel still uses the wave that is freed next. The qualified
  // call keeps to this class's Stop even when a derived class overrides it.
  TMSWaveMixSound::Stop();
  platform::WaveMixFreeWave(shMixSession, std::exchange(mMixWave, {}));
  mPwfx.reset();
  TBase::ClearState(kLoaded);
}

void TMSWaveMixSound::Play(bool loop, uint32_t /*start*/) {
  if (GetState(kPlaying) || !GetState(kEnabled) || !GetState(kLoaded)) return;
  // Without the window nothing would receive the message that ends the sound and frees its
  // channel.
  if (sNotifyWindow == nullptr) return;

  const int32_t channel = GetFreeChannel();
  if (channel == kNoChannel) return TError::OutputWindow("<<< no new channel() Failed... >>>");
  if (!platform::WaveMixOpenChannel(shMixSession, channel)) {
    return TError::OutputWindow("<<< cannot open  channel() Failed... >>>");
  }
  if (!platform::WaveMixPlay({.session = shMixSession,
                              .channel = channel,
                              .wave = mMixWave,
                              .notify = sNotifyWindow->GetHandle(),
                              .loops = loop ? platform::kLoopForEver : uint16_t{0}})) {
    // The channel was opened just above, so a failed start has to close it again.
    platform::WaveMixCloseChannel(shMixSession, channel);
    return;
  }

  // Recorded only once the mixer has accepted the sound, so a failed start leaves the table and
  // the state as they were.
  mChannel = channel;
  sSoundLst[channel] = this;
  SetState(kPlaying);
  if (loop) SetFlag(k_Loop);
  TError::OutputWindow("Play %s chan %d", mSoundPath.c_str(), channel);
}

void TMSWaveMixSound::Stop() {
  if (!GetState(kPlaying)) return;
  if (!platform::WaveMixCloseChannel(shMixSession, mChannel)) {
    ReportAndPause("Fails to close channel");
  }
  // Done even when closing the channel failed, so the sound counts as stopped and its number can
  // be handed out again.
  sSoundLst[mChannel] = nullptr;
  ClearState(kPlaying);
  ClearFlag(k_Loop);
  TError::OutputWindow("%s stops and channel %d is released", mSoundPath.c_str(), mChannel);
  mChannel = kNoChannel;
}

void TMSWaveMixSound::Idle() {
  // Drives the mixer as a whole, not just this sound, and rests while the session is inactive.
  if (GetState(kPlaying) && sActive) platform::WaveMixPump();
}

platform::LResult TMSWaveMixSound::WaveMixNotifyWindowProc(platform::WindowHandle window,
                                                           uint32_t message,
                                                           platform::WParam wParam,
                                                           platform::LParam lParam) {
  // Here wParam is the channel's number. It is checked against kChannels before it indexes the
  // table, and a null entry means that the sound was already stopped.
  if (message == platform::MM_WOM_DONE && wParam < kChannels && sSoundLst[wParam] != nullptr) {
    sSoundLst[wParam]->Stop();
  }
  return platform::DefWindowProc(window, message, wParam, lParam);
}
