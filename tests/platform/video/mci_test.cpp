#include "platform/video/mci.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/base/text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/video/movie_runtime.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/windows.h"
#include "tests/support/av_files.h"
#include "tests/support/host_fixture.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MciTest : public HostTest {
 protected:
  MciTest() {
    RegisterClass({.name = "Screen"});
    window = CreateWindowEx(0, "Screen", "", WS_POPUP, {}, {100, 100});
    ShowWindow(window, SW_SHOWNORMAL);
    host.HoldClock();
    PumpMessages();
  }

  ~MciTest() override { Send(MciClose{}); }

  MciError Open(const std::string& contents) {
    Send(MciClose{});
    Pass(0ms);
    outcomes.clear();
    drives.Write("movie.avi", contents);
    MciOpen open{"AVIVideo", "MOVIE.AVI", window};
    const MciError error = mciSendCommand(open);
    device = open.device;
    return error;
  }

  template <typename Command>
  MciError Send(Command&& command) {
    return mciSendCommand(device, command);
  }

  void Play() { ASSERT_EQ(Send(MciPlay{window}), MCIERR_NONE); }

  int32_t Status(MciStatusItem item) {
    MciStatus status{item};
    EXPECT_EQ(Send(status), MCIERR_NONE);
    return status.value;
  }

  /// Lets the time pass in one go, and then reads the messages.
  void Pass(TestHost::Duration time) {
    host.Advance(time);
    while (const auto message = PeekMessage(PM_REMOVE)) {
      if (message->message == MM_MCINOTIFY) outcomes.push_back(message->wParam);
      if (message->message == MM_MCISIGNAL) signals.push_back(message->lParam);
      DispatchMessage(*message);
    }
  }

  int32_t FrameAt(Point at = {1, 1}) const { return TestMovie::FrameOf(host.ScreenPixel(at)); }
  /// For a longer TestMovie of the usual size.
  int32_t NumberAt() const {
    return TestMovie::NumberOf(host.ScreenPixel({4, 4}), host.ScreenPixel({28, 4}));
  }

  WindowHandle window;
  MciDevice device;
  std::vector<WParam> outcomes;
  std::vector<LParam> signals;
};

TEST_F(MciTest, EveryCodingShowsEachFrameAtItsTime) {
  EXPECT_EQ(QTInitialize(), 0);
  for (const std::string& movie :
       {TestMovie{"cinepak"}.Encode(), TestMovie{"msvideo1"}.Encode(), RunLengthMovie("01234567"),
        TestMovie{"rawvideo -pix_fmt bgr24", 31, 7}.Encode(),
        TestMovie{.streamed = true}.Encode()}) {
    ASSERT_EQ(Open(movie), MCIERR_NONE);
    EXPECT_EQ(Status(MCI_STATUS_LENGTH), 8);
    EXPECT_EQ(Status(MCI_DGV_STATUS_FRAME_RATE), 10'000);
    host.SetTime(0xFFFFFF00);
    Play();
    for (int32_t frame = 0; frame < 8; ++frame) {
      EXPECT_EQ(FrameAt(), frame);
      Pass(99ms);
      EXPECT_EQ(FrameAt(), frame);
      EXPECT_EQ(Status(MCI_STATUS_POSITION), frame);
      EXPECT_THAT(outcomes, IsEmpty());
      Pass(1ms);
    }
    EXPECT_THAT(outcomes, ElementsAre(MCI_NOTIFY_SUCCESSFUL));
  }
}

TEST_F(MciTest, RefusesWhatIsNoAviFile) {
  drives.Write("real.avi", TestMovie{}.Encode());
  for (const std::string& contents :
       {std::string(), TestMovie{}.Encode().substr(0, 100), SteadyWave({1, 1}, 10),
        RunLengthMovie(""), RunFfmpeg("-f lavfi -i color=s=16x16:d=0.2 -c:v qtrle -f mov"),
        "ffconcat version 1.0\nfile " + drives.HostPath("real.avi").string() + "\n"}) {
    EXPECT_EQ(Open(contents), MCIERR_INVALID_FILE);
    EXPECT_EQ(Send(MciPlay{window}), MCIERR_INVALID_DEVICE_ID);
  }

  const std::string address = "file:" + drives.HostPath("real.avi").string();
  MciOpen byAddress{"avivideo", address, window};
  EXPECT_EQ(mciSendCommand(byAddress), MCIERR_FILE_NOT_FOUND);
  MciOpen otherDevice{"waveaudio", "real.avi", window};
  EXPECT_EQ(mciSendCommand(otherDevice), MCIERR_INVALID_DEVICE_NAME);
}

TEST_F(MciTest, CutFilesFailWhereTheyBreakOffButEmptyFramesRepeat) {
  const std::string unindexed = RunLengthMovie("01234567", false);
  const struct {
    std::string movie;
    int32_t lastShown;
    int32_t framesPlayed;
    WParam outcome;
  } cases[] = {
      {TestMovie{}.CutInFrame(3), 2, 3, MCI_NOTIFY_FAILURE},
      {TestMovie{.streamed = true}.CutInFrame(3), 2, 3, MCI_NOTIFY_FAILURE},
      {unindexed.substr(0, unindexed.rfind("00dc")), 6, 7, MCI_NOTIFY_FAILURE},
      {RunLengthMovie("01x3"), 1, 2, MCI_NOTIFY_FAILURE},
      {RunLengthMovie("0--3--"), 3, 6, MCI_NOTIFY_SUCCESSFUL},
      {RunLengthMovie("0--4--", false), 4, 6, MCI_NOTIFY_SUCCESSFUL},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.lastShown);
    ASSERT_EQ(Open(expected.movie), MCIERR_NONE);
    Play();
    int32_t played = 0;
    for (; outcomes.empty() && played < 20; ++played) Pass(100ms);
    EXPECT_EQ(played, expected.framesPlayed);
    EXPECT_EQ(FrameAt(), expected.lastShown);
    EXPECT_THAT(outcomes, ElementsAre(expected.outcome));
  }
}

