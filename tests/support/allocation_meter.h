// Counts what the process allocates, through any allocator and from any thread, while a meter
// lives: the way to tell what one call costs, whatever ran before it in the same process, and
// whether a thread allocates at all.
#pragma once

#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

/// Ends a test that measures with a meter, as skipped, where the meter cannot count.
#define SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED()                                   \
  if (!AllocationMeter::Works())                                                \
  GTEST_SKIP() << "allocations are counted only in a build under a sanitizer, " \
                  "whose allocator reports each block"

/// One at a time. Counts only where the tests run under a sanitizer, whose allocator reports each
/// block; elsewhere Works() answers false.
class AllocationMeter {
 public:
  AllocationMeter();
  /// Also counts the allocations and frees made on the threads whose names begin with `thread`
  /// (at most 15 characters, as the system keeps them).
  explicit AllocationMeter(std::string_view thread);
  ~AllocationMeter();
  AllocationMeter(const AllocationMeter&) = delete;
  AllocationMeter& operator=(const AllocationMeter&) = delete;

  static bool Works();

  /// The most bytes that were in use at once since the meter started, beyond those in use then.
  int64_t Peak() const;
  /// The bytes in use now beyond those in use when the meter started.
  int64_t Held() const;
  /// The allocations and frees made since the meter started: on any thread, and on those named.
  int64_t Calls() const;
  int64_t CallsOnThread() const;
};
