// Questions about the machine that the installer runs on.
#pragma once

#include <string_view>

#include "platform/handle.h"

/// True when the file opens for reading. An empty drive does not prompt the user.
bool CheckRemoveableMedia(std::string_view path);

/// True when the system names the usual driver for AVI movies.
bool VFWCheck();

/// True when the window's display has a palette of exactly 256 entries.
bool CheckFor256Colors(platform::WindowHandle window);
bool CheckFor256ColorsOrBetter();

/// Always true: without a sound device the program plays into silence.
inline bool CheckForSound(platform::WindowHandle /*window*/) { return true; }
