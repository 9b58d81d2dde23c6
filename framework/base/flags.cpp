/*
 * Translates between flag bits and their names through one table, which both directions walk from
 * top to bottom.
 */
#include "framework/base/flags.h"

#include <array>

#include "framework/base/text.h"
#include "framework/base/tokenizer.h"

namespace {

struct FlagName {
  int32_t value;
  std::string_view name;
};

// The order here is the order of the names in GetFlagName's result. A flag without a row is
// ignored in text and left out of it.
constexpr auto sFlagNames = std::to_array<FlagName>({
    {k_NoFlag, "k_NoFlag"},
    {k_DontDispose, "k_DontDispose"},
    {k_Preload, "k_Preload"},
    {k_Autoplay, "k_Autoplay"},
    {k_Autoshow, "k_Autoshow"},
    {k_Menubar, "k_Menubar"},
    {k_Debug, "k_Debug"},
    {k_Graphical, "k_Graphical"},
    {k_WantsIdle, "k_WantsIdle"},
    {k_WantsNotify, "k_WantsNotify"},
    {k_Opaque, "k_Opaque"},
    {k_OpaqueHit, "k_OpaqueHit"},
    {k_Loop, "k_Loop"},
    {k_FastMedia, "k_FastMedia"},
    {k_Preroll, "k_Preroll"},
    {k_LoadAll, "k_LoadAll"},
    {k_Draggable, "k_Draggable"},
    {k_FlipX, "k_FlipX"},
    {k_FlipY, "k_FlipY"},
    {k_PlayAllFrames, "k_PlayAllFrames"},
    {k_DontUnload, "k_DontUnload"},
    {k_DontUninit, "k_DontUninit"},
    {k_Direct, "k_Direct"},
    {k_DontHide, "k_DontHide"},
});

constexpr size_t kMostNames = 20;
constexpr size_t kNamesSize = 512;

}  // namespace

int32_t ZRFlags::GetFlag(std::string_view names) {
  // Refused and not cut: the stump of one name could be another.
  if (names.size() >= kNamesSize) return 0;
  const auto tokens = Tokenize(names, kMostNames, " |");
  if (!tokens) return 0;

  int32_t value = 0;
  // Each match adds its bits, so repeating a name changes nothing: "k_Preload | k_Loop" gives 0x2
  // | 0x800 = 0x802.
  for (const std::string_view token : *tokens) {
    for (const FlagName& flag : sFlagNames) {
      if (StringCompare(flag.name, token)) value |= flag.value;
    }
  }
  return value;
}

std::string ZRFlags::GetFlagName(int32_t value) {
  std::string names;
  for (const FlagName& flag : sFlagNames) {
    // k_NoFlag has no bits and is skipped here, so 0 gives an empty string, while 0x802 gives
    // "k_Preload|k_Loop".
    if ((value & flag.value) == 0) continue;
    if (!names.empty()) names += '|';
    names += flag.name;
  }
  return names;
}
