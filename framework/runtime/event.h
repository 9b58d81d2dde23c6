// What scenes and media hear of the user and the window system, in place of window messages.
#pragma once

#include <array>
#include <cstdint>

#include "framework/base/base.h"
#include "framework/base/geometry.h"

/// The multiples of 100 name families, and are never raised themselves.
enum TEventType : int16_t {
  kE_Generic = 0,

  kE_Mouse = 100,
  kE_MouseDown,
  kE_MouseUp,
  kE_MouseMove,

  kE_Key = 200,
  kE_KeyDown,
  kE_KeyUp,
  kE_KeyChar,

  kE_App = 300,
  kE_Activate,
  kE_Deactivate,
  kE_QuitRequest,
  kE_Quit,

  kE_Window = 400,
  kE_Create,
  kE_Refresh,
  kE_Destroy,

  kE_Medium = 1000,
  kE_Loaded,
  kE_Unloaded,

  kE_XferReady = 2000,
  kE_Closedsreq,
};

/// An event's payload: three words, which the event's type says how to read.
struct TEventInfo {
  struct Corners {
    int16_t x1 = 0;
    int16_t y1 = 0;
    int16_t x2 = 0;
    int16_t y2 = 0;

    bool operator==(const Corners&) const = default;
  };

  std::array<int32_t, 3> misc{};

  TPoint mousePoint() const { return {misc[0], misc[1]}; }
  int32_t key() const { return misc[0]; }
  Corners rect() const;
  int32_t modifiers() const { return misc[2]; }
};

/// An event lasts for one Notify call. Its states are its modifiers (util.h), so that
/// `GetState(kModShift)` tests one.
class TEvent : public TBase {
 public:
  TEvent() = default;
  explicit TEvent(TEventType type, int32_t info1 = 0, int32_t info2 = 0, uint32_t time = 0,
                  int32_t modifiers = 0);
  /// The payload and time of `cause` under another type, with no states.
  TEvent(TEventType type, const TEvent& cause);

  /// The two words are x and y for a mouse event, the key and 0 for a key event.
  void Init(TEventType type, int32_t info1, int32_t info2, uint32_t time, int32_t modifiers);
  void Init(TEventType type, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint32_t time,
            int32_t modifiers);

  TEventType GetType() const { return mType; }
  const TEventInfo& GetInfo() const { return mInfo; }
  /// The millisecond clock when the event was made.
  uint32_t GetTime() const { return mTime; }

  /// Where a mouse event happened, in stage coordinates.
  TPoint GetPoint() const { return mInfo.mousePoint(); }
  /// The virtual-key code of a key event; the character for kE_KeyChar.
  int32_t GetKey() const { return mInfo.key(); }

 private:
  TEventType mType = kE_Generic;
  TEventInfo mInfo;
  uint32_t mTime = 0;
};
