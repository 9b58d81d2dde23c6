// The leak check of the guarded heap, for the program as the end-to-end tests run it. LeakSanitizer
// finds every block of that heap in its record, and so never reports one. Here the linker hands
// the program's call of WinMain to a wrapper, which ends the program with the sanitizer's exit
// code when, with the application gone, the heap holds more than it did before it was made.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "framework/base/heap.h"
#include "framework/runtime/application.h"
#include "framework/runtime/execute_app.h"

namespace {

/// The exit code by which LeakSanitizer tells of a leak.
constexpr int kLeaked = 23;

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
// WinMain, by the name that the linker gives it.
extern "C" int
__real__Z7WinMainN8platform6HandleINS_12InstanceKindEEES2_St17basic_string_viewIcSt11char_traitsIcEEi(
    platform::InstanceHandle instance, platform::InstanceHandle previous,
    std::string_view commandLine, int32_t show);

extern "C" int
__wrap__Z7WinMainN8platform6HandleINS_12InstanceKindEEES2_St17basic_string_viewIcSt11char_traitsIcEEi(
    platform::InstanceHandle instance, platform::InstanceHandle previous,
    std::string_view commandLine, int32_t show) {
  const int64_t before = HeapBytesInUse();
  const int result =
      __real__Z7WinMainN8platform6HandleINS_12InstanceKindEEES2_St17basic_string_viewIcSt11char_traitsIcEEi(
          instance, previous, commandLine, show);
  // After the fatal box the application is left as it was.
  if (gApplication == nullptr && HeapBytesInUse() != before) {
    std::fprintf(stderr, "Leak: %" PRId64 " bytes left on the guarded heap\n",
                 HeapBytesInUse() - before);
    std::fflush(stderr);
    std::_Exit(kLeaked);
  }
  return result;
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)
