// The host on which tests run: a hand-driven clock, scripted input, a display of any size and
// depth, and a record of all that the program shows and says. It is installed while it lives.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/host.h"
#include "platform/windowing/input.h"
#include "tests/support/recorded_sound.h"

/// A top-level window as the user would see it.
struct ShownWindow {
  platform::HostWindowOptions options;  ///< Its `bounds` are kept up to date.
  bool visible = false;
  std::vector<uint32_t> pixels;  ///< Row after row. The top bytes mean nothing.

  /// 0xRRGGBB.
  uint32_t Pixel(int32_t x, int32_t y) const {
    return pixels.at(y * options.bounds.Width() + x) & 0xFFFFFF;
  }
};

class TestHost : public platform::Host {
 public:
  using Duration = std::chrono::milliseconds;

  /// What ScreenPixel answers where there is no window.
  static constexpr uint32_t kDesktopColor = 0x008080;

  TestHost();
  ~TestHost() override;

  /// 1024 x 768 at 16 bits until changed.
  void SetDisplay(platform::Size size, int32_t bitsPerPixel) { mDisplay = {size, bitsPerPixel}; }
  /// From now on no top-level window can be made.
  void RefuseWindows() { mRefusesWindows = true; }
  /// Nor can one of these classes.
  std::set<std::string> refusedClasses;

  // The clock moves only through these calls and when the program waits: 1 ms for a turn of a busy
  // wait, up to 4 ms for a poll of the empty queue. Ten minutes of waiting fail the test.
  void Advance(Duration time);
  void SetTime(uint32_t now) { mNow = now; }
  /// Polls of the empty queue take no time while the clock is held. Busy waits still do.
  /// Answers whether it was held before.
  bool HoldClock(bool held = true) { return std::exchange(mClockHeld, held); }
  /// Runs `action` when the clock has moved on by `delay`: the way to act while the program loops.
  void After(Duration delay, std::function<void()> action);

  // The user. Points are on the screen; events wait until the program asks for input.
  void MoveMouse(platform::Point to);
  void PressButton(int32_t button = platform::VK_LBUTTON);
  void ReleaseButton(int32_t button = platform::VK_LBUTTON);
  void Click(platform::Point at, int32_t button = platform::VK_LBUTTON);
  /// Shift, Ctrl and Alt are given as their left or right key.
  void PressKey(int32_t key, char character = 0);
  void ReleaseKey(int32_t key);
  void TypeKey(int32_t key, char character = 0);
  /// The frame's close button.
  void RequestClose(platform::WindowHandle window);
  /// Spoils the window's pixels, as another program's window passing over it would.
  void Uncover(platform::WindowHandle window);
  void Send(const platform::HostEvent& event) { mEvents.push_back(event); }

  /// Queues the answer to a coming box. With none queued, a box is answered as by Escape.
  void AnswerNextBox(platform::Answer answer) { mAnswers.push_back(answer); }
  /// Runs `action` whenever a box opens, before it is answered.
  void OnBox(std::function<void()> action) { mOnBox = std::move(action); }
  /// From now on boxes are real windows, answered by scripted input.
  void DrawBoxes() { mDrawsBoxes = true; }

  /// Samples go to `output` in place of `sound`, until that is null.
  void PlayOn(platform::SampleOutput* output) { mOutput = output; }

  /// From the back to the front, hidden ones included.
  const std::vector<ShownWindow*>& Windows() const { return mWindows; }
  /// Null when there is none.
  const ShownWindow* FindWindow(platform::WindowHandle handle) const;
  const ShownWindow* FindWindow(std::string_view title) const;
  uint32_t ScreenPixel(platform::Point at) const;
  bool IsCursorVisible() const { return mCursorVisible; }
  platform::Point MousePosition() const { return mMouse; }

  /// Runs `action` whenever new pixels have reached the screen.
  void OnPresent(std::function<void()> action) { mOnPresent = std::move(action); }
  /// Runs `action` after each debug line has been recorded.
  void OnDebugLine(std::function<void(std::string_view)> action) { mOnLine = std::move(action); }

  std::vector<std::string> debugLines;
  std::vector<platform::MessageBoxRequest> boxes;
  std::vector<platform::Rect> presented;  ///< Each in its window's coordinates.
  int32_t beeps = 0;
  RecordedSound sound;

  platform::DisplayMode Display() override { return mDisplay; }
  std::unique_ptr<platform::HostWindow> OpenWindow(
      const platform::HostWindowOptions& options) override;
  std::optional<platform::HostEvent> NextEvent() override;
  void WaitForEvent(uint32_t ms) override;
  void SetCursorVisible(bool visible) override { mCursorVisible = visible; }
  void MoveCursor(platform::Point onScreen) override { MoveMouse(onScreen); }
  uint32_t Now() override { return mNow; }
  void Sleep(uint32_t ms) override;
  platform::SampleOutput& Sound() override { return mOutput != nullptr ? *mOutput : sound; }
  std::optional<platform::Answer> AnswerMessageBox(
      const platform::MessageBoxRequest& request) override;
  void Beep() override { ++beeps; }
  void WriteDebugLine(std::string_view line) override;

 private:
  class Window;

  const ShownWindow* WindowAt(platform::Point at) const;
  void SendMouse(platform::HostEvent::Kind kind, int32_t button);
  void CountWait(Duration time);

  platform::DisplayMode mDisplay{{1024, 768}, 16};
  bool mRefusesWindows = false;
  std::vector<ShownWindow*> mWindows;

  uint32_t mNow = 100'000;
  Duration mElapsed{};
  Duration mWaited{};
  bool mClockHeld = false;
  std::multimap<Duration, std::function<void()>> mScript;

  std::deque<platform::HostEvent> mEvents;
  platform::Point mMouse;
  bool mCursorVisible = true;

  std::deque<platform::Answer> mAnswers;
  std::function<void()> mOnBox;
  bool mDrawsBoxes = false;
  std::function<void(std::string_view)> mOnLine;
  std::function<void()> mOnPresent;

  platform::SampleOutput* mOutput = nullptr;

  // Last, so that the layer lets go of its windows while the rest is still there.
  platform::HostScope mScope{*this};
};
