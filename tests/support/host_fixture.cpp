/*
 * Gives each test a host, drives and a large heap, and puts process-wide settings back at the end.
 * Debug lines reach ResumePauses through the host's callback, which works the resume keys so that
 * a paused program goes on without the test's help.
 */
#include "tests/support/host_fixture.h"

#include "framework/base/debug_output.h"
#include "framework/base/file.h"
#include "framework/base/heap.h"
#include "platform/windowing/messages.h"
#include "platform/windowing/window_system.h"

namespace {

constexpr int32_t kRoomyHeap = 256 << 20;

}  // namespace

HostTest::HostTest() {
  host.refusedClasses = {"DEBUG_CLASS", "STATIC_DEBUG_CLASS"};
  host.OnDebugLine([this](std::string_view line) { ResumePauses(line); });
  SetHeapSize(kRoomyHeap, kRoomyHeap);
  TError::EnableMessage();
}

HostTest::~HostTest() {
  SetMemoryRelief(nullptr);
  SetHeapSize(kDefaultSoftHeapLimit, kDefaultHardHeapLimit);
  TError::EnableMessage();
  TError::SetOutputDelay(-1);
  TFile::SetMediaPath("");
  TFile::SetFastMediaPath("");
  TFile::SetBinaryPath("");
  TFile::SetCDFile();
}

bool HostTest::PumpMessages() {
  // The former state is kept and put back, so a clock that the caller already held stays held.
  const bool wasHeld = host.HoldClock();
  bool quit = false;
  while (!quit) {
    const auto message = platform::PeekMessage(platform::PM_REMOVE);
    if (!message) break;
    // WM_QUIT is still dispatched below; the loop ends after it.
    quit = message->message == platform::WM_QUIT;
    platform::TranslateMessage(*message);
    platform::DispatchMessage(*message);
  }
  host.HoldClock(wasHeld);
  return !quit;
}

std::vector<std::string> HostTest::BoxTexts() const {
  std::vector<std::string> texts;
  for (const auto& box : host.boxes) texts.push_back(box.text);
  return texts;
}

void HostTest::ResumePauses(std::string_view line) {
  const bool paused = line.starts_with("<<< PAUSED.");
  if (paused) ++pauses;
  if (!resumesPauses || !(paused || line == "<<< UN-PAUSED >>>")) return;
  // Not through the host, or the program under test would get these keys as messages.
  auto& down = platform::System().input.live.down;
  // The keys go down at the pause line and come up at the un-paused one.
  down[platform::VK_CONTROL] = paused;
  down['R'] = paused;
}
