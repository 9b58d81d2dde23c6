/*
 * Plays ZRSound media through the host's simulated sound device and checks scripts, states,
 * channels and debug lines. The application is started with the sound session, and a playing sound
 * takes one of eight channels, which the tests query with Sounds. RunFor lets time pass so that
 * sounds reach their end, which frees the channel and runs "done". Other tests use TMSWaveMixSound
 * directly, to compare the length read from a file with the number of samples the mixer actually
 * starts.
 */
#include "framework/media/sound/sound_medium.h"

#include <array>
#include <cstdint>
#include <utility>

#include "framework/base/text.h"
#include "framework/media/sound/wave_mix_sound.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/window.h"
#include "platform/audio/wave_out.h"
#include "platform/windowing/window_system.h"
#include "tests/support/app_fixture.h"
#include "tests/support/av_files.h"
#include "tests/support/script_recorder.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class SoundTest : public AppTest {
 protected:
  // The session has to be handed to AppTest as the application is built; SoundlessTest shows that
  // nothing loads without it.
  SoundTest() : AppTest(&ZRSound::Session()) {
    drives.Write("beep.wav", SteadyWave({500, 500}, 100));
    scene->Play();
  }

  ZRSound* Make(int32_t flags = 0, std::string_view file = "beep.wav") {
    auto* sound = scene->Create<ZRSound>(file, flags, scene);
    scripts.Record(sound);
    return sound;
  }

  bool Sounds(int32_t channel = 0) { return host.sound.IsPlaying(channel); }

  ScriptRecorder scripts;
  TScene* scene = new TScene(0);
};

TEST_F(SoundTest, PlayLoadsAndTheEndRunsDone) {
  ZRSound* sound = Make();
  EXPECT_TRUE(sound->DoAction(kNamePlay));
  // The wave lasts 100 ms, so it is still playing after 98 ms and has ended after 102.
  RunFor(98ms);
  EXPECT_THAT(scripts.Take(), ElementsAre("load", "play"));
  RunFor(4ms);
  EXPECT_THAT(scripts.Take(), ElementsAre("done"));
  EXPECT_FALSE(sound->GetFlag(k_WantsIdle));
  EXPECT_THAT(host.debugLines, Contains("beep.wav stops and channel 0 is released"));
  EXPECT_EQ(pauses, 0);
}

TEST_F(SoundTest, APausedLoopStaysPlayingAndCanStillBeStopped) {
  ZRSound* sound = Make(k_Loop);
  sound->Play();
  // The loop has passed the 100 ms length of its wave three times by now without running "done".
  RunFor(350ms);
  EXPECT_TRUE(Sounds());
  // Unpausing a sound that is not paused, pausing twice and stopping twice leave no trace in the
  // scripts: the list at the end has each name once.
  sound->DoAction(kNameUnpause);
  sound->DoAction(kNamePause);
  sound->DoAction(kNamePause);
  RunFor(200ms);
  EXPECT_FALSE(Sounds());
  EXPECT_TRUE(sound->GetState(kPlaying));

  sound->DoAction(kNameUnpause);
  RunFor(200ms);
  EXPECT_TRUE(Sounds());
  sound->DoAction(kNameStop);
  sound->DoAction(kNameStop);
  EXPECT_FALSE(Sounds());
  EXPECT_THAT(scripts.Take(), ElementsAre("load", "play", "pause", "unpause", "done"));
}

TEST_F(SoundTest, StoppingKillingOrUnloadingEndsAPause) {
  const struct {
    int32_t flags;
    TSharedName action;
    std::vector<std::string> scripts;
  } cases[] = {{0, kNameStop, {"done"}},
               {0, kNameKill, {"kill", "unload"}},
               {k_DontDispose, kNameKill, {"kill"}},
               {0, kNameUnload, {"unload"}}};
  // Unpause after the action must not revive the sound, so neither a script nor a state may follow
  // from it. The channel has to be free again too, since the next case checks channel 0 anew. Kill
  // also unloads, unless k_DontDispose is set.
  for (const auto& expected : cases) {
    ZRSound* sound = Make(expected.flags);
    sound->Play();
    sound->Pause();
    scripts.Take();
    sound->DoAction(expected.action);
    sound->Unpause();
    EXPECT_EQ(scripts.Take(), expected.scripts);
    EXPECT_FALSE(sound->GetState(kPlaying | kPaused) || sound->GetFlag(k_WantsIdle) || Sounds());
  }
}

