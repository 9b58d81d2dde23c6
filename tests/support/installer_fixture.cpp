/*
 * Drives the whole installer pass by pass. Start makes the application and records the stage's
 * place on the screen. The mouse methods add that origin, and all input is followed by Settle,
 * which runs passes; Shows and Pixel read the screen back through the same origin. ShutDown ends a
 * run and is called by both Start and the destructor, so a test may start several times.
 */
#include "tests/support/installer_fixture.h"

#include "framework/base/file.h"
#include "framework/base/heap.h"
#include "framework/base/locale.h"
#include "framework/runtime/stage.h"
#include "framework/runtime/window.h"
#include "platform/arithmetic_trap.h"
#include "platform/resources.h"

bool SteppedAddonPack::Start() {
  if (!AddonPack::Start()) return false;
  BeginRun();
  return true;
}

InstallerTest::InstallerTest() {
  gInstance = platform::kProgramInstance;
  SetUpDiscAndProduct(drives);
}

// The installer has to go while the host and the drives still exist; those belong to a base class,
// which is destroyed later.
InstallerTest::~InstallerTest() {
  ShutDown();
  platform::SetArithmeticHandler(nullptr);
  TFile::SetMediaPath("");
  TFile::SetFastMediaPath("");
  TFile::SetCDFile();
}

bool InstallerTest::Start() {
  ShutDown();
  // Taken before the installer is made, so that ShutDown can compare after deleting it.
  mHeapBefore = HeapBytesInUse();
  app = std::make_unique<SteppedAddonPack>();
  gApplication = app.get();
  mStarted = app->Start();
  mQuit = !mStarted;
  if (mStarted && gStage->HasWindow()) {
    const TPoint origin = gStage->GetWindow()->LocalToGlobal(gStage->GetOffset());
    mOrigin = {origin.x, origin.y};
  }
  return mStarted;
}

void InstallerTest::StartAtMainScreen() {
  ASSERT_TRUE(Start());
  TypeKey(platform::VK_ESCAPE);
  RunFor(5100ms);
}

void InstallerTest::ShutDown() {
  // A refused start gets no Cleanup, but its object is still deleted and measured below.
  if (mStarted) app->Cleanup();
  mStarted = false;
  mQuit = true;
  if (app == nullptr) return;
  app.reset();
  // LeakSanitizer finds every block of the guarded heap in its record, so it never tells of one.
  EXPECT_EQ(HeapBytesInUse(), mHeapBefore) << "bytes left on the guarded heap";
}

// Time is tested between passes, so a long pass can overrun it.
bool InstallerTest::RunFor(std::chrono::milliseconds time) {
  const uint32_t start = host.Now();
  while (!mQuit && host.Now() - start < time.count()) mQuit = !app->RunPass();
  return !mQuit;
}

// A pass that handles input takes no time, unless it is a long one. So the second run is all idle.
void InstallerTest::Settle() {
  RunFor(1ms);
  RunFor(20ms);
}

void InstallerTest::MoveMouse(platform::Point to) {
  host.MoveMouse({mOrigin.x + to.x, mOrigin.y + to.y});
  Settle();
}

void InstallerTest::Click(platform::Point at) {
  // This settles first, so passes have run with the mouse over the button before the press.
  MoveMouse(at);
  host.PressButton();
  host.ReleaseButton();
  Settle();
}

void InstallerTest::TypeKey(int32_t key) {
  host.TypeKey(key);
  Settle();
}

void InstallerTest::TypeCtrlKey(int32_t key) {
  host.PressKey(platform::VK_LCONTROL);
  host.TypeKey(key);
  host.ReleaseKey(platform::VK_LCONTROL);
  Settle();
}

uint32_t InstallerTest::Pixel(platform::Point at) const {
  return host.ScreenPixel({mOrigin.x + at.x, mOrigin.y + at.y});
}

StagePixels InstallerTest::Pixels() const {
  return [this](platform::Point at) { return Pixel(at); };
}

bool InstallerTest::Shows(const Art& art) const {
  const platform::Point mouse = host.MousePosition();
  return art.IsShown(Pixels(), {mouse.x - mOrigin.x, mouse.y - mOrigin.y});
}

bool InstallerTest::Shows(const MovieSpot& spot) const { return spot.IsShown(Pixels()); }

bool InstallerTest::ShowsInstalled(int row) const {
  const bool marked = Shows(art::InstalledMark(row));
  const auto button = marked ? art::Uninstall : art::Install;
  // The mouse may rest on the button, so its over face counts too.
  EXPECT_TRUE(Shows(button(row, art::kUp)) || Shows(button(row, art::kOver))) << "row " << row;
  return marked;
}

GSceneMainScene& InstallerTest::MainScene() const {
  return dynamic_cast<GSceneMainScene&>(*app->GetMainScene());
}
