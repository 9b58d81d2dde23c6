#include "app/progress_bar.h"

#include <algorithm>

#include "framework/runtime/stage.h"

ZRProgressBar::ZRProgressBar(int32_t width, int32_t height, int32_t x, int32_t y, int32_t flags,
                             TScene* owner, int32_t tag, TColor barColor, TColor backColor)
    : ZRCanvas(width, height, x, y, flags, owner, tag),
      mBarColor(barColor),
      mBackgroundColor(backColor) {
  Prepare();
}

ZRProgressBar::ZRProgressBar(ZRProgressBar& model, int32_t x, int32_t y, int32_t flags,
                             TScene* owner, int32_t tag, TColor barColor, TColor backColor)
    : ZRCanvas(model, x, y, flags, owner, tag), mBarColor(barColor), mBackgroundColor(backColor) {
  Prepare();
}

void ZRProgressBar::SetBarColor(TColor color) {
  mBarColor = color;
  Redraw();
}

void ZRProgressBar::SetBackgroundColor(TColor color) {
  mBackgroundColor = color;
  InvalidateBounds();
}

void ZRProgressBar::NormalizeCurrentValue() {
  mMaxValue = std::max(mMaxValue, mMinValue + 1);
  mCurrentValue = std::clamp(mCurrentValue, mMinValue, mMaxValue);
}

void ZRProgressBar::Redraw() {
  const int32_t filled = (mCurrentValue - mMinValue) * mBounds.width / (mMaxValue - mMinValue);
  Fill(filled, mBounds.width, mBackgroundColor);
  Fill(0, filled, mBarColor);
  gStage->RefreshNow();
}

void ZRProgressBar::Prepare() {
  SetBrushStyle(kBrushSolid);
  SetPenStyle(0, kPenNone);
  Fill(0, GetBounds().width, mBackgroundColor);
}

void ZRProgressBar::Change(int32_t& field, int16_t value) {
  field = value;
  NormalizeCurrentValue();
  Redraw();
}

void ZRProgressBar::Fill(int32_t left, int32_t right, TColor color) {
  SetBrushColor(color);
  Rectangle(left, 0, right - left, mBounds.height);
}