// Once the cut is reached, the decoder gives out the pictures that it held back, and each of them
// still goes to its own frame.
TEST_F(MciTest, ACutAmongReorderedPicturesLeavesThoseBeforeItInPlace) {
  constexpr int32_t kCut = 5;
  const std::string x264 = "libx264 -threads 1 -x264-params bframes=3:b-pyramid=normal";
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "indexed");
    ASSERT_EQ(Open(TestMovie{.coding = x264, .rate = 25, .streamed = streamed}.CutInFrame(kCut)),
              MCIERR_NONE);
    for (int32_t frame = 0; frame < kCut; ++frame) {
      EXPECT_EQ(Send(MciSeek{frame}), MCIERR_NONE) << frame;
      EXPECT_EQ(FrameAt(), frame);
    }
  }
}

TEST_F(MciTest, AFileCutShortWhileOpenFailsToSeekFromThenOn) {
  Open(TestMovie{"mpeg4 -g 3"}.Encode());
  EXPECT_EQ(Send(MciCue{5}), MCIERR_NONE);
  drives.Write("movie.avi", "");
  // The start is read afresh, and from then on nothing is left.
  for (const int32_t frame : {0, 6, 3})
    EXPECT_EQ(Send(MciCue{frame}), MCIERR_INVALID_FILE) << frame;
}

TEST_F(MciTest, SeeksLandOnTheirFrameInBothDirections) {
  Open(TestMovie{"cinepak"}.Encode());
  for (const int32_t frame : {5, 2, 7, 0, 3}) {
    EXPECT_EQ(Send(MciSeek{frame}), MCIERR_NONE);
    EXPECT_EQ(FrameAt(), frame);
  }
  EXPECT_EQ(Send(MciSeek{-1}), MCIERR_OUTOFRANGE);
  EXPECT_EQ(Send(MciCue{8}), MCIERR_OUTOFRANGE);
  Play();
  Pass(100ms);
  EXPECT_EQ(FrameAt(), 4);
}

