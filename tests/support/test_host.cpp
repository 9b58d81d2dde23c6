/*
 * Simulates a screen, a user and a clock in a single flow of control. When the program waits or
 * sleeps, Advance moves the clock and runs the scripted actions that fall due; these may queue
 * events, which the program then fetches with NextEvent. Each open window keeps its pixels in a
 * ShownWindow, which mWindows lists from back to front for lookups and hit tests.
 */
#include "tests/support/test_host.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::HostEvent;
using platform::Point;
using platform::Rect;
using Kind = HostEvent::Kind;

namespace {

/// Stands where nothing has been presented, so that a missing repaint shows.
constexpr uint32_t kSpoiltColor = 0xFE01FD;
constexpr auto kLongestWait = 10min;

}  // namespace

// Registers the address of its own mShown with the host and takes it out again on destruction, so
// the host must outlive its windows.
class TestHost::Window : public platform::HostWindow {
 public:
  Window(TestHost& host, const platform::HostWindowOptions& options) : mHost(host) {
    mShown.options = options;
    Spoil();
    ToFront();
  }
  ~Window() override { std::erase(mHost.mWindows, &mShown); }

  void SetBounds(const Rect& bounds) override {
    const Rect old = std::exchange(mShown.options.bounds, bounds);
    // A mere move keeps the pixels. A new size needs a new buffer, because the row width is part
    // of each pixel's index.
    if (old.Width() != bounds.Width() || old.Height() != bounds.Height()) Spoil();
  }

  void SetVisible(bool visible) override {
    mShown.visible = visible;
    // What was shown before is lost, so the program has to present again after showing the window.
    if (!visible) Spoil();
  }

  void Activate() override { ToFront(); }

  void Present(Point at, const platform::PixelView& view) override {
    const Rect area = Rect::At(at, view.size);
    const Rect& bounds = mShown.options.bounds;
    // The area must lie wholly inside the window. Otherwise the test fails and the function
    // returns here, with nothing copied or recorded.
    ASSERT_EQ(area.Intersection({0, 0, bounds.Width(), bounds.Height()}), area);
    for (int32_t y = 0; y < view.size.height; ++y) {
      // In a window 100 wide, row 2 of a view presented at (10, 5) starts at index (5 + 2) * 100 +
      // 10 = 710.
      std::copy_n(view.Row(y), view.size.width, &mShown.pixels[(at.y + y) * bounds.Width() + at.x]);
    }
    mHost.presented.push_back(area);
    if (mHost.mOnPresent) mHost.mOnPresent();
  }

 private:
  void Spoil() {
    mShown.pixels.assign(mShown.options.bounds.Width() * mShown.options.bounds.Height(),
                         kSpoiltColor);
  }

  void ToFront() {
    std::erase(mHost.mWindows, &mShown);
    mHost.mWindows.push_back(&mShown);
    // Topmost windows stay at the end, which is the front. With T topmost, activating A in [A, B,
    // T] gives [B, T, A] and then [B, A, T].
    std::ranges::stable_partition(mHost.mWindows,
                                  [](const ShownWindow* each) { return !each->options.topmost; });
  }

  TestHost& mHost;
  ShownWindow mShown;
};

TestHost::TestHost() = default;
TestHost::~TestHost() = default;

// Stops at each due action on the way: with actions due in 3 and 7 ms, Advance(10ms) runs them at
// 3 and 7 and ends at 10.
void TestHost::Advance(Duration time) {
  const Duration end = mElapsed + time;
  const auto moveTo = [this](Duration moment) {
    // An action may have advanced the clock further itself.
    if (moment <= mElapsed) return;
    mNow += static_cast<uint32_t>((moment - mElapsed).count());
    mElapsed = moment;
  };
  // The script is looked at afresh each time, so an action added by another still runs in this
  // call if it is due by `end`.
  while (!mScript.empty() && mScript.begin()->first <= end) {
    // Taken out before it runs, so that an action which itself advances the clock does not start
    // again.
    const auto step = mScript.extract(mScript.begin());
    moveTo(step.key());
    step.mapped()();
  }
  moveTo(end);
}

void TestHost::After(Duration delay, std::function<void()> action) {
  // Due times count from mElapsed, not mNow, so SetTime does not shift them. Actions due at the
  // same moment run in the order they were added.
  mScript.emplace(mElapsed + delay, std::move(action));
}

void TestHost::WaitForEvent(uint32_t ms) {
  if (!mEvents.empty()) return;
  Duration time(ms);
  // Waits no longer than until the next action: with one due in 2 ms, a wait of 4 takes 2. An
  // overdue one makes it 0.
  if (!mScript.empty()) time = std::clamp(mScript.begin()->first - mElapsed, 0ms, time);
  // Counted even while the clock is held, so that a program polling in vain still reaches the
  // limit.
  CountWait(time);
  Advance(mClockHeld ? 0ms : time);
}

