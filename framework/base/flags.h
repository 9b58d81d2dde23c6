// The creation flags that scenes, media and the application share, and their names in text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t k_NoFlag = 0;
inline constexpr int32_t k_DontDispose = 0x1;
inline constexpr int32_t k_Preload = 0x2;
inline constexpr int32_t k_Autoplay = 0x4;
inline constexpr int32_t k_Autoshow = 0x8;
inline constexpr int32_t k_Menubar = 0x10;
inline constexpr int32_t k_Debug = 0x20;
inline constexpr int32_t k_Graphical = 0x40;
inline constexpr int32_t k_WantsIdle = 0x80;
inline constexpr int32_t k_WantsNotify = 0x100;
inline constexpr int32_t k_Opaque = 0x200;
inline constexpr int32_t k_OpaqueHit = 0x400;
inline constexpr int32_t k_Loop = 0x800;
inline constexpr int32_t k_FastMedia = 0x1000;
inline constexpr int32_t k_Preroll = 0x2000;
inline constexpr int32_t k_LoadAll = 0x4000;
inline constexpr int32_t k_Draggable = 0x8000;
inline constexpr int32_t k_FlipX = 0x10000;
inline constexpr int32_t k_FlipY = 0x20000;
inline constexpr int32_t k_PlayAllFrames = 0x40000;
inline constexpr int32_t k_DontUnload = 0x80000;
inline constexpr int32_t k_DontUninit = 0x100000;
inline constexpr int32_t k_Direct = 0x200000;
inline constexpr int32_t k_DontHide = 0x400000;

class ZRFlags {
 public:
  ZRFlags() = delete;

  /// The value of names joined by "|" or blanks. Unknown names add nothing; over 20 names give 0.
  static int32_t GetFlag(std::string_view names);
  /// The names of the flags in `value`, lowest first, joined by "|".
  static std::string GetFlagName(int32_t value);
};
