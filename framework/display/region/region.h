// An area bounded by polygons, as media and the canvas pass it around.
//
//   ZRRegion frame(0, 0, 100, 100);
//   frame -= ZRRegion(10, 10, 90, 90);
//   if (frame.CheckHit(point)) ...
//
// TCustomRegion does the work, and its header has the contracts.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/base/geometry.h"
#include "framework/display/region/base_region.h"
#include "framework/display/region/custom_region.h"

class ZRRegion : public ZRStreamable {
 public:
  /// Two corners, not a corner and a size.
  ZRRegion(int32_t left, int32_t top, int32_t right, int32_t bottom)
      : mRgn(std::make_unique<TCustomRegion>(left, top, right, bottom)) {}
  ZRRegion(const ZRRegion& other) : mRgn(std::make_unique<TCustomRegion>(*other.mRgn)) {}

  TCustomRegion& GetRegion() { return *mRgn; }
  const TCustomRegion& GetRegion() const { return *mRgn; }
  /// For whoever may outlive this region.
  std::weak_ptr<TCustomRegion> WatchRegion() { return mRgn; }
  /// Takes a copy.
  void SetRegion(const TCustomRegion& region) { mRgn->Copy(region); }

  bool Empty() const { return mRgn->Empty(); }
  TRect GetBounds() const { return mRgn->GetBounds(); }
  bool CheckHit(int32_t x, int32_t y) const { return mRgn->CheckHit(x, y); }
  bool CheckHit(const TPoint& point) const { return mRgn->CheckHit(point); }
  bool Equal(const ZRRegion& other) const { return mRgn->Equal(*other.mRgn); }
  bool operator==(const ZRRegion& other) const { return Equal(other); }

  bool Offset(int32_t dx, int32_t dy) { return mRgn->Offset(dx, dy); }
  bool Inset(int32_t width, int32_t height) { return mRgn->Inset(width, height); }
  bool MapRect(const TRect& rect) { return mRgn->MapRect(rect); }
  bool Clear() { return mRgn->Clear(); }
  bool Open() { return mRgn->Open(); }
  bool Close() { return mRgn->Close(); }

  bool Read(TFile& file) override { return mRgn->Read(file); }
  bool Write(TFile& file) override { return mRgn->Write(file); }

  ZRRegion& Copy(const ZRRegion& other) { return Apply(&TCustomRegion::Copy, other); }
  ZRRegion& Add(const ZRRegion& other) { return Apply(&TCustomRegion::Union, other); }
  ZRRegion& Subtract(const ZRRegion& other) { return Apply(&TCustomRegion::Diff, other); }
  ZRRegion& Intersect(const ZRRegion& other) { return Apply(&TCustomRegion::Intersect, other); }
  ZRRegion& Xor(const ZRRegion& other) { return Apply(&TCustomRegion::Xor, other); }

  ZRRegion& operator=(const ZRRegion& other) {
    if (&other != this) Copy(other);
    return *this;
  }
  ZRRegion& operator+=(const ZRRegion& other) { return Add(other); }
  ZRRegion& operator-=(const ZRRegion& other) { return Subtract(other); }
  ZRRegion& operator&=(const ZRRegion& other) { return Intersect(other); }
  ZRRegion& operator^=(const ZRRegion& other) { return Xor(other); }

 private:
  ZRRegion& Apply(bool (TCustomRegion::*operation)(const TBaseRegion&), const ZRRegion& other) {
    (*mRgn.*operation)(*other.mRgn);
    return *this;
  }

  /// Shared with no one; others only watch it.
  std::shared_ptr<TCustomRegion> mRgn;
};
