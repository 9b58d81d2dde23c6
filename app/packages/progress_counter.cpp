#include "app/packages/progress_counter.h"

#include <algorithm>
#include <limits>

ProgressCounter::ProgressCounter(ProgressCallback* callback, int64_t total)
    : mCallback(callback),
      mTotal(total),
      mMaximum(
          static_cast<int16_t>(std::min<int64_t>(total, std::numeric_limits<int16_t>::max()))) {
  if (mCallback == nullptr) return;
  // The value goes first, so that it never lies outside the range.
  mCallback->SetValue(0);
  mCallback->SetMinimumValue(0);
  mCallback->SetMaximumValue(mMaximum);
  mCallback->SetValue(0);
}

void ProgressCounter::Advance(int64_t steps) {
  mDone = std::min(mDone + steps, mTotal);
  if (mCallback == nullptr) return;
  mCallback->SetValue(static_cast<int16_t>(mTotal == 0 ? 0 : mDone * mMaximum / mTotal));
}
