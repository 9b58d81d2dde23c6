// The four actions that timers, sounds and movies have in common.
#pragma once

#include "framework/runtime/shared_name.h"

/// Answers "play", "stop", "pause" and "unpause" with the operation of that name. False for any
/// other action.
template <typename Medium>
bool DoPlaybackAction(Medium& medium, const TSharedName& action) {
  if (action.Is(kNamePlay)) {
    medium.Play();
  } else if (action.Is(kNameStop)) {
    medium.Stop();
  } else if (action.Is(kNamePause)) {
    medium.Pause();
  } else if (action.Is(kNameUnpause)) {
    medium.Unpause();
  } else {
    return false;
  }
  return true;
}
