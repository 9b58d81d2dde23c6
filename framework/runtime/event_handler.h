// Turns the stage window's messages into events for the application and the stage.
//
// Mouse movement is not taken from messages: every idle pass polls the cursor's position. Each
// event is a record of its own, so one raised from inside a script leaves the outer one intact.
#pragma once

#include <cstdint>

#include "framework/base/base.h"
#include "framework/base/geometry.h"
#include "framework/runtime/event.h"
#include "platform/windowing/messages.h"

class TApplication;

class TEventHandler : public TBase {
 public:
  explicit TEventHandler(TApplication* app);
  TEventHandler(const TEventHandler&) = delete;
  TEventHandler& operator=(const TEventHandler&) = delete;
  ~TEventHandler() override;

  /// What the last poll found, in window coordinates.
  virtual TPoint GetCursorPos() const { return mCursorLoc; }
  /// Moves the system cursor. The next poll notices, and raises a move event.
  virtual void SetCursorPos(TPoint onScreen);

  /// Polls the cursor, and raises kE_MouseMove when it has moved.
  virtual void Idle();

  virtual platform::LResult WindowProc(platform::WindowHandle window, uint32_t message,
                                       platform::WParam wParam, platform::LParam lParam);
  /// The stage window's procedure: WindowProc of the newest handler, while that lives.
  static platform::LResult WindowProcedure(platform::WindowHandle window, uint32_t message,
                                           platform::WParam wParam, platform::LParam lParam);

  /// Dispatches the messages that wait, unfiltered. A quit message among them is dropped.
  static void FlushOSEvents();

 private:
  bool HasStageWindow() const;
  bool HandleMessage(platform::WindowHandle window, uint32_t message, platform::WParam wParam);
  void NotifyApplication(TEventType type, int32_t info1 = 0, int32_t info2 = 0);
  void NotifyMouse(TEventType type);
  void NotifyStage(TEventType type);

  static inline TEventHandler* gMe = nullptr;

  TApplication* mApp;
  TPoint mCursorLoc;
};

/// The application's handler, while it has one.
inline TEventHandler* gEventHandler = nullptr;