// These codings send some pictures ahead of others that are shown before them.
TEST_F(MciTest, PicturesThatComeOutOfOrderShowAtTheirOwnFrameAndTime) {
  constexpr int32_t kFrameMs = 40;
  for (const TestMovie& movie :
       {TestMovie{.coding = "mpeg4 -bf 2", .sound = true, .rate = 25},
        TestMovie{.coding = "mpeg1video -bf 2", .rate = 25},
        TestMovie{.coding = "mpeg2video -bf 2", .rate = 25, .streamed = true},
        TestMovie{.coding = "libx264 -threads 1 -x264-params bframes=2:b-adapt=0:scenecut=0",
        .rate = 25}}) {
    SCOPED_TRACE(movie.coding);
    ASSERT_EQ(Open(movie.Encode()), MCIERR_NONE);
    EXPECT_EQ(Status(MCI_STATUS_LENGTH), 8);
    for (const int32_t frame : {5, 2, 7, 0, 3, 4}) {
      EXPECT_EQ(Send(MciSeek{frame}), MCIERR_NONE);
      EXPECT_EQ(FrameAt(), frame);
    }

    Send(MciSeek{0});
    Play();
    for (int32_t frame = 0; frame < 8; ++frame) {
      EXPECT_EQ(FrameAt(), frame);
      Pass(std::chrono::milliseconds(kFrameMs - 1));
      EXPECT_EQ(FrameAt(), frame);
      EXPECT_THAT(outcomes, IsEmpty());
      Pass(1ms);
    }
    EXPECT_THAT(outcomes, ElementsAre(MCI_NOTIFY_SUCCESSFUL));

    if (!movie.sound) continue;
    Send(MciPlay{.notify = window, .from = 3});
    EXPECT_EQ(FrameAt(), 3);
    const Samples& track = host.sound.track;
    ASSERT_EQ(std::ssize(track), SamplesIn(5 * kFrameMs));
    EXPECT_EQ(track[0], TestMovie::TrackSample(SamplesIn(3 * kFrameMs)));
  }
}

// A picture shows from the frame that its time names until the next one comes, in playing and
// seeking alike, whether the decoder gives nothing for a packet or the file has empty frames.
TEST_F(MciTest, EachPictureShowsFromTheFrameThatItsTimeNames) {
  constexpr int32_t kFrames = 40;
  constexpr int32_t kFrameMs = 40;
  const std::vector<int32_t> notCoded{11, 12, 13, 14, 30};
  std::vector<int32_t> dropped;
  for (int32_t frame = 20; frame < 30; ++frame) dropped.push_back(frame);
  const auto movie = [&](const std::string& coding, bool streamed = false) {
    const bool drops = coding.find("vfr") != std::string::npos;
    return TestMovie{.coding = coding,
                     .rate = 25,
                     .streamed = streamed,
                     .frames = kFrames,
                     .filter = drops ? "select=not(between(n\\,20\\,29))" : ""}
        .Encode();
  };
  const std::string x264 = "libx264 -threads 1 -x264-params bframes=3:b-pyramid=normal:keyint=12";
  struct Case {
    std::string name;
    std::string movie;
    std::vector<int32_t> missing;
  };
  const std::vector<Case> cases = {
      {"not coded", WithoutPictures(movie("mpeg4 -vtag XVID -g 8"), {11, 12, 13, 14, 30}, 5),
       notCoded},
      // Here the pictures that are left out are B-frames, each shown a frame before its packet.
      {"not coded, B-frames",
       WithoutPictures(movie("mpeg4 -vtag XVID -bf 2 -g 100 -sc_threshold 1000000000"),
                       {11, 12, 14, 15, 32}, 5),
       {10, 11, 13, 14, 31}},
      {"dropped", movie("msvideo1 -fps_mode vfr"), dropped},
      {"dropped, streamed", movie("msvideo1 -fps_mode vfr", true), dropped},
      {"dropped, B-frames", movie("mpeg4 -bf 2 -fps_mode vfr"), dropped},
      {"dropped, b-pyramid", movie(x264 + " -fps_mode vfr"), dropped},
      {"dropped, b-pyramid, streamed", movie(x264 + " -fps_mode vfr", true), dropped},
      {"dropped, open GOPs", movie(x264 + ":open-gop=1 -fps_mode vfr"), dropped},
  };
  for (const auto& [name, contents, missing] : cases) {
    SCOPED_TRACE(name);
    const auto shown = [&missing](int32_t frame) {
      while (std::find(missing.begin(), missing.end(), frame) != missing.end()) --frame;
      return frame;
    };
    ASSERT_EQ(Open(contents), MCIERR_NONE);
    ASSERT_EQ(Status(MCI_STATUS_LENGTH), kFrames);
    Play();
    for (int32_t frame = 0; frame < kFrames; ++frame) {
      EXPECT_EQ(NumberAt(), shown(frame)) << frame;
      Pass(std::chrono::milliseconds(kFrameMs));
    }
    EXPECT_THAT(outcomes, ElementsAre(MCI_NOTIFY_SUCCESSFUL));
    for (const int32_t frame : {35, 12, 25, 0, 39, 21, 11, 30, 5, 31, 20}) {
      EXPECT_EQ(Send(MciSeek{frame}), MCIERR_NONE);
      EXPECT_EQ(NumberAt(), shown(frame)) << "seek to " << frame;
    }
  }
}

