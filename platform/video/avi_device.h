// One open movie: its place in time, its window and its play. mci.h says what each command does.
// For use inside the platform layer only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/video/mci.h"
#include "platform/video/picture_decoder.h"
#include "platform/video/sound_track.h"
#include "platform/windowing/polled_service.h"

namespace platform {

class AviDevice {
 public:
  AviDevice(std::unique_ptr<PictureDecoder> pictures, std::string_view path, WindowHandle window);
  ~AviDevice() { Finish(MCI_NOTIFY_ABORTED); }

  /// The id that goes with the device's messages.
  void SetId(MciDevice id) { mId = id; }

  MciError Run(const MciSetTimeFormat& command);
  MciError Run(const MciSetSeekExactly& command);
  MciError Run(const MciPlay& command);
  MciError Run(const MciStop& command);
  MciError Run(const MciSeek& command);
  MciError Run(const MciCue& command);
  MciError Run(const MciSetWindow& command);
  MciError Run(const MciWindowState& command);
  MciError Run(MciStatus& command);
  MciError Run(const MciUpdate& command);
  MciError Run(const MciSignal& command);
  MciError Run(MciWhereSource& command);
  MciError Run(const MciPut& command);

 private:
  struct Playback {
    int32_t from = 0;
    int32_t to = 0;
    uint32_t startTime = 0;  ///< By the host's clock.
    WindowHandle notify;
    WindowHandle fullScreen;  ///< The device's own, for the length of the play.
  };

  bool IsFrame(int32_t frame) const { return frame >= 0 && frame < mPictures->FrameCount(); }

  void Poll();
  void Signal(int32_t first, int32_t last) const;
  /// Ends the play, if there is one.
  void Finish(uint32_t outcome);
  /// Draws the frame at the position, on the window when `dc` is null. False when it is damaged.
  bool ShowFrame(DcHandle dc = {});

  MciDevice mId;
  std::unique_ptr<PictureDecoder> mPictures;
  SoundTrack mSound;
  WindowHandle mWindow;
  Rect mSource;
  Rect mDestination;
  int32_t mPosition = 0;
  std::optional<Playback> mPlayback;
  MciSignal mSignal;
  PolledService mService{[this] { Poll(); }};
};

}  // namespace platform
