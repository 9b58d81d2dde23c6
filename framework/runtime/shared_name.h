// The names of scripts and actions. Each text is kept once in a program-wide set, so that a name is
// a small value that is cheap to pass, store and compare.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

/// A text or a number. Texts match exactly, case included; a number matches no text.
class TSharedName {
 public:
  TSharedName() : TSharedName(0) {}
  explicit TSharedName(int32_t number);
  explicit TSharedName(std::string_view text);
  /// A null text fails an assertion.
  TSharedName(const char* text);
  TSharedName(const TSharedName& other);
  TSharedName& operator=(const TSharedName& other) = default;
  ~TSharedName();

  bool IsStringValue() const { return mActualBuffer != nullptr; }
  int32_t GetNumberValue() const { return mNumberValue; }
  /// Empty for a number. The text stays valid for as long as any name at all exists.
  const char* GetText() const { return IsStringValue() ? mActualBuffer->c_str() : ""; }

  bool Is(const char* text) const { return IsStringValue() && *mActualBuffer == text; }
  bool Is(const TSharedName& other) const {
    return mActualBuffer == other.mActualBuffer && mNumberValue == other.mNumberValue;
  }

 private:
  using SharedBuffer = std::string;
  using SharedBuffers = std::set<SharedBuffer, std::less<>>;

  // The set comes with the first text and goes with the last name, so names may be static objects.
  static constinit inline SharedBuffers* sSharedBuffers = nullptr;
  static constinit inline int32_t sNumSharedNames = 0;

  const SharedBuffer* mActualBuffer = nullptr;
  int32_t mNumberValue = 0;
};

inline const TSharedName kNameDoScript{"do script"};
inline const TSharedName kNameCallback{"callback"};
inline const TSharedName kNameQuit{"quit"};
inline const TSharedName kNameInit{"init"};
inline const TSharedName kNameUninit{"uninit"};
inline const TSharedName kNameShow{"show"};
inline const TSharedName kNameHide{"hide"};
inline const TSharedName kNameMove{"move"};
inline const TSharedName kNameUser{"user"};
inline const TSharedName kNamePlay{"play"};
inline const TSharedName kNameDone{"done"};
inline const TSharedName kNameStop{"stop"};
inline const TSharedName kNameKill{"kill"};
inline const TSharedName kNamePause{"pause"};
inline const TSharedName kNameUnpause{"unpause"};
inline const TSharedName kNameEvent{"event"};
inline const TSharedName kNameLoad{"load"};
inline const TSharedName kNameUnload{"unload"};
inline const TSharedName kNameIdle{"idle"};
inline const TSharedName kNameLoop{"loop"};
inline const TSharedName kNameMouseDown{"mouse down"};
inline const TSharedName kNameMouseUp{"mouse up"};
inline const TSharedName kNameMouseEnter{"mouse enter"};
inline const TSharedName kNameMouseLeave{"mouse leave"};
inline const TSharedName kNameHideCursor{"hide cursor"};
inline const TSharedName kNameShowCursor{"show cursor"};
inline const TSharedName kNameSetCursor{"set cursor"};
inline const TSharedName kNameSetDefaultCursor{"set default cursor"};
inline const TSharedName kNameRefresh{"refresh"};
inline const TSharedName kNameRefreshAll{"refresh all"};
inline const TSharedName kNameFadeOut{"fade out"};
inline const TSharedName kNameFadeIn{"fade in"};
