// The fixture for tests of scenes and media: a running application, whose loop the test steps by
// hand, with its stage shown on the tests' host.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "framework/runtime/application.h"
#include "framework/runtime/stage.h"
#include "tests/support/display_fixture.h"

/// An application with no scenes of its own, and with the steps of Go laid open.
class TestApplication : public TApplication {
 public:
  explicit TestApplication(TSoundSession* sound = nullptr) : TApplication("Test", sound) {}

  using TApplication::BeginRun;
  using TApplication::Cleanup;
  using TApplication::Init;
  using TApplication::RunPass;

 protected:
  bool CheckConfig() override { return true; }
  void InitScenes() override {}
};

/// Deletes what an exception has left in gApplication, if anything: the scenes first, as the
/// application's clean-up would, and then the application. The program itself leaves it all.
void DeleteAbandonedApplication();

/// The stage is 640 x 480, its transparent colour is pure green, and its cursor level is 1, so that
/// scenes take the mouse. There is no cursor picture, and the mouse starts at (0, 0). Make scenes
/// with `new`: the application deletes them, in ShutDown or after the test.
///
/// Points are in stage coordinates. Only RunFor moves the clock.
class AppTest : public DisplayTest {
 protected:
  /// The application has no sound unless it is given a session.
  explicit AppTest(TSoundSession* sound = nullptr);
  /// Shuts down while the derived fixtures, which the scenes' scripts may use, are still whole.
  void TearDown() override { ShutDown(); }

  /// Shuts down and starts afresh, with the display and TGraphic's settings as they are now.
  void Restart();
  void ShutDown();

  /// Passes of the main loop. False once the loop is over.
  bool RunPasses(int count = 1);
  /// Runs the loop until all input has been handled and what it changed is in the window.
  bool Settle();
  /// One pass for every millisecond.
  bool RunFor(std::chrono::milliseconds time);

  // Each of these ends with Settle.
  void MoveMouse(TPoint to);
  void PressMouse(TPoint at);
  void ReleaseMouse(TPoint at);
  void Click(TPoint at);

  /// The stage's window as the user sees it, child windows included.
  const ShownWindow& StageWindow() const;
  /// 0xRRGGBB.
  uint32_t WindowPixel(int32_t x, int32_t y) const;

  std::unique_ptr<TestApplication> app;

 private:
  TSoundSession* mSound;
};
