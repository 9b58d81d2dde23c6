// The fixture that every test above the bare algorithms starts from: the tests' host, fresh drives,
// and a heap with room to spare. Debug output is on; its lines are in `host.debugLines`, and the
// message boxes in `host.boxes`. A debug pause is counted in `pauses` and resumed by itself. The
// debug windows would get in the way of clicks, so they are among `host.refusedClasses`.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/temp_drives.h"
#include "tests/support/test_host.h"

using namespace std::chrono_literals;

class HostTest : public testing::Test {
 protected:
  HostTest();
  ~HostTest() override;

  /// Translates and dispatches messages until none is left or WM_QUIT comes, which answers false.
  /// Takes no time on the clock.
  bool PumpMessages();

  /// The texts of the boxes shown so far.
  std::vector<std::string> BoxTexts() const;

  TestHost host;
  TempDrives drives;

  int pauses = 0;
  /// Cleared by a test that works the resume keys itself.
  bool resumesPauses = true;

 private:
  void ResumePauses(std::string_view line);
};
