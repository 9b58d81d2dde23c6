#include "framework/runtime/event_handler.h"

#include <utility>

#include "framework/base/util.h"
#include "framework/runtime/application.h"
#include "framework/runtime/stage.h"
#include "framework/runtime/window.h"
#include "platform/windowing/input.h"

namespace {

TEvent MakeEvent(TEventType type, int32_t info1 = 0, int32_t info2 = 0) {
  return TEvent(type, info1, info2, TUtil::GetTime(), TUtil::GetKeyModifiers());
}

}  // namespace

TEventHandler::TEventHandler(TApplication* app) : mApp(app) { gMe = this; }

TEventHandler::~TEventHandler() {
  if (gMe == this) gMe = nullptr;
  if (gEventHandler == this) gEventHandler = nullptr;
}

void TEventHandler::SetCursorPos(TPoint onScreen) {
  platform::SetCursorPos({onScreen.x, onScreen.y});
}

void TEventHandler::Idle() {
  if (!HasStageWindow()) return;
  const auto [x, y] = platform::GetCursorPos();
  const TPoint position = mApp->GetStage()->GetWindow()->GlobalToLocal({x, y});
  if (std::exchange(mCursorLoc, position) != position) NotifyMouse(kE_MouseMove);
}

platform::LResult TEventHandler::WindowProcedure(platform::WindowHandle window, uint32_t message,
                                                 platform::WParam wParam, platform::LParam lParam) {
  // When the loop ended without a granted quit, the window outlives the handler.
  if (gMe == nullptr) return platform::DefWindowProc(window, message, wParam, lParam);
  return gMe->WindowProc(window, message, wParam, lParam);
}

platform::LResult TEventHandler::WindowProc(platform::WindowHandle window, uint32_t message,
                                            platform::WParam wParam, platform::LParam lParam) {
  if (HandleMessage(window, message, wParam)) return 0;
  return platform::DefWindowProc(window, message, wParam, lParam);
}

/// False leaves the message to the system.
bool TEventHandler::HandleMessage(platform::WindowHandle window, uint32_t message,
                                  platform::WParam wParam) {
  const auto key = static_cast<uint16_t>(wParam);
  switch (message) {
    case platform::WM_CREATE:
    case platform::WM_PAINT:
      NotifyStage(message == platform::WM_CREATE ? kE_Create : kE_Refresh);
      Idle();
      return true;
    case platform::WM_CLOSE:
      NotifyApplication(kE_QuitRequest);
      return true;
    case platform::WM_DESTROY:
      NotifyApplication(kE_Quit);
      platform::PostQuitMessage(0);
      return true;
    case platform::WM_ACTIVATEAPP:
      NotifyApplication(wParam != 0 ? kE_Activate : kE_Deactivate);
      return true;
    case platform::WM_KEYDOWN:
      NotifyApplication(kE_KeyDown, key);
      return true;
    case platform::WM_KEYUP:
      NotifyApplication(kE_KeyUp, key);
      return true;
    case platform::WM_CHAR:
      NotifyApplication(kE_KeyChar, key);
      return true;
    case platform::WM_SYSCOMMAND:
      // Neither the window's menu nor the screen saver may interrupt the program.
      if (wParam == platform::SC_KEYMENU) NotifyApplication(kE_KeyChar, platform::VK_F10);
      return wParam == platform::SC_KEYMENU || wParam == platform::SC_SCREENSAVE;
    case platform::WM_LBUTTONDOWN:
      Idle();
      platform::SetCapture(window);
      NotifyMouse(kE_MouseDown);
      return true;
    case platform::WM_LBUTTONUP:
      Idle();
      platform::ReleaseCapture();
      NotifyMouse(kE_MouseUp);
      return true;
    default:
      return false;
  }
}

void TEventHandler::FlushOSEvents() {
  while (platform::PeekMessage(platform::PM_NOREMOVE)) {
    if (const auto message = platform::GetMessage()) {
      platform::TranslateMessage(*message);
      platform::DispatchMessage(*message);
    }
  }
}

bool TEventHandler::HasStageWindow() const {
  return mApp->GetStage() != nullptr && mApp->GetStage()->HasWindow();
}

void TEventHandler::NotifyApplication(TEventType type, int32_t info1, int32_t info2) {
  mApp->Notify(MakeEvent(type, info1, info2));
}

void TEventHandler::NotifyMouse(TEventType type) {
  if (!HasStageWindow()) return;
  const TPoint offset = mApp->GetStage()->GetOffset();
  NotifyApplication(type, mCursorLoc.x - offset.x, mCursorLoc.y - offset.y);
}

void TEventHandler::NotifyStage(TEventType type) {
  if (mApp->GetStage() != nullptr) mApp->GetStage()->Notify(MakeEvent(type));
}
