/*
 * Runs a real application on the tests' host, one pass of its loop at a time. Restart builds the
 * application and publishes it in gApplication, which also brings up gStage, and ShutDown takes it
 * down. The mouse helpers turn stage points into screen points, hand them to the host and then
 * settle the loop, so that a test can look at the window straight away. The clock is held during
 * start-up and passes, and its former state is put back afterwards.
 */
#include "tests/support/app_fixture.h"

#include "framework/base/exception.h"
#include "framework/base/locale.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/window.h"
#include "platform/resources.h"
#include "platform/windowing/messages.h"

void DeleteAbandonedApplication() {
  if (gApplication == nullptr) return;
  if (const TList<TScene*>* scenes = gApplication->GetScenes()) {
    // A scene kills and uninitialises itself as it goes, and leaves the list.
    for (TScene* scene = nullptr; scenes->GetHead(scene);) delete scene;
  }
  delete gApplication;
  try {
    ThrowKeptFailure();
  } catch (...) {
    // The scripts that failed before may fail again, where the program had ended already.
  }
}

AppTest::AppTest(TSoundSession* sound) : mSound(sound) {
  gInstance = platform::kProgramInstance;
  Restart();
}

void AppTest::Restart() {
  // The old application must be gone first, since both would use the same globals.
  ShutDown();
  const bool wasHeld = host.HoldClock();
  app = std::make_unique<TestApplication>(mSound);
  gApplication = app.get();
  Assert(app->Init());
  gStage->SetTransparentColor({0, 255, 0});
  gStage->SetCursorLevel(1);
  app->BeginRun();
  host.HoldClock(wasHeld);
}

void AppTest::ShutDown() {
  // Does nothing when there is no application, so a test may shut down itself before TearDown
  // does.
  if (app != nullptr) app->Cleanup();
  app.reset();
}

bool AppTest::RunPasses(int count) {
  const bool wasHeld = host.HoldClock();
  bool running = true;
  // Stops at the first pass that ends the loop, so a finished application is not run again.
  for (int i = 0; i < count && running; ++i) running = app->RunPass();
  host.HoldClock(wasHeld);
  return running;
}

bool AppTest::Settle() {
  const bool wasHeld = host.HoldClock();
  bool running = true;
  while (running && platform::PeekMessage(platform::PM_NOREMOVE)) running = app->RunPass();
  host.HoldClock(wasHeld);
  // One pass polls the mouse, one moves the cursor, and one draws what that has changed.
  return running && RunPasses(3);
}

bool AppTest::RunFor(std::chrono::milliseconds time) {
  bool running = true;
  // Time moves before each pass: 5 ms give five passes, each seeing the clock 1 ms later. With no
  // time nothing runs and the answer is true.
  for (; running && time > 0ms; time -= 1ms) {
    host.Advance(1ms);
    running = RunPasses();
  }
  return running;
}

void AppTest::MoveMouse(TPoint to) {
  // The stage may lie at an offset in its window, so the point goes from stage to window and then
  // to the screen.
  const TPoint offset = gStage->GetOffset();
  const TPoint onScreen = gStage->GetWindow()->LocalToGlobal({to.x + offset.x, to.y + offset.y});
  host.MoveMouse({onScreen.x, onScreen.y});
  Settle();
}

void AppTest::PressMouse(TPoint at) {
  MoveMouse(at);
  host.PressButton();
  Settle();
}

void AppTest::ReleaseMouse(TPoint at) {
  // The press may have closed the window, and then there is nothing to measure the point against.
  // The button is released all the same, so that the host does not keep it down.
  if (gStage->HasWindow()) MoveMouse(at);
  host.ReleaseButton();
  Settle();
}

void AppTest::Click(TPoint at) {
  PressMouse(at);
  ReleaseMouse(at);
}

const ShownWindow& AppTest::StageWindow() const {
  // Looked up afresh on each call, because Restart replaces the window.
  const ShownWindow* window = host.FindWindow(gStage->GetWindow()->GetHandle());
  Assert(window != nullptr);
  return *window;
}

uint32_t AppTest::WindowPixel(int32_t x, int32_t y) const {
  const TPoint offset = gStage->GetOffset();
  return StageWindow().Pixel(x + offset.x, y + offset.y);
}
