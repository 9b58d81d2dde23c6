/*
 * Steers one run of the program through its screen and its input. Start launches it on this run's
 * own display and drives, the Await overloads end in one polling wait on pixels or windows, and
 * the mouse methods shift stage coordinates by `origin`. Start has to come before the waits, which
 * ask `program` for its status while their condition does not hold.
 */
#include "tests/e2e/installer_run.h"

#include <stdexcept>

// `drives` is declared before `desktop`, so it can already answer paths here.
InstallerRun::InstallerRun() : desktop(drives.HostPath(R"(C:\)")) {
  SetUpDiscAndProduct(drives);
  CopyExecutable(drives);
  MoveMouse({20, 460});
}

void InstallerRun::Start() {
  // A second Start destroys the former Process, and so waits for its end, before it launches the
  // next.
  program.emplace(Process::Setup{.command = {drives.HostPath("addon")},
                                 .environment = {{"DISPLAY", desktop.Name()},
                                                 {"SDL_VIDEODRIVER", "x11"},
                                                 {"SDL_AUDIODRIVER", "dummy"},
                                                 {"FACETRY_DRIVE_C", drives.HostPath(R"(C:\)")}},
                                 .folder = drives.HostPath(R"(D:\)")});
}

void InstallerRun::StartAtMainScreen() {
  Start();
  AwaitStage();
  Type("Escape");
  Await(art::Heading());
}

std::string InstallerRun::AwaitWindow(const std::string& title) {
  std::string window;
  Await("the window " + title, [&] { return !(window = desktop.FindWindow(title)).empty(); });
  // There is no window manager to do this.
  desktop.Do({"windowfocus", "--sync", window});
  return window;
}

void InstallerRun::AwaitStage() {
  Await(art::Black());
  AwaitWindow(kTitle);
}

void InstallerRun::Await(const Art& art) {
  Await(art.file, [&] { return Shows(art); });
}

void InstallerRun::Await(const MovieSpot& spot) {
  Await("a movie", [&] { return Shows(spot); });
}

void InstallerRun::Await(const std::string& what, const std::function<bool()>& condition) {
  bool met = false;
  // The condition goes first, so a program that shows what is expected and then ends still passes.
  // `met` tells that from an early end or a timeout.
  WaitUntil([&] { return (met = condition()) || program->Status(); });
  if (met) return;
  throw std::runtime_error((program->Status() ? "the installer ended before " : "never saw ") +
                           what);
}

void InstallerRun::MoveMouse(platform::Point to) {
  mMouse = to;
  desktop.Do({"mousemove", std::to_string(origin.x + to.x), std::to_string(origin.y + to.y)});
}

void InstallerRun::Click(const Art& over) {
  MoveMouse(over.Centre());
  Await(over);
  desktop.Do({"click", "1"});
}

void InstallerRun::ClickAt(platform::Point at) {
  MoveMouse(at);
  desktop.Do({"click", "1"});
}

StagePixels InstallerRun::Pixels() const {
  return [this](platform::Point at) { return desktop.Pixel({origin.x + at.x, origin.y + at.y}); };
}
