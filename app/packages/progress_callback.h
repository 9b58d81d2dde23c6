// How the package functions tell how far they have come.
#pragma once

#include <cstdint>

class ProgressCallback {
 public:
  virtual void SetMinimumValue(int16_t value) = 0;
  virtual void SetMaximumValue(int16_t value) = 0;
  virtual void SetValue(int16_t value) = 0;

 protected:
  ~ProgressCallback() = default;
};