// A movie whose first pictures were left out starts late: the muxer writes its first chunk at the
// start of the file all the same and leaves the places up to the next one empty. Each picture still
// shows at its own frame, in step with the sound, and the frames before the first show the first.
// Where an encoder packs two pictures into one chunk, the run after the first is its delay instead.
TEST_F(MciTest, AMovieThatStartsLateShowsEachPictureAtItsOwnFrame) {
  constexpr int32_t kFrames = 24;
  constexpr int32_t kFrameMs = 40;
  struct Case {
    std::string coding;
    int32_t first = 0;
    bool streamed = false;
    /// Pictures at the end that the decoder never gives out, so that the one before stays.
    int32_t lost = 0;
  };
  const std::string late = " -fps_mode vfr";
  const std::array cases = {
      Case{"mpeg4 -bf 2 -g 12" + late, 5},
      Case{"mpeg2video -bf 2 -g 12" + late, 5, true},
      Case{"mpeg1video -bf 2 -g 12" + late, 3},
      Case{"libx264 -threads 1 -x264-params bframes=3:b-pyramid=normal:keyint=12" + late, 5},
      Case{"libx264 -threads 1 -x264-params bframes=3:b-pyramid=normal:keyint=12" + late, 5, true},
      Case{"libxvid -bf 2 -g 12", 0, false, 2},
      Case{"libxvid -bf 2 -g 12", 0, true, 2},
  };
  for (const auto& [coding, first, streamed, lost] : cases) {
    SCOPED_TRACE(coding + (streamed ? ", streamed" : "") + ", first " + std::to_string(first));
    const std::string filter = first > 0 ? "select=gte(n\\," + std::to_string(first) + ")" : "";
    ASSERT_EQ(
        Open(TestMovie{
            .coding = coding, .rate = 25, .streamed = streamed, .frames = kFrames, .filter = filter}
                 .Encode()),
        MCIERR_NONE);
    // The header counts the pictures that there are, which the places may outnumber.
    const int32_t length = Status(MCI_STATUS_LENGTH);
    ASSERT_GE(length, kFrames - first);
    const auto shown = [&](int32_t frame) {
      return std::min(std::max(frame, first), length - 1 - lost);
    };
    Play();
    for (int32_t frame = 0; frame < length; ++frame) {
      EXPECT_EQ(NumberAt(), shown(frame)) << frame;
      Pass(std::chrono::milliseconds(kFrameMs));
    }
    for (const int32_t frame : {length - 1, 2, 12, 0, 6, 4, 9}) {
      EXPECT_EQ(Send(MciSeek{frame}), MCIERR_NONE);
      EXPECT_EQ(NumberAt(), shown(frame)) << "seek to " << frame;
    }
  }
}

/// What the process has read from files so far.
int64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  throw std::runtime_error("the system does not count what is read");
}

