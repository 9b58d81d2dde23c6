/*
 * Picks the next message and delivers it to a window procedure. A peek lets services run and takes
 * in host events before it looks for a message; events that make no message are acted on instead,
 * which may post one. Dispatching records which input state belongs to the message while its
 * handler runs. The queue, the quit message and the input state live in the shared window system,
 * and posting runs no procedure.
 */
#include "platform/windowing/messages.h"

#include <algorithm>
#include <utility>

#include "platform/scoped_value.h"
#include "platform/windowing/input.h"
#include "platform/windowing/input_messages.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/polled_service.h"
#include "platform/windowing/window_system.h"

namespace platform {
namespace {

using Kind = HostEvent::Kind;

void PostToTopLevelWindows(uint32_t message, WParam wParam = 0) {
  for (const Window* window : System().topLevel) PostMessage(window->handle, message, wParam);
}

void SetActive(bool active) {
  if (std::exchange(System().active, active) == active) return;
  PostToTopLevelWindows(WM_ACTIVATEAPP, active ? 1 : 0);
}

/// Acts on an event that is no message by itself.
void ActOn(const HostEvent& event) {
  switch (event.kind) {
    case Kind::kActivated:
      if (Window* window = FindWindow(event.window)) NoteActivation(*window);
      SetActive(true);
      break;
    case Kind::kDeactivated:
      SetActive(false);
      break;
    case Kind::kCloseRequest:
      PostMessage(event.window, WM_CLOSE);
      break;
    case Kind::kEndRequest:
      PostToTopLevelWindows(WM_CLOSE);
      // With no top-level window to receive WM_CLOSE, the request would have no effect, so it
      // becomes a quit directly.
      if (System().topLevel.empty()) PostQuitMessage(0);
      break;
    default:
      break;
  }
}

std::optional<Message> NextPosted(PeekMode mode) {
  WindowSystem& system = System();
  std::optional<Message> message = system.quit;
  if (system.posted.empty()) {
    if (mode == PM_REMOVE) system.quit.reset();
  } else {
    message = system.posted.front();
    if (mode == PM_REMOVE) system.posted.pop_front();
  }
  return message;
}

std::optional<Message> NextPaint(const std::vector<Window*>& windows) {
  for (const Window* window : windows) {
    if (!window->shown) continue;
    if (!window->invalid.IsEmpty()) return Message{window->handle, WM_PAINT};
    if (const auto message = NextPaint(window->children)) return message;
  }
  return std::nullopt;
}

std::optional<Message> NextMessage(PeekMode mode) {
  InputQueue& input = System().input;
  for (;;) {
    // Looked at again on each round, since ActOn may have posted something that goes ahead of the
    // remaining input.
    if (const auto posted = NextPosted(mode)) return posted;
    if (input.waiting.empty()) return NextPaint(System().topLevel);

    const QueuedInput next = input.waiting.front();
    const auto message = MakeInputMessage(next);
    // A peek leaves the event queued, but an event that makes no message is removed and acted on
    // even then.
    if (message && mode == PM_NOREMOVE) return message;
    input.waiting.pop_front();
    if (message) {
      input.lastTaken = next.state;
      return message;
    }
    ActOn(next.event);
  }
}

// The last system key pressed is remembered, and a release sets it to 0. Alt down, Alt up matches
// and asks for the menu; Alt down, F down, F up, Alt up finds 0 and does not.
void DefSystemKey(WindowHandle window, uint32_t message, WParam key) {
  // F10 and Alt call for the menu only when no other key came between press and release.
  const WParam pressed = std::exchange(System().lastSystemKey, message == WM_SYSKEYDOWN ? key : 0);
  if (message == WM_SYSKEYDOWN) {
    if (key == VK_F4) SendMessage(window, WM_SYSCOMMAND, SC_CLOSE);
  } else if (key == pressed && (key == VK_F10 || key == VK_MENU)) {
    SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU);
  }
}

}  // namespace

std::optional<Message> PeekMessage(PeekMode mode) {
  PolledService::PollAll();
  TakeInHostEvents();
  if (const auto message = NextMessage(mode)) return message;
  CurrentHost().WaitForEvent(kLongestWaitMs);
  TakeInHostEvents();
  return NextMessage(mode);
}

std::optional<Message> GetMessage() {
  // A message that a peek has just seen must not be overtaken by what a service posts meanwhile.
  for (auto message = NextMessage(PM_REMOVE);; message = PeekMessage(PM_REMOVE)) {
    if (message) return message->message == WM_QUIT ? std::nullopt : message;
  }
}

void TranslateMessage(const Message& message) {
  if (message.message != WM_KEYDOWN || message.character == 0) return;
  Message typed = message;
  typed.message = WM_CHAR;
  typed.wParam = message.character;
  // Posted messages precede input, so the character arrives before the next key. The copy keeps
  // its serial and so can still count as input when dispatched.
  System().posted.push_back(typed);
}

LResult DispatchMessage(const Message& message) {
  InputQueue& input = System().input;
  // An input message dispatched after a later one was taken no longer matches, because only the
  // latest state is kept.
  const bool isInput = message.inputSerial != 0 && message.inputSerial == input.lastTaken.serial;
  const ScopedValue handled(input.beingHandled,
                            isInput ? std::optional(input.lastTaken) : std::nullopt);
  return SendMessage(message.window, message.message, message.wParam, message.lParam);
}

LResult SendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  Window* found = FindWindow(window);
  return found != nullptr ? found->procedure(window, message, wParam, lParam) : 0;
}

bool PostMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  if (!IsWindow(window)) return false;
  System().posted.push_back({window, message, wParam, lParam});
  return true;
}

void WithdrawMessage(WindowHandle window, uint32_t message, WParam wParam) {
  std::erase_if(System().posted, [&](const Message& posted) {
    return posted.window == window && posted.message == message && posted.wParam == wParam;
  });
}

void PostQuitMessage(int32_t exitCode) {
  // Kept apart from the posted messages, so a second call replaces the exit code instead of adding
  // a message.
  System().quit = Message{{}, WM_QUIT, static_cast<WParam>(exitCode)};
}

LResult DefWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam /*lParam*/) {
  switch (message) {
    case WM_PAINT:
      // The pair validates the window even though the program draws nothing; without it WM_PAINT
      // would keep coming.
      EndPaint(window, BeginPaint(window));
      break;
    case WM_CLOSE:
      DestroyWindow(window);
      break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      if (Window* found = FindWindow(window)) {
        // A child with the focus passes system keys on, so that closing and the menu concern its
        // top-level window.
        DefSystemKey(TopLevelOf(*found).handle, message, wParam);
      }
      break;
    case WM_SYSCOMMAND:
      if (wParam == SC_CLOSE) SendMessage(window, WM_CLOSE);
      break;
    default:
      break;
  }
  return 0;
}

bool IsEndRequested() {
  // Fresh events are taken in first, so a caller that does nothing but ask here still notices the
  // request.
  TakeInHostEvents();
  return std::ranges::any_of(System().input.waiting, [](const QueuedInput& input) {
    return input.event.kind == Kind::kEndRequest;
  });
}

}  // namespace platform
