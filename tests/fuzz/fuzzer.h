// What every fuzzer starts from. Each <name>_fuzzer.cpp derives one class from Fuzzer and defines
// MakeFuzzer; scripts/fuzz finds, builds and runs them.
//
// Besides what the sanitizers catch, an input is a finding when an exception escapes, a Check
// fails, or the reader keeps a block of the guarded heap or an open file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_order.h"
#include "tests/support/display_fixture.h"

/// One object, with its host and its drives, serves all the inputs of a run.
class Fuzzer : public DisplayTest {
 public:
  /// A few small inputs to start from. Read must accept each of them.
  virtual std::vector<std::string> Seeds() = 0;

  /// Read, and the checks that hold for every reader.
  bool Run(std::string_view input);

  std::filesystem::path DrivesFolder() const { return drives.HostPath("C:").parent_path(); }

 protected:
  Fuzzer();

  /// Hands the input to the reader and uses what comes of it. False when the reader refused it.
  virtual bool Read(std::string_view input) = 0;

  bool LoggedLine(std::string_view start) const;

 private:
  void TestBody() final {}
};

std::unique_ptr<Fuzzer> MakeFuzzer();

/// Ends the run with a finding unless `holds`.
void Check(bool holds, const char* what,
           std::source_location where = std::source_location::current());

inline std::string ToString(std::span<const uint8_t> bytes) {
  return std::string(platform::AsText(bytes));
}

/// Takes the text up to the first "|" off the front, for an input that is several things.
std::string_view TakeField(std::string_view& input);
