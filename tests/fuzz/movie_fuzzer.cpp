// The input is an AVI file, opened by the movie device as the program opens it. Every frame is
// decoded in order, then a few seeks go back and forth, a play is stopped, and one runs to its end.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/video/mci.h"
#include "platform/windowing/messages.h"
#include "platform/windowing/windows.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/support/av_files.h"

namespace {

using namespace platform;

constexpr const char* kFile = "input.avi";
constexpr Size kWindowSize{32, 24};
/// A file may claim far more frames than it holds, and pictures of up to 4096 x 4096. So many
/// frames are decoded in order at most, and of large pictures fewer, for about so many pixels.
constexpr int32_t kMostFramesInOrder = 48;
constexpr int64_t kPixelsInOrder = 1 << 22;
/// Steps of the clock in a play, the last of which passes its end.
constexpr int kPlaySteps = 8;
/// How long a play lasts that is stopped.
constexpr TestHost::Duration kStoppedPlay{40};
constexpr int64_t kLongestWait = std::numeric_limits<int32_t>::max();

constexpr size_t kChunkHeaderBytes = 8;
/// Posted after what is to be read.
constexpr uint32_t kAllRead = WM_USER;

struct Movie {
  std::string coding;
  bool sound = false;
  /// Written to a pipe, which leaves the length unsaid and the index out.
  bool streamed = false;

  /// Eight frames of 32 x 24 at ten a second, each of its own colour.
  std::string Encode() const {
    std::string arguments =
        "-f lavfi -i 'nullsrc=s=32x24:r=10:d=0.8,format=gbrp,geq=r=N*32:g=0:b=128' ";
    if (sound) arguments += "-f lavfi -i sine=r=4000:d=0.8 -c:a adpcm_ima_wav ";
    return RunFfmpeg(arguments + "-c:v " + coding + (streamed ? " -f avi pipe:1 >" : " -f avi"));
  }
};

/// The chunks of a RIFF form or list, without the padding that muxers leave for later headers
/// and, unless `index`, without the index.
std::string Stripped(std::string_view chunks, bool index) {
  std::string kept;
  while (chunks.size() >= kChunkHeaderBytes) {
    ByteReader reader(AsBytes(chunks.substr(4, 4)));
    const size_t size =
        std::min<size_t>(reader.Read<uint32_t>(), chunks.size() - kChunkHeaderBytes);
    const std::string_view id = chunks.substr(0, 4);
    const std::string_view data = chunks.substr(kChunkHeaderBytes, size);
    const bool nested =
        (id == "RIFF" || id == "LIST") && data.size() >= 4 && data.substr(0, 4) != "movi";
    if (nested) {
      kept += Chunk(id, std::string(data.substr(0, 4)) + Stripped(data.substr(4), index));
    } else if (id != "JUNK" && (index || id != "idx1")) {
      kept += Chunk(id, data);
    }
    chunks.remove_prefix(std::min(chunks.size(), kChunkHeaderBytes + size + size % 2));
  }
  return kept;
}

std::vector<std::string> MakeSeeds() {
  const std::string mpeg4 = Movie{"mpeg4 -bf 2 -g 4"}.Encode();
  return {
      Stripped(Movie{"cinepak"}.Encode(), true),
      Stripped(Movie{"msvideo1", true}.Encode(), true),
      Stripped(mpeg4, true),
      // The header still counts the frames.
      Stripped(mpeg4, false),
      Stripped(Movie{"mjpeg -q:v 31 -frames:v 4"}.Encode(), true),
      // Without the encoder's settings, which would take most of the file.
      Stripped(Movie{"libx264 -bf 2 -g 4 -bsf:v filter_units=remove_types=6", false, true}.Encode(),
               true),
      Stripped(Movie{"mpeg4 -g 3", true, true}.Encode(), true),
      RunLengthMovie("01-3x5", false),
  };
}

class MovieFuzzer : public Fuzzer {
 public:
  // Made before the run confines what may be written, since ffmpeg writes them.
  MovieFuzzer() : mSeeds(MakeSeeds()) {
    RegisterClass({.name = "Screen"});
    mWindow = CreateWindowEx(0, "Screen", "", WS_POPUP, {}, kWindowSize);
    host.HoldClock();
  }

 private:
  std::vector<std::string> Seeds() override { return mSeeds; }

  bool Read(std::string_view input) override {
    drives.Write(kFile, input);
    MciOpen open{"avivideo", kFile, mWindow};
    const MciError opened = mciSendCommand(open);
    Check(opened == MCIERR_NONE || opened == MCIERR_INVALID_FILE, "a file is opened or refused");
    if (opened != MCIERR_NONE) return false;
    mDevice = open.device;
    PrepareDevice();
    Use();
    Check(mciSendCommand(mDevice, MciClose{}) == MCIERR_NONE, "the device closes");
    TakeMessages();
    return true;
  }

