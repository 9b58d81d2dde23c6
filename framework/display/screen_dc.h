// The screen's device context, held for the length of a scope.
#pragma once

#include "platform/handle.h"
#include "platform/windowing/painting.h"

class TScreenDC {
 public:
  TScreenDC() = default;
  TScreenDC(const TScreenDC&) = delete;
  TScreenDC& operator=(const TScreenDC&) = delete;
  ~TScreenDC() { platform::ReleaseDC({}, mDC); }

  operator platform::DcHandle() const { return mDC; }

 private:
  platform::DcHandle mDC = platform::GetDC({});
};
