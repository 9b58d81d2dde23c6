// The executable: puts the platform layer on the desktop and starts the program on it.
#include <string>

#include "framework/runtime/execute_app.h"
#include "platform/files/drives.h"
#include "platform/host/desktop_host.h"
#include "platform/resources.h"
#include "platform/windowing/windows.h"

int main(int argc, char** argv) {
  platform::MountDrives(platform::DefaultDriveLayout());

  const auto desktop = platform::OpenDesktopHost();
  if (!desktop) return 1;
  const platform::HostScope scope(*desktop);

  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine.append(i > 1 ? " " : "").append(argv[i]);
  return WinMain(platform::kProgramInstance, {}, commandLine, platform::SW_SHOWNORMAL);
}
