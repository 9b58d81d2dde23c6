/*
 * Asks the user a question and returns only with an answer. The host may answer by itself;
 * otherwise a drawn box runs its own loop over the shared input queue, and if it has no window the
 * text goes to debug output. The loop takes events from the queue, updates the button state,
 * redraws when that has changed, and ends once an answer is set.
 */
#include "platform/windowing/message_box.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "platform/debug.h"
#include "platform/windowing/input.h"
#include "platform/windowing/message_box_view.h"
#include "platform/windowing/polled_service.h"
#include "platform/windowing/window_system.h"

namespace platform {
namespace {

using Kind = HostEvent::Kind;

constexpr std::string_view kBoxClass = "MessageBox";

/// Over the middle of the owner, or else of the screen, and on the screen in any case.
Point PlaceFor(Size size, WindowHandle owner) {
  const Rect screen = Rect::At({}, CurrentHost().Display().size);
  const Rect over = IsWindowVisible(owner) ? GetWindowRect(owner) : screen;
  const auto centre = [](int32_t from, int32_t to, int32_t length, int32_t limit) {
    // The outer maximum wins, so a box larger than the screen starts at 0 and keeps its top left
    // corner in view. An owner from 100 to 500 and a box 300 wide give (600 - 300) / 2 = 150.
    return std::max(0, std::min((from + to - length) / 2, limit - length));
  };
  return {centre(over.left, over.right, size.width, screen.right),
          centre(over.top, over.bottom, size.height, screen.bottom)};
}

/// A box's window for as long as it is up. It takes all mouse and key input that comes meanwhile;
/// whatever else is in the queue stays there for the program.
class DrawnBox {
 public:
  // The focus is read before the window exists, so that the destructor can give it back.
  explicit DrawnBox(const MessageBoxRequest& request)
      : mView(request), mEscapeAnswer(EscapeAnswer(request.style)), mFormerFocus(GetFocus()) {
    RegisterClass({.name = std::string(kBoxClass)});
    const Size size{mView.GetSize().width, mView.GetSize().height + GetSystemMetrics(SM_CYCAPTION)};
    // Topmost whatever its modality: the program's own topmost windows must not hide it.
    mWindow = CreateWindowEx(WS_EX_TOPMOST, kBoxClass, request.caption, WS_POPUP | WS_CAPTION,
                             PlaceFor(size, request.owner), size);
  }

  ~DrawnBox() {
    if (!DestroyWindow(mWindow)) return;
    CurrentHost().SetCursorVisible(System().cursorCount >= 0);
    SetFocus(mFormerFocus);
  }

  DrawnBox(const DrawnBox&) = delete;
  DrawnBox& operator=(const DrawnBox&) = delete;

  /// Nothing when there is no window to show the box in.
  std::optional<Answer> Ask() {
    if (!mWindow) return std::nullopt;
    TakeInHostEvents();
    // Input that came before the box opened has a serial up to this one and is passed over, so a
    // key typed too early cannot answer the box.
    mOpenedAt = System().input.live.serial;
    ReleaseCapture();
    CurrentHost().SetCursorVisible(true);
    mView.Draw(*FindWindow(mWindow), mButtons);
    ShowWindow(mWindow, SW_SHOWNORMAL);

    while (!mAnswer) {
      if (const auto event = TakeEvent()) {
        const MessageBoxView::ButtonState before = mButtons;
        Handle(*event);
        if (mButtons != before) mView.Draw(*FindWindow(mWindow), mButtons);
      } else if (IsEndRequested()) {
        // The end request stays in the queue, so the program still gets it after the box has gone.
        mAnswer = mEscapeAnswer;
      } else {
        PolledService::PollAll();
        CurrentHost().WaitForEvent(kLongestWaitMs);
        TakeInHostEvents();
      }
    }
    return mAnswer;
  }

 private:
  std::optional<HostEvent> TakeEvent() const {
    std::deque<QueuedInput>& waiting = System().input.waiting;
    const auto found = std::find_if(waiting.begin(), waiting.end(), [this](const auto& input) {
      const HostEvent& event = input.event;
      return input.state.serial > mOpenedAt &&
             (IsMouseEvent(event) || IsKeyEvent(event) || event.window == mWindow);
    });
    if (found == waiting.end()) return std::nullopt;
    const HostEvent event = found->event;
    waiting.erase(found);
    return event;
  }

  void Handle(const HostEvent& event) {
    if (IsMouseEvent(event)) HandleMouse(event);
    if (event.kind == Kind::kKeyDown) HandleKey(event.key);
    if (event.kind == Kind::kCloseRequest) mAnswer = mEscapeAnswer;
  }

  void HandleMouse(const HostEvent& event) {
    const bool inBox = event.window == mWindow;
    // Positions are relative to the event's own window, so one from another window says nothing
    // about the buttons.
    mButtons.hovered = inBox ? mView.ButtonAt(event.position) : std::nullopt;
    if (event.key != VK_LBUTTON) return;
    if (event.kind == Kind::kButtonDown) {
      if (!inBox) ShowWindow(mWindow, SW_SHOWNORMAL);
      mButtons.pressed = mButtons.hovered;
      mButtons.focused = mButtons.hovered.value_or(mButtons.focused);
    } else if (const auto pressed = std::exchange(mButtons.pressed, std::nullopt)) {
      // A click counts only when pressed and released over the same button. Press Cancel (1) and
      // release over OK (0): the press is cleared and the box stays open.
      if (pressed == mButtons.hovered) mAnswer = mView.AnswerOf(*pressed);
    }
  }

  void HandleKey(int32_t key) {
    if (key == VK_ESCAPE) {
      mAnswer = mEscapeAnswer;
    } else if (key == VK_RETURN || key == VK_SPACE) {
      mAnswer = mView.AnswerOf(mButtons.focused);
    } else if (key == VK_TAB || key == VK_LEFT || key == VK_RIGHT) {
      // One step forward serves both directions only because there are at most two buttons: from 1
      // it wraps to 0.
      mButtons.focused = (mButtons.focused + 1) % mView.ButtonCount();
    }
  }

  MessageBoxView mView;
  Answer mEscapeAnswer;
  WindowHandle mFormerFocus;
  WindowHandle mWindow;
  uint64_t mOpenedAt = 0;
  MessageBoxView::ButtonState mButtons;
  std::optional<Answer> mAnswer;
};

}  // namespace

Answer MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                  uint32_t style) {
  const MessageBoxRequest request{owner, std::string(text), std::string(caption), style};
  if (const auto answer = CurrentHost().AnswerMessageBox(request)) return *answer;
  // The temporary box is destroyed before the answer is tested, so its destructor has run by the
  // time the caller continues.
  if (const auto answer = DrawnBox(request).Ask()) return *answer;
  OutputDebugString(request.caption + ": " + request.text);
  return EscapeAnswer(style);
}

void MessageBeep() { CurrentHost().Beep(); }

}  // namespace platform
