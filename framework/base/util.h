// The clock, the keyboard's and mouse's modifier bits, the system cursor and random numbers.
#pragma once

#include <cstdint>

// The keys and buttons that go with every event. A right-hand key sets the plain bit as well.
inline constexpr int32_t kModCtrl = 0x00100000;
inline constexpr int32_t kModRightCtrl = 0x00200000;
inline constexpr int32_t kModAlt = 0x00400000;
inline constexpr int32_t kModRightAlt = 0x00800000;
inline constexpr int32_t kModShift = 0x01000000;
inline constexpr int32_t kModRightShift = 0x02000000;
inline constexpr int32_t kModLeftButton = 0x04000000;
inline constexpr int32_t kModMiddleButton = 0x08000000;
inline constexpr int32_t kModRightButton = 0x10000000;

/// A virtual-key code.
using ZRKey = int32_t;

class TUtil {
 public:
  TUtil() = delete;

  /// Milliseconds. The clock wraps, so compare differences, never two readings.
  static uint32_t GetTime();
  /// No message is handled meanwhile.
  static void Sleep(uint32_t ms);

  /// The keys and buttons that are down now or were pressed since the last query.
  static int32_t GetKeyModifiers();
  /// Negative while the key is down.
  static int32_t GetKeyState(ZRKey key);

  /// Hide and show the system cursor, however often it was hidden or shown before.
  static void HideCursor();
  static void ShowCursor();

  /// A number from 0 to n - 1.
  static int32_t Random(uint32_t n);
};
