// The fixture for tests of the whole installer on the tests' host. Drive D: holds a private copy of
// the disc, which a test may change or damage before it starts, and drive C: holds Facetry.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "app/addon_pack.h"
#include "app/scenes/main_scene.h"
#include "tests/support/disc.h"
#include "tests/support/display_fixture.h"

/// The installer with the steps of Go laid open.
class SteppedAddonPack : public AddonPack {
 public:
  SteppedAddonPack() : AddonPack("Facetry Add-On Pack") {}

  /// All that comes before the loop. False when the start is refused.
  bool Start();
  using AddonPack::Cleanup;
  using AddonPack::RunPass;
};

/// Points are in stage coordinates. The clock moves by a few milliseconds with each pass.
class InstallerTest : public DisplayTest {
 protected:
  InstallerTest();
  ~InstallerTest() override;

  /// Starts the installer afresh, at its opening sequence. False when it refuses to.
  bool Start();
  /// Starts afresh, presses Escape and waits for the main screen.
  void StartAtMainScreen();
  /// Cleans up and deletes the installer, if there is one, and fails the test when it has left
  /// anything on the guarded heap.
  void ShutDown();

  /// False once the installer has quit.
  bool RunFor(std::chrono::milliseconds time);
  bool HasQuit() const { return mQuit; }

  // Each of these runs on until what it changes is in the window.
  void MoveMouse(platform::Point to);
  void Click(platform::Point at);
  void Click(const Art& button) { Click(button.Centre()); }
  void TypeKey(int32_t key);
  void TypeCtrlKey(int32_t key);

  /// 0xRRGGBB.
  uint32_t Pixel(platform::Point at) const;
  bool Shows(const Art& art) const;
  bool Shows(const MovieSpot& spot) const;
  /// Whether the row offers Uninstall beside its mark, or else Install with no mark. A row that
  /// does neither fails the test. No panel may be open.
  bool ShowsInstalled(int row) const;

  GSceneMainScene& MainScene() const;

  std::unique_ptr<SteppedAddonPack> app;

 private:
  void Settle();
  StagePixels Pixels() const;

  platform::Point mOrigin;  ///< Of the stage, on the screen.
  bool mStarted = false;
  bool mQuit = false;
  int64_t mHeapBefore = 0;  ///< When the installer was made.
};