// A file may claim key frames that are none, an index entry may be wrong, and its first key frame
// may be lost. Each frame still shows its own picture, or fails where no whole picture can be
// had, and no seek reads much more than decoding from the start to its frame would.
TEST_F(MciTest, WhatAFileClaimsIsTriedWhereItLies) {
  constexpr int32_t kFrames = 64;
  // The frame's number at the top left, and noise elsewhere, so that each frame takes many bytes.
  const auto movie = [](const std::string& coding) {
    const std::string inside = R"(lt(X\,64)*lt(Y\,48))";
    const std::string number = R"(if(gte(X\,32)*lt(Y\,24)\,floor(N/8)\,mod(N\,8))*32)";
    return RunFfmpeg(
        Format("-f lavfi -i 'nullsrc=s=320x240:r=25:d=2.56,format=gbrp,geq=r=if(%s\\,%s\\,"
               "random(1)*255):g=if(%s\\,0\\,random(2)*255):b=if(%s\\,128\\,random(3)*255)' ",
               inside.c_str(), number.c_str(), inside.c_str(), inside.c_str()) +
        "-c:v " + coding + " -f avi");
  };
  // Key frames only where the group of pictures asks for them.
  const std::string mpeg4 = "mpeg4 -bf 2 -g 16 -sc_threshold 1000000000 -q:v 2";
  const std::string x264 = "libx264 -threads 1 -qp 10 -x264-params scenecut=0:";
  struct Case {
    std::string name;
    std::string movie;
    /// Frames before it fail.
    int32_t firstShown = 0;
  };
  std::vector<Case> cases = {
      {"intra refresh", movie(x264 + "bframes=0:keyint=16:intra-refresh=1")},
      {"every frame a key frame", movie(mpeg4)},
      {"one index entry wrong", movie("mjpeg -q:v 2")},
      {"first key frame damaged", movie(mpeg4), 18},
      // The decoder finds its way into the pictures after the damage, and conceals what is lost
      // in the first of them.
      {"first key frame damaged, headers too",
       movie("mpeg4 -bf 2 -g 12 -sc_threshold 1000000000 -q:v 3"), 12},
      {"first key frame damaged, b-pyramid", movie(x264 + "bframes=3:b-pyramid=normal:keyint=16"),
       16},
      {"no index", movie(mpeg4)},
  };
  MarkEveryFrameKey(cases[1].movie);
  DamageIndexEntry(cases[2].movie, 40);
  // Past the start codes, so that the decoder sees that the picture is damaged.
  DamageFrame(cases[3].movie, 0, 40);
  DamageFrame(cases[4].movie, 0, 10);
  DamageFrame(cases[5].movie, 0, 40);
  DropIndex(cases[6].movie);

  const auto numberAt = [this] {
    return TestMovie::NumberOf(host.ScreenPixel({8, 8}), host.ScreenPixel({48, 8}));
  };
  for (const auto& [name, contents, firstShown] : cases) {
    SCOPED_TRACE(name);
    const int64_t beforeOpen = BytesRead();
    ASSERT_EQ(Open(contents), MCIERR_NONE);
    // Only a placeholder for the length has the file read through.
    EXPECT_LT(BytesRead() - beforeOpen, std::ssize(contents) / 4);
    ASSERT_EQ(Status(MCI_STATUS_LENGTH), kFrames);
    const auto expectShown = [&](int32_t frame) {
      if (frame < firstShown) {
        EXPECT_EQ(Send(MciCue{frame}), MCIERR_INVALID_FILE) << frame;
        return;
      }
      const int64_t before = BytesRead();
      EXPECT_EQ(Send(MciCue{frame}), MCIERR_NONE) << frame;
      Send(MciUpdate{});
      EXPECT_EQ(numberAt(), frame) << frame;
      // Three frames on, for what the decoder holds back.
      const auto forward =
          static_cast<double>(EndOfFrame(contents, std::min(frame + 3, kFrames - 1)));
      EXPECT_LT(BytesRead() - before, 1.25 * forward) << frame;
    };
    for (const int32_t frame : {63, 30, 62, 5, 45, 20, 61, 40, 39, 0, 55}) expectShown(frame);
    // Afresh, so that nothing learned on the way back and forth helps.
    ASSERT_EQ(Open(contents), MCIERR_NONE);
    for (int32_t frame = 0; frame < kFrames; ++frame) expectShown(frame);
  }
}