TEST_F(SoundTest, ANinthSoundGetsNoChannelUntilOneIsFree) {
  std::vector<ZRSound*> sounds;
  // Eight loops fill channels 0 to 7. The ninth Play finds none, and its "done" comes only once
  // the application has run on, not from Play itself. As the others loop, that "done" can only be
  // the ninth's.
  for (int i = 0; i < 9; ++i) sounds.emplace_back(Make(k_Loop))->Play();
  EXPECT_THAT(host.debugLines, Contains("<<< no new channel() Failed... >>>"));
  scripts.Take();
  Settle();
  EXPECT_THAT(scripts.Take(), ElementsAre("done"));
  EXPECT_FALSE(sounds[8]->GetState(kPlaying));

  // Deleting a playing sound frees its channel. With the other seven still busy, the ninth must
  // then get channel 5.
  delete sounds[5];
  EXPECT_FALSE(Sounds(5));
  sounds[8]->Play();
  EXPECT_TRUE(Sounds(5));
}

TEST_F(SoundTest, FilesThatCannotBeLoadedLeaveTheMediumUnloaded) {
  // Only "beep.wav" is on the drive, so "beep.aif" and "missing" have no file behind them, while
  // "text.wav" exists but holds no chunks.
  drives.Write("text.wav", "no sound");
  Make(0, "text.wav")->Play();
  Make(0, "beep.aif")->Play();
  Make(0, "missing")->Play();
  EXPECT_THAT(scripts.Take(), IsEmpty());
  EXPECT_THAT(host.debugLines,
              testing::IsSupersetOf({"wmixsnd(311) text.wav is not a valid wave file",
                                     "<<< TMSWaveMix tried to do a non WAVE FILE... >>>",
                                     "ZRSound: could not load sound 'missing'"}));
  EXPECT_EQ(pauses, 2);
}

