// Counts the files and folders that an install or uninstall has dealt with, and reports each.
#pragma once

#include <cstdint>

#include "app/packages/progress_callback.h"

/// A total beyond the callback's 16 bits is scaled into them. The value never runs backwards, nor
/// past the maximum should the tree have grown since it was counted.
class ProgressCounter {
 public:
  /// Sets the callback's range. The callback may be null.
  ProgressCounter(ProgressCallback* callback, int64_t total);

  void Advance(int64_t steps = 1);

 private:
  ProgressCallback* mCallback;
  int64_t mTotal;
  int16_t mMaximum;
  int64_t mDone = 0;
};
