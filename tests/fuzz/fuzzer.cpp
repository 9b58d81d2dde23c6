// The entry points that libFuzzer calls. It leaves arguments with two dashes to us:
// "--seeds=FOLDER" writes the fuzzer's seeds there before the run.
#include "tests/fuzz/fuzzer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fcntl.h>

#include "framework/base/fatal_error.h"
#include "framework/base/heap.h"
#include "platform/files/files.h"
#include "tests/fuzz/confinement.h"

namespace fs = std::filesystem;

namespace {

/// Small, so that refusals are tried too and no input spends its time on filling memory.
constexpr int32_t kHeapLimit = 64 << 10;

/// Never destroyed: at the exit, the static objects that the fixture would put back may be gone.
Fuzzer& TheFuzzer() {
  static Fuzzer* const fuzzer = MakeFuzzer().release();
  return *fuzzer;
}

void RemoveDrives() {
  std::error_code ignored;
  fs::remove_all(TheFuzzer().DrivesFolder(), ignored);
}

/// The lowest free number is given out first, so a file that one input leaves open is among these.
int CountOpenFiles() {
  int count = 0;
  for (int descriptor = 0; descriptor < 32; ++descriptor) count += fcntl(descriptor, F_GETFD) >= 0;
  return count;
}

/// What follows the "=" of an option, or all of any other argument.
fs::path ValueOf(std::string_view argument) { return argument.substr(argument.find('=') + 1); }

void WriteSeeds(const fs::path& folder) {
  int number = 0;
  for (const std::string& seed : TheFuzzer().Seeds()) {
    std::ofstream file(folder / ("seed-" + std::to_string(++number)), std::ios::binary);
    Check(static_cast<bool>(file << seed << std::flush), "the seeds can be written");
  }
}

}  // namespace

Fuzzer::Fuzzer() {
  SetHeapSize(kHeapLimit, kHeapLimit);
  // The heap leaves the process after this box in a way that libFuzzer would not notice.
  host.OnBox([this] { Check(host.boxes.back().text != kFatalExceptionText, "the heap is sound"); });
  // The first search for a name opens what the layer watches folders with, for good.
  platform::FileExists("missing");
}

bool Fuzzer::Run(std::string_view input) {
  host.debugLines.clear();
  host.boxes.clear();
  const int64_t heapBytes = HeapBytesInUse();
  const int openFiles = CountOpenFiles();
  const bool accepted = Read(input);
  Check(HeapBytesInUse() == heapBytes, "the guarded heap is back where it was");
  Check(CountOpenFiles() == openFiles, "no file is left open");
  return accepted;
}

bool Fuzzer::LoggedLine(std::string_view start) const {
  return std::ranges::any_of(host.debugLines,
                             [start](const std::string& line) { return line.starts_with(start); });
}

void Check(bool holds, const char* what, std::source_location where) {
  if (holds) return;
  std::fprintf(stderr, "%s:%u: ERROR: it does not hold that %s\n", where.file_name(), where.line(),
               what);
  std::abort();
}

std::string_view TakeField(std::string_view& input) {
  const std::string_view field = input.substr(0, input.find('|'));
  input.remove_prefix(std::min(field.size() + 1, input.size()));
  return field;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::atexit(RemoveDrives);
  // The folders among the arguments are those of the corpus and of the findings.
  std::vector<fs::path> writable{TheFuzzer().DrivesFolder()};
  for (const std::string_view argument : std::span(*argv, *argc).subspan(1)) {
    if (fs::is_directory(ValueOf(argument))) writable.push_back(ValueOf(argument));
    if (argument.starts_with("--seeds=")) WriteSeeds(ValueOf(argument));
  }
  if (!ConfineWritingTo(writable)) std::fputs("INFO: this kernel cannot confine us\n", stderr);

  // A seed that a format has moved away from would leave the run scratching the surface.
  for (const std::string& seed : TheFuzzer().Seeds()) {
    Check(TheFuzzer().Run(seed), "every seed is accepted");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheFuzzer().Run(platform::AsText({data, size}));
  return 0;
}