void TestHost::Sleep(uint32_t ms) {
  CountWait(Duration(ms));
  Advance(Duration(ms));
}

void TestHost::CountWait(Duration time) {
  mWaited += time;
  if (mWaited <= kLongestWait) return;
  // Starts the count again, so a program that catches the exception can go on waiting before the
  // next failure.
  mWaited = {};
  // Reported as well as thrown, because the program may catch it.
  ADD_FAILURE() << "The program waits for something that never comes.";
  throw std::runtime_error("endless wait");
}

void TestHost::MoveMouse(Point to) {
  mMouse = to;
  SendMouse(Kind::kMouseMove, 0);
}

void TestHost::PressButton(int32_t button) { SendMouse(Kind::kButtonDown, button); }

void TestHost::ReleaseButton(int32_t button) { SendMouse(Kind::kButtonUp, button); }

void TestHost::Click(Point at, int32_t button) {
  MoveMouse(at);
  PressButton(button);
  ReleaseButton(button);
}

void TestHost::SendMouse(Kind kind, int32_t button) {
  HostEvent event{.kind = kind, .position = mMouse, .key = button};
  // The window is chosen when the event is queued, not when it is fetched. Outside all visible
  // windows the position stays in screen coordinates.
  if (const ShownWindow* window = WindowAt(mMouse)) {
    event.window = window->options.handle;
    event.position = {mMouse.x - window->options.bounds.left,
                      mMouse.y - window->options.bounds.top};
  }
  Send(event);
}

void TestHost::PressKey(int32_t key, char character) {
  // The cast keeps characters above 127 from turning negative where char is signed.
  Send({.kind = Kind::kKeyDown, .key = key, .character = static_cast<uint8_t>(character)});
}

void TestHost::ReleaseKey(int32_t key) { Send({.kind = Kind::kKeyUp, .key = key}); }

void TestHost::TypeKey(int32_t key, char character) {
  PressKey(key, character);
  ReleaseKey(key);
}

void TestHost::RequestClose(platform::WindowHandle window) { Send({Kind::kCloseRequest, window}); }

// The marker colour stays in place until the program answers the event by presenting again.
void TestHost::Uncover(platform::WindowHandle window) {
  for (ShownWindow* each : mWindows) {
    if (each->options.handle == window) std::ranges::fill(each->pixels, kSpoiltColor);
  }
  Send({Kind::kUncovered, window});
}

std::optional<HostEvent> TestHost::NextEvent() {
  if (mEvents.empty()) return std::nullopt;
  const HostEvent event = mEvents.front();
  mEvents.pop_front();
  return event;
}

std::unique_ptr<platform::HostWindow> TestHost::OpenWindow(
    const platform::HostWindowOptions& options) {
  if (mRefusesWindows || refusedClasses.contains(options.className)) return nullptr;
  return std::make_unique<Window>(*this, options);
}

const ShownWindow* TestHost::FindWindow(platform::WindowHandle handle) const {
  for (const ShownWindow* window : mWindows) {
    if (window->options.handle == handle) return window;
  }
  return nullptr;
}

// When titles are equal, the window furthest back is found.
const ShownWindow* TestHost::FindWindow(std::string_view title) const {
  for (const ShownWindow* window : mWindows) {
    if (window->options.title == title) return window;
  }
  return nullptr;
}

const ShownWindow* TestHost::WindowAt(Point at) const {
  const ShownWindow* front = nullptr;
  for (const ShownWindow* window : mWindows) {
    // Later windows lie further forward, so the last match wins.
    if (window->visible && window->options.bounds.Contains(at)) front = window;
  }
  return front;
}

uint32_t TestHost::ScreenPixel(Point at) const {
  const ShownWindow* window = WindowAt(at);
  if (window == nullptr) return kDesktopColor;
  return window->Pixel(at.x - window->options.bounds.left, at.y - window->options.bounds.top);
}

std::optional<platform::Answer> TestHost::AnswerMessageBox(
    const platform::MessageBoxRequest& request) {
  boxes.push_back(request);
  // Runs before the answer is chosen, so the action can still queue one for this very box.
  if (mOnBox) mOnBox();
  if (mDrawsBoxes) return std::nullopt;
  if (mAnswers.empty()) return platform::EscapeAnswer(request.style);
  const platform::Answer answer = mAnswers.front();
  mAnswers.pop_front();
  return answer;
}

void TestHost::WriteDebugLine(std::string_view line) {
  debugLines.emplace_back(line);
  if (mOnLine) mOnLine(line);
}
