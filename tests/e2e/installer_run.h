// The real executable on a desktop, a disc and a Facetry installation that are all its own, so that
// any number of runs go side by side. Nothing waits for a fixed time, only for what it expects to
// see, and a wait that is given up throws.
#pragma once

#include <optional>
#include <string>

#include "tests/e2e/desktop.h"
#include "tests/support/disc.h"

class InstallerRun {
 public:
  static constexpr const char* kTitle = "Facetry Add-On Pack";

  InstallerRun();

  /// In the disc's folder.
  void Start();
  /// Start, Escape, and the wait for the main screen.
  void StartAtMainScreen();

  /// Waits for the window with this title, gives it the keyboard and answers its id.
  std::string AwaitWindow(const std::string& title);
  /// Waits until the opening sequence has begun, and takes keys.
  void AwaitStage();
  void Await(const Art& art);
  void Await(const MovieSpot& spot);
  /// Waits for any other condition, as long as the installer runs.
  void Await(const std::string& what, const std::function<bool()>& condition);

  bool Shows(const Art& art) const { return art.IsShown(Pixels(), mMouse); }
  bool Shows(const MovieSpot& spot) const { return spot.IsShown(Pixels()); }

  /// In stage coordinates.
  void MoveMouse(platform::Point to);
  /// Waits for the button to light up before it clicks. `over` is that picture.
  void Click(const Art& over);
  /// Whatever is there.
  void ClickAt(platform::Point at);
  /// By xdotool's name, such as "ctrl+q".
  void Type(const std::string& key) const { desktop.Do({"key", key}); }

  TempDrives drives;
  Desktop desktop;
  std::optional<Process> program;
  /// Where the stage is expected on the screen. Its window opens in the corner.
  platform::Point origin;

 private:
  StagePixels Pixels() const;

  platform::Point mMouse;
};