// As ffmpeg converts them: by the matrix and range that the stream declares, and where it declares
// none, as BT.601 in the range that its pixel format implies.
TEST_F(MciTest, ColoursAreConvertedAsTheStreamDeclaresThem) {
  const std::string patches =
      "-f lavfi -i 'color=c=0xD02818:s=32x24:d=0.1,drawbox=x=16:w=16:c=0x18A0E0:t=fill' "
      "-c:v libx264 -threads 1 ";
  const std::string bt709 = " -colorspace bt709 -color_primaries bt709 -color_trc bt709";
  // Two streams of one matrix but another pixel format, joined as they are: the scaler for the
  // second must be set up for the matrix too.
  drives.Write("joined.264", RunFfmpeg(patches + "-pix_fmt yuv420p" + bt709 + " -f h264") +
                                 RunFfmpeg(patches + "-pix_fmt yuv444p" + bt709 + " -f h264"));
  const std::string joined =
      RunFfmpeg("-r 10 -f h264 -i " + drives.HostPath("joined.264").string() + " -c copy -f avi");
  struct Case {
    std::string movie;
    int32_t frame;
  };
  const std::vector<Case> cases = {
      {RunFfmpeg(patches + "-pix_fmt yuv420p -f avi"), 0},
      {RunFfmpeg(patches + "-pix_fmt yuv420p" + bt709 + " -f avi"), 0},
      {RunFfmpeg(patches + "-pix_fmt yuv420p -colorspace bt709 -color_range pc -f avi"), 0},
      {RunFfmpeg(patches + "-pix_fmt yuvj420p -f avi"), 0},
      {RunFfmpeg(patches + "-pix_fmt yuv420p -colorspace smpte240m -f avi"), 0},
      {joined, 4},
  };
  int made = 0;
  for (const auto& [movie, frame] : cases) {
    SCOPED_TRACE(made);
    // ffmpeg's answers are kept by their arguments, so each movie has its own name.
    const std::string name = "colour" + std::to_string(++made) + ".avi";
    drives.Write(name, movie);
    const std::string expected =
        RunFfmpeg("-i " + drives.HostPath(name).string() + " -f rawvideo -pix_fmt bgra");
    ASSERT_EQ(Open(movie), MCIERR_NONE);
    Send(MciSeek{frame});
    for (const Point at : {Point{4, 12}, Point{28, 12}}) {
      const uint32_t pixel = host.ScreenPixel(at);
      const size_t offset = ((frame * 24 + at.y) * 32 + at.x) * 4;
      for (int channel = 0; channel < 3; ++channel) {
        const int ours = static_cast<int>(pixel >> (8 * channel) & 0xFF);
        const int theirs = static_cast<uint8_t>(expected.at(offset + channel));
        EXPECT_NEAR(ours, theirs, 1) << "channel " << channel << " at " << at.x;
      }
    }
  }
}

TEST_F(MciTest, EveryPlayIsAnsweredOnce) {
  Open(TestMovie{}.Encode());
  Play();
  Play();
  Send(MciStop{});
  Send(MciStop{});
  Send(MciPlay{.notify = window, .from = 2, .to = 4});
  Pass(5000ms);
  EXPECT_EQ(FrameAt(), 4);
  EXPECT_EQ(Send(MciPlay{.notify = window, .to = 3}), MCIERR_OUTOFRANGE);
  Play();
  Send(MciClose{});
  Pass(0ms);
  EXPECT_THAT(outcomes, ElementsAre(MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_ABORTED,
                                    MCI_NOTIFY_SUCCESSFUL, MCI_NOTIFY_ABORTED));
}

TEST_F(MciTest, SignalsComeAtMultiplesOfTheirPeriod) {
  Open(TestMovie{}.Encode());
  Send(MciSignal{window, 3});
  Play();
  for (int i = 0; i < 4; ++i) Pass(200ms);
  EXPECT_THAT(signals, ElementsAre(0, 3, 6));
}