  /// As the program sets a device up after opening it.
  void PrepareDevice() {
    Check(Send(MciSetTimeFormat{}) == MCIERR_NONE, "frames are the time format");
    Check(Send(MciSetSeekExactly{}) == MCIERR_NONE, "seeks can be exact");
    Check(Send(MciSetWindow{mWindow}) == MCIERR_NONE, "the window is taken");
    Check(Send(MciWindowState{SW_HIDE}) == MCIERR_NONE, "the window is hidden");
    Check(Send(MciSignal{mWindow, 1}) == MCIERR_NONE, "every frame can be signalled");
  }

  void Use() {
    MciWhereSource source;
    Check(Send(source) == MCIERR_NONE && !source.rect.IsEmpty(), "the frames have a size");
    const int32_t length = Status(MCI_STATUS_LENGTH);
    Check(length > 0, "the movie has a frame");
    const int64_t pixels = int64_t{source.rect.Width()} * source.rect.Height();
    const auto inOrder = static_cast<int32_t>(std::min<int64_t>(
        {length, kMostFramesInOrder, std::max<int64_t>(2, kPixelsInOrder / pixels)}));
    for (int32_t frame = 0; frame < inOrder; ++frame) Show(frame);
    for (const int32_t frame : {length - 1, inOrder / 2, 0, length / 2, length - 2, 1}) {
      if (frame >= 0 && frame < length) Show(frame);
    }

    // A part of each frame, stretched over the window, and a frame decoded ahead of its play.
    const Rect part = Rect::At({}, {source.rect.Width() / 2 + 1, source.rect.Height() / 2 + 1});
    Check(Send(MciPut{MciPut::kSource, part}) == MCIERR_NONE, "a part of the frame can be shown");
    Check(Send(MciPut{MciPut::kDestination, Rect::At({}, kWindowSize)}) == MCIERR_NONE,
          "the frame can be stretched");
    const MciError cued = Send(MciCue{length / 3});
    Check(cued == MCIERR_NONE || cued == MCIERR_INVALID_FILE, "a frame is cued or damaged");
    Play(length);
  }

  /// Seeks to a frame and draws it, which may fail only for a damaged file.
  void Show(int32_t frame) {
    Check(Send(MciSeek{frame}) == MCIERR_NONE, "every frame can be sought");
    const MciError drawn = Send(MciUpdate{});
    Check(drawn == MCIERR_NONE || drawn == MCIERR_INVALID_FILE, "a frame is drawn or damaged");
    Check(Status(MCI_STATUS_POSITION) == frame, "the position is the frame sought");
  }

  /// One play from the middle, stopped at once; then one from the start, in steps of the clock,
  /// which is over once the movie's length has passed.
  void Play(int32_t length) {
    ShowWindow(mWindow, SW_SHOWNORMAL);
    TakeMessages();
    mEnds.clear();
    Check(Send(MciPlay{mWindow, length / 2}) == MCIERR_NONE, "the movie plays from its middle");
    host.Advance(kStoppedPlay);
    TakeMessages();
    Check(Send(MciStop{}) == MCIERR_NONE, "the play stops");
    TakeMessages();
    Check(mEnds.size() == 1, "a stopped play ends once");
    mEnds.clear();
    Check(Send(MciPlay{mWindow, 0}) == MCIERR_NONE, "the movie plays from its start");
    // In frames per 1,000 seconds, rounded down, so the time that follows from it is never short.
    const int64_t rate = Status(MCI_DGV_STATUS_FRAME_RATE);
    const int64_t duration =
        rate > 0 ? std::min(kLongestWait, (int64_t{length} * 1'000'000 + rate - 1) / rate)
                 : kLongestWait;
    for (int step = 0; step < kPlaySteps; ++step) {
      host.Advance(TestHost::Duration(duration / kPlaySteps));
      TakeMessages();
    }
    host.Advance(TestHost::Duration(duration % kPlaySteps + 1));
    // What the device posts as it is polled on the way comes after the mark.
    TakeMessages();
    TakeMessages();
    Check(
        mEnds.size() == 1 && (mEnds[0] == MCI_NOTIFY_SUCCESSFUL || mEnds[0] == MCI_NOTIFY_FAILURE),
        "the play ends once, by reaching its end or by failing");
    ShowWindow(mWindow, SW_HIDE);
  }

