// Regions on the polygon-set engine, with the platform region made from them kept until they
// change.
//
// Coordinates are cut to 16 bits. One region records at a time, and making a rectangle or reading a
// region meanwhile ends that recording: its Close then fails and leaves the region empty.
#pragma once

#include <cstdint>

#include "framework/display/region/base_region.h"
#include "framework/display/region/engine.h"
#include "platform/handle.h"

class TCustomRegion final : public TBaseRegion {
 public:
  // The first two throw ZRDebugException when there is no memory. The others then make a region
  // that refuses everything until it is given new contents.
  TCustomRegion();
  TCustomRegion(int32_t left, int32_t top, int32_t right, int32_t bottom);
  explicit TCustomRegion(const TRect& rect);
  TCustomRegion(const TCustomRegion& other);
  ~TCustomRegion() override { InvalidateHandle(); }

  TCustomRegion& operator=(const TCustomRegion& other) {
    TBaseRegion::operator=(other);
    return *this;
  }
  using TBaseRegion::operator=;

  bool Empty() const override;
  TRect GetBounds() const override;
  bool CheckHit(int32_t x, int32_t y) const override;
  bool CheckHit(const TPoint& point) const override { return CheckHit(point.x, point.y); }
  /// The same points in the same place and scale, not merely the same shape.
  bool Equal(const TBaseRegion& other) const override;

  bool Offset(int32_t dx, int32_t dy) override;
  bool Inset(int32_t width, int32_t height) override;
  bool MapRect(const TRect& rect) override;
  bool Clear() override;
  bool CreateRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool CreateRect(const TRect& rect) override;
  bool Copy(const TBaseRegion& other) override;

  /// False while another region records.
  bool Open() override;
  /// Adds a corner to the one polygon being recorded. Ignored unless open.
  void AddPoint(int32_t x, int32_t y);
  bool Close() override;

  /// Cuts a hole, which the engine puts one pixel down and to the right. Whatever part of `other`
  /// lies outside this region is added to it.
  bool Diff(const TBaseRegion& other) override;
  // The engine refuses these three.
  bool Union(const TBaseRegion& other) override { return Combine(other, &wRGN::Union); }
  bool Intersect(const TBaseRegion& other) override { return Combine(other, &wRGN::Intersect); }
  bool Xor(const TBaseRegion& other) override { return Combine(other, &wRGN::XOR); }

  /// Reads either binary form, and writes the little-endian one.
  bool Read(TFile& file) override;
  bool Write(TFile& file) override;

  /// The region keeps the handle, which lasts until its next change.
  platform::RegionHandle GetHandle() const { return ValidateHandle(); }
  platform::RegionHandle ValidateHandle() const;
  void InvalidateHandle();

 private:
  bool IsUsable() const { return mRgn != nullptr && !mImOpen; }
  /// The other's engine region, when both are ours and closed.
  const wRGN* OperandOf(const TBaseRegion& other) const;
  bool Combine(const TBaseRegion& other, wResult (wRGN::*operation)(const wRGN&));
  /// Passes on an engine's result as true or false, dropping the handle after a change.
  bool Changed(wResult result);
  /// False, and no change, for null.
  bool Replace(wRGN::Ptr region);

  /// Null while it has to be made afresh.
  mutable platform::RegionHandle osRgn;
  wRGN::Ptr mRgn;
  bool mImOpen = false;
};