TEST_F(MciTest, PutStretchesAPartOfTheFrameTheRightWayUp) {
  Open(RunFfmpeg(
      "-f lavfi -i 'nullsrc=s=8x8:d=0.1,format=gbrp,geq=r=32*(gt(X\\,3)+2*gt(Y\\,3)):g=0:b=128' "
      "-c:v rawvideo -pix_fmt bgr24 -f avi"));
  EXPECT_EQ(Send(MciPut{MciPut::kSource, {0, 0, 9, 8}}), MCIERR_OUTOFRANGE);
  Send(MciPut{MciPut::kDestination, {20, 20, 60, 60}});
  Send(MciPut{MciPut::kSource, {4, 0, 8, 8}});
  EXPECT_EQ(FrameAt({20, 20}), 1);
  EXPECT_EQ(FrameAt({59, 59}), 3);
  EXPECT_EQ(FrameAt({60, 59}), -1);

  const DcHandle screen = GetDC();
  const DcHandle dc = CreateCompatibleDC(screen);
  ReleaseDC({}, screen);
  const BitmapHandle bitmap = CreateBitmap(64, 64, 1, 32);
  SelectObject(dc, bitmap);
  EXPECT_EQ(Send(MciUpdate{dc}), MCIERR_NONE);
  EXPECT_EQ(GetPixel(dc, 30, 50), RGB(96, 0, 128));
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(MciTest, AWaitingPlayCanFillTheScreen) {
  Open(TestMovie{}.Encode());
  int32_t seen = -1;
  host.After(350ms, [&] { seen = FrameAt({1000, 700}); });
  const uint32_t start = host.Now();
  Send(MciPlay{.notify = window, .fullScreen = true, .wait = true});
  EXPECT_EQ(host.Now() - start, 800U);
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(host.Windows().size(), 1U);
}

TEST_F(MciTest, TheSoundTrackFollowsThePictures) {
  const Samples& track = host.sound.track;
  const auto expectTrackFrom = [&](int64_t ms) {
    ASSERT_EQ(std::ssize(track), SamplesIn(800 - ms));
    for (size_t i = 0; i < track.size(); ++i) {
      ASSERT_EQ(track[i], TestMovie::TrackSample(SamplesIn(ms) + i)) << i;
    }
  };
  Open(TestMovie{.sound = true}.Encode());
  EXPECT_THAT(track, IsEmpty());
  Play();
  Pass(550ms);
  expectTrackFrom(0);

  Send(MciStop{});
  Pass(1000ms);
  EXPECT_THAT(track, IsEmpty());
  Play();
  expectTrackFrom(500);

  Send(MciPlay{.notify = window, .from = 1});
  expectTrackFrom(100);
  Pass(700ms);
  EXPECT_THAT(track, IsEmpty());
}

TEST_F(MciTest, NoSoundBeyondTheLastFrameOfAPlayIsQueued) {
  const Samples& track = host.sound.track;
  Open(TestMovie{.sound = true}.Encode());
  Send(MciPlay{.notify = window, .from = 1, .to = 2});
  Pass(100ms);
  ASSERT_EQ(std::ssize(track), SamplesIn(200));
  EXPECT_EQ(track.front(), TestMovie::TrackSample(SamplesIn(100)));
  EXPECT_EQ(track.back(), TestMovie::TrackSample(SamplesIn(300) - 1));
  Pass(200ms);
  EXPECT_THAT(outcomes, ElementsAre(MCI_NOTIFY_SUCCESSFUL));
}

TEST_F(MciTest, WhatTheHostHasNoRoomForIsOfferedAgain) {
  Samples& track = host.sound.track;
  host.sound.trackRoom = SamplesIn(300);
  Open(TestMovie{.sound = true}.Encode());
  Play();
  Pass(100ms);
  EXPECT_EQ(std::ssize(track), SamplesIn(300));

  host.sound.trackRoom = SIZE_MAX;
  Pass(100ms);
  ASSERT_EQ(std::ssize(track), SamplesIn(800));
  for (size_t i = 0; i < track.size(); ++i) ASSERT_EQ(track[i], TestMovie::TrackSample(i)) << i;
}

TEST_F(MciTest, ALongTrackIsFedAsItGoesAndSkipsWhatABusyProgramMissed) {
  Open(
      RunFfmpeg("-f lavfi -i color=s=8x8:r=1:d=9 -f lavfi -i 'aevalsrc=floor(t)/32:s=11025:d=9' "
                "-c:v msvideo1 -c:a pcm_u8 -f avi"));
  Samples& track = host.sound.track;
  Play();
  for (int i = 0; i < 25; ++i) Pass(100ms);
  ASSERT_GE(std::ssize(track), SamplesIn(3000));
  EXPECT_LE(std::ssize(track), SamplesIn(3500));
  EXPECT_NEAR(track[SamplesIn(2100)].right, 2 * 1024, 8);

  track.clear();
  Pass(4000ms);
  EXPECT_NEAR(track.at(0).left, 6 * 1024, 8);
}

}  // namespace
}  // namespace platform