  int32_t Status(MciStatusItem item) {
    MciStatus status{item};
    Check(Send(status) == MCIERR_NONE, "the device tells its status");
    return status.value;
  }

  template <typename Command>
  MciError Send(Command&& command) {
    return mciSendCommand(mDevice, command);
  }

  /// Keeps how each play ended, of what was posted so far. The queue is never read empty, since
  /// the host counts each such poll as time spent waiting, and a run has thousands of inputs.
  void TakeMessages() {
    PostMessage(mWindow, kAllRead);
    for (;;) {
      const auto message = PeekMessage(PM_REMOVE);
      if (!message || message->message == kAllRead) return;
      if (message->message == MM_MCINOTIFY) mEnds.push_back(static_cast<uint32_t>(message->wParam));
      DispatchMessage(*message);
    }
  }

  std::vector<std::string> mSeeds;
  WindowHandle mWindow;
  MciDevice mDevice;
  std::vector<uint32_t> mEnds;
};

uint32_t FieldAt(std::span<const uint8_t> file, size_t at) {
  ByteReader reader(file.subspan(at, 4));
  return reader.Read<uint32_t>();
}

void SetFieldAt(std::span<uint8_t> file, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

/// The places of the 32-bit fields in which an AVI file states something about itself: its counts,
/// rates, sizes, the sizes of its chunks, and every field of its index.
class Claims {
 public:
  explicit Claims(std::span<const uint8_t> file) : mFile(file) {
    if (file.size() >= kFormHeaderBytes) Walk(kFormHeaderBytes, file.size());
  }

  const std::vector<size_t>& Places() const { return mPlaces; }

 private:
  static constexpr size_t kFormHeaderBytes = 12;

  void Walk(size_t at, size_t end) {
    while (at + kChunkHeaderBytes <= end) {
      const std::string_view id = AsText(mFile.subspan(at, 4));
      const size_t size = FieldAt(mFile, at + 4);
      const size_t data = at + kChunkHeaderBytes;
      const size_t dataEnd = std::min<size_t>(end, data + size);
      mPlaces.push_back(at + 4);
      // The fields are those of the main and the stream header, and of a picture's or a sound's
      // format.
      if (id == "LIST" && data + 4 <= dataEnd) {
        Walk(data + 4, dataEnd);
      } else if (id == "avih") {
        Add(data, dataEnd, {0, 12, 16, 20, 24, 32, 36});
      } else if (id == "strh") {
        Add(data, dataEnd, {16, 20, 24, 28, 32, 36, 44});
      } else if (id == "strf") {
        Add(data, dataEnd, {4, 8, 12, 16});
      } else if (id == "idx1") {
        for (size_t entry = data; entry + kIndexEntryBytes <= dataEnd; entry += kIndexEntryBytes) {
          Add(entry, dataEnd, {0, 4, 8, 12});
        }
      }
      at = data + size + size % 2;
    }
  }

  void Add(size_t data, size_t end, std::initializer_list<size_t> offsets) {
    for (const size_t offset : offsets) {
      if (data + offset + 4 <= end) mPlaces.push_back(data + offset);
    }
  }

  static constexpr size_t kIndexEntryBytes = 16;

  std::span<const uint8_t> mFile;
  std::vector<size_t> mPlaces;
};

/// A claim made false: a limit, a neighbour of what it was, or what another claim says.
uint32_t FalseClaim(uint32_t claim, uint32_t other, std::minstd_rand& random) {
  constexpr uint32_t kKeyFrame = 0x10;
  constexpr std::array<uint32_t, 8> kLimits{0,          1,          2,          0x7FFFFFFF,
                                            0x80000000, 0xFFFFFFFF, 0x10000000, 0x4000};
  switch (random() % 5) {
    case 0:
      return kLimits.at(random() % kLimits.size());
    case 1:
      return claim + 1 + random() % 16;
    case 2:
      return claim - 1 - random() % 16;
    case 3:
      return claim ^ kKeyFrame;
    default:
      return other;
  }
}

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<MovieFuzzer>(); }

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Half of the changes go to what the file claims, which a mutation byte by byte seldom finds: the
// codec libraries that read those fields do not show the fuzzer their comparisons.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  std::minstd_rand random(seed);
  const std::span<uint8_t> file(data, size);
  const std::vector<size_t> places = Claims(file).Places();
  if (places.empty() || random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  for (int change = 0, changes = 1 + static_cast<int>(random() % 3); change < changes; ++change) {
    const size_t place = places[random() % places.size()];
    const uint32_t other = FieldAt(file, places[random() % places.size()]);
    SetFieldAt(file, place, FalseClaim(FieldAt(file, place), other, random));
  }
  return size;
}
