// The host on which the program runs for a user: windows, keyboard and mouse of the desktop.
#pragma once

#include <memory>

#include "platform/host/host.h"

namespace platform {

/// Null, after a line on standard error, when there is no display. For as long as the host lives,
/// SIGINT and SIGTERM ask the program's windows to close. Install it with a HostScope.
std::unique_ptr<Host> OpenDesktopHost();

}  // namespace platform