TEST_F(SoundTest, EverySoundRefusedForItsLengthSaysSo) {
  // 8-bit mono at the mixer's own rate: 180,000.02 ms, which whole milliseconds would round down.
  const std::string justOver = WaveOfChunks(
      Chunk("fmt ", WaveFormat(1, platform::kSampleRate, 8)) +
      Chunk("data", std::string(platform::SamplesIn(platform::kLongestWaveMs) + 1, '\x80')));
  // Half an hour at 100 samples a second: 176 KB on the disc, 310 MB once decoded.
  const std::string halfHour = WaveOfChunks(Chunk("fmt ", WaveFormat(1, 100, 8)) +
                                            Chunk("data", std::string(176'000, '\x80')));
  // Its blocks hold hundreds of samples each.
  const std::string adpcm =
      RunFfmpeg("-f lavfi -i sine=sample_rate=8000:duration=181 -c:a adpcm_ms -f wav");
  // The pairs refer to the strings above and do not copy them. The half hour goes in under a name
  // with an extension and one without, and has to be refused either way.
  const std::pair<const char*, const std::string&> files[] = {
      {"over.wav", justOver}, {"long.wav", halfHour}, {"long", halfHour}, {"adpcm.wav", adpcm}};
  for (const auto& [name, contents] : files) {
    drives.Write(name, contents);
    ZRSound* sound = Make(0, name);
    sound->Play();
    EXPECT_FALSE(sound->GetState(kLoaded | kPlaying)) << name;
    EXPECT_EQ(sound->GetSound(), nullptr);
    EXPECT_THAT(
        host.debugLines,
        Contains(Format("wmixsnd %s is longer than the 180000 ms that a sound may last", name)));
    EXPECT_THAT(host.debugLines, Contains(Format("ZRSound: could not load sound '%s'", name)));
  }
  EXPECT_THAT(scripts.Take(), IsEmpty());
  EXPECT_EQ(pauses, std::ssize(files));
  // The limit holds for a direct LoadSound as well, not just for sounds loaded through the medium.
  EXPECT_FALSE(TMSWaveMixSound(100, 50).LoadSound("long.wav", kF_None));

  // 18,000 samples at 100 a second are exactly 180 seconds, so the limit itself is still allowed.
  // The mixer starts as many samples as that time takes at its own rate, not the 18,000 of the
  // file.
  drives.Write("three minutes.wav", WaveOfChunks(Chunk("fmt ", WaveFormat(1, 100, 8)) +
                                                 Chunk("data", std::string(18'000, '\x80'))));
  Make(0, "three minutes.wav")->Play();
  EXPECT_THAT(scripts.Take(), ElementsAre("load", "play"));
  EXPECT_EQ(std::ssize(*host.sound.started[0]), platform::SamplesIn(platform::kLongestWaveMs));
}

TEST_F(SoundTest, ASoundThatClaimsMoreThanItHoldsPlaysWhatItHolds) {
  const std::string tone = "-f lavfi -i sine=sample_rate=8000:duration=1 -c:a pcm_s16le ";
  // An RF64 file whose ds64 chunk claims 6.9 x 10^18 samples and bytes.
  std::string absurd = RunFfmpeg(tone + "-rf64 always -f wav");
  // Offsets count from the chunk's id: after 8 bytes of header and 8 of RIFF size come the data
  // size at 16 and the sample count at 24.
  for (const size_t field : {16, 24}) {
    SetChunkField(absurd, "ds64", field, 0x6000'0000'0000'0000, sizeof(uint64_t));
  }
  drives.Write("absurd", absurd);
  // Written to a pipe, so that its sizes were never filled in.
  drives.Write("piped.wav", RunFfmpeg(tone + "-f wav pipe:1 >"));

  for (const char* name : {"absurd", "piped.wav"}) {
    ZRSound* sound = Make(0, name);
    sound->Play();
    ASSERT_TRUE(sound->GetState(kPlaying)) << name;
    // One second of tone, converted from 8000 samples a second to the mixer's rate, however much
    // the file claims.
    EXPECT_EQ(std::ssize(*host.sound.started[0]), platform::kSampleRate);
    // Gives channel 0 back, so that the next file starts there and started[0] refers to it.
    sound->Kill();
  }
  TMSWaveMixSound piped(100, 50);
  ASSERT_TRUE(piped.LoadSound("piped.wav", kF_None));
  EXPECT_EQ(piped.GetLength(), 1000U);
}

// Each of these plays in full, so each opens, with its length.
TEST_F(SoundTest, WhatTheMixerPlaysOpensWithItsLength) {
  const std::string wave =
      RunFfmpeg("-f lavfi -i sine=sample_rate=8000:duration=1 -c:a pcm_s16le -f wav");
  const auto withRiffSize = [&](uint32_t size) {
    std::string file = wave;
    // Writes the RIFF size, bytes 4 to 7 of the file, lowest byte first.
    for (size_t i = 0; i < 4; ++i) file[4 + i] = static_cast<char>(size >> (8 * i));
    return file;
  };
  std::string noDataSize = wave;
  SetChunkField(noDataSize, "data", 4, 0);
  // The size 4 + 8 + 16 covers "WAVE", the format chunk's header and its 16 bytes, so the RIFF
  // chunk ends just before the data chunk. The length from LoadSound and the samples started by
  // the mixer must both still come to one second.
  const std::array<std::pair<const char*, std::string>, 5> files{{
      {"riff size 0.wav", withRiffSize(0)},
      {"riff size 4.wav", withRiffSize(4)},
      {"riff without data.wav", withRiffSize(4 + 8 + 16)},
      {"rf64.wav", RunFfmpeg("-f lavfi -i sine=sample_rate=8000:duration=1 -c:a pcm_s16le "
                             "-rf64 always -f wav")},
      {"no data size.wav", noDataSize},
  }};
  for (const auto& [name, contents] : files) {
    drives.Write(name, contents);
    TMSWaveMixSound sound(100, 50);
    ASSERT_TRUE(sound.LoadSound(name, kF_None)) << name;
    EXPECT_EQ(sound.GetLength(), 1000U) << name;
    ZRSound* medium = Make(0, name);
    medium->Play();
    ASSERT_TRUE(medium->GetState(kPlaying)) << name;
    EXPECT_EQ(std::ssize(*host.sound.started[0]), platform::kSampleRate) << name;
    medium->Kill();
  }
  EXPECT_EQ(pauses, 0);
}

TEST_F(SoundTest, TheLengthComesFromTheByteRate) {
  // The length is the data size over whole bytes per millisecond. For a.wav 44100 / 1000 is cut to
  // 44, and 88200 / 44 gives 2004, not 2000. For b.wav 500 / 1000 would be 0, an impossible
  // divisor, yet 2000 is still found. The file without an extension loads but reports 0, though
  // 100 / 44 would be 2.
  const struct {
    const char* name;
    uint32_t rate;
    size_t bytes;
    uint32_t length;
  } cases[] = {{"a.wav", 22050, 88200, 2004}, {"b.wav", 250, 1000, 2000}, {"c", 22050, 100, 0}};
  for (const auto& wave : cases) {
    drives.Write(wave.name, WaveOfChunks(Chunk("fmt ", WaveFormat(1, wave.rate, 16)) +
                                         Chunk("data", std::string(wave.bytes, 'x'))));
    TMSWaveMixSound sound(100, 50);
    EXPECT_TRUE(sound.LoadSound(wave.name, kF_None));
    EXPECT_EQ(sound.GetLength(), wave.length);
  }
}

TEST_F(SoundTest, AFailedPlayGivesItsChannelBack) {
  ZRSound* stale = Make();
  stale->Load();
  ZRSound::Cleanup();
  ZRSound::Init(nullptr);
  // Loaded under the session that Cleanup ended, this sound cannot play in the new one. Had its
  // failed Play kept channel 0, the next sound would land on another channel and the last check
  // would fail.
  stale->Play();
  EXPECT_FALSE(Sounds());
  Make()->Play();
  EXPECT_TRUE(Sounds());
}

TEST_F(SoundTest, AnEndReportForNoChannelIsIgnored) {
  ZRSound* sound = Make();
  sound->Play();
  const platform::WindowHandle notify =
      platform::FindWindow(gStage->GetWindow()->GetHandle())->children.at(0)->handle;
  // A channel with nothing playing, the first number past the eight channels, and the largest
  // value: none may disturb channel 0 or index outside the channels.
  for (const platform::WParam channel : {1UL, 8UL, ~0UL}) {
    platform::SendMessage(notify, platform::MM_WOM_DONE, channel);
  }
  EXPECT_TRUE(Sounds());
  platform::SendMessage(notify, platform::MM_WOM_DONE, 0);
  EXPECT_FALSE(Sounds());
}

TEST_F(SoundTest, VolumeAndPanReachTheNextSound) {
  ZRSound* sound = Make();
  const TActionParam thirty(30);
  // Without a parameter the action is refused and the volume stays at 100, from which ChangeVolume
  // then takes 5. Both settings are made before Load and must be passed on to the sound that Load
  // creates.
  EXPECT_FALSE(sound->DoAction("set volume"));
  EXPECT_TRUE(sound->DoAction("set pan", &thirty));
  sound->ChangeVolume(-5);
  sound->Load();
  EXPECT_EQ(sound->GetSound()->GetVolume(), 95);
  EXPECT_EQ(sound->GetSound()->GetPan(), 30);
}

TEST_F(SoundTest, TheGlobalVolumeRunsInAHundredSteps) {
  EXPECT_EQ(ZRSound::GetGlobalVolume(), 100);
  ZRSound::SetGlobalVolume(50);
  // Values outside 0 to 100 are ignored, not clamped, so the volume stays at 50. One step is 65535
  // / 100 = 655 device units, hence 50 * 655 = 32750 on each side.
  ZRSound::SetGlobalVolume(101);
  ZRSound::SetGlobalVolume(-1);
  EXPECT_EQ(host.sound.GetVolume(), (platform::Volume{32750, 32750}));

  // The device value holds one side in each 16-bit half, and the reading is their mean, rounded to
  // the nearest step: 0xFFFF and 0 give 50, 327 / 655 falls just below a half and gives 0, and 328
  // / 655 gives 1.
  const std::pair<uint32_t, int32_t> readings[] = {
      {0x8000'8000, 50}, {0xFFFF'0000, 50}, {327 * 0x1'0001, 0}, {328 * 0x1'0001, 1}};
  for (const auto& [device, volume] : readings) {
    platform::waveOutSetVolume(device);
    EXPECT_EQ(ZRSound::GetGlobalVolume(), volume);
  }
}

// The sound medium is part of this program, but an application plays only through the session
// that it is handed.
class SoundlessTest : public AppTest {};

TEST_F(SoundlessTest, AnApplicationHandedNoSessionHasNone) {
  drives.Write("beep.wav", SteadyWave({500, 500}, 100));
  auto* scene = new TScene(0);
  scene->Play();
  auto* sound = scene->Create<ZRSound>("beep.wav", 0, scene);
  sound->Play();
  EXPECT_FALSE(sound->GetState(kLoaded));
  EXPECT_FALSE(host.sound.IsPlaying(0));
  // The child window that receives the end reports belongs to the session, so there is none here.
  EXPECT_THAT(platform::FindWindow(gStage->GetWindow()->GetHandle())->children, IsEmpty());
}

}  // namespace
