// The horizontal bar that shows how far an install or uninstall has come.
//
// That work runs to its end inside one mouse message, with no idle pass in between, so every change
// of the bar goes straight to the window.
#pragma once

#include <cstdint>

#include "app/packages/progress_callback.h"
#include "framework/media/canvas_medium.h"

/// The value is kept within the range, and the range is at least one wide. Both start at 0.
class ZRProgressBar : public ZRCanvas, public ProgressCallback {
 public:
  ZRProgressBar(int32_t width, int32_t height, int32_t x, int32_t y, int32_t flags, TScene* owner,
                int32_t tag, TColor barColor, TColor backColor);
  /// Shares the model's pixels.
  ZRProgressBar(ZRProgressBar& model, int32_t x, int32_t y, int32_t flags, TScene* owner,
                int32_t tag, TColor barColor, TColor backColor);

  void SetMinimumValue(int16_t value) override { Change(mMinValue, value); }
  void SetMaximumValue(int16_t value) override { Change(mMaxValue, value); }
  void SetValue(int16_t value) override { Change(mCurrentValue, value); }

  virtual void SetBarColor(TColor color);
  /// Shows with the next change.
  virtual void SetBackgroundColor(TColor color);

 protected:
  virtual void NormalizeCurrentValue();
  virtual void Redraw();

 private:
  void Prepare();
  void Change(int32_t& field, int16_t value);
  void Fill(int32_t left, int32_t right, TColor color);

  TColor mBarColor;
  TColor mBackgroundColor;
  // Wider than the values that come in, so that the highest minimum still has a maximum above it.
  int32_t mMinValue = 0;
  int32_t mMaxValue = 1;
  int32_t mCurrentValue = 0;
};
