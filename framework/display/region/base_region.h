// What any implementation of regions offers. An operation answers whether it was carried out.
#pragma once

#include <cstdint>

#include "framework/base/geometry.h"
#include "framework/base/heap.h"

class TFile;

class ZRStreamable : public TGuarded {
 public:
  virtual ~ZRStreamable() = default;

  /// Both work at the file's position. A failed Read leaves the object as it was.
  virtual bool Read(TFile& file) = 0;
  virtual bool Write(TFile& file) = 0;
};

/// Between Open and Close a region records an outline, and refuses everything else.
class TBaseRegion : public ZRStreamable {
 public:
  virtual bool Empty() const = 0;
  /// All zero while open.
  virtual TRect GetBounds() const = 0;
  virtual bool CheckHit(int32_t x, int32_t y) const = 0;
  virtual bool CheckHit(const TPoint& point) const = 0;
  virtual bool Equal(const TBaseRegion& other) const = 0;

  virtual bool Offset(int32_t dx, int32_t dy) = 0;
  /// Stretches the region about its centre. The arguments are the new size, not a margin.
  virtual bool Inset(int32_t width, int32_t height) = 0;
  /// Stretches the region over the rectangle.
  virtual bool MapRect(const TRect& rect) = 0;
  virtual bool Clear() = 0;
  virtual bool CreateRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual bool CreateRect(const TRect& rect) = 0;
  /// False for the region itself.
  virtual bool Copy(const TBaseRegion& other) = 0;

  /// Empties the region and starts to record.
  virtual bool Open() = 0;
  virtual bool Close() = 0;

  virtual bool Union(const TBaseRegion& other) = 0;
  virtual bool Diff(const TBaseRegion& other) = 0;
  virtual bool Intersect(const TBaseRegion& other) = 0;
  virtual bool Xor(const TBaseRegion& other) = 0;

  bool operator==(const TBaseRegion& other) const { return Equal(other); }

  TBaseRegion& operator=(const TBaseRegion& other) {
    if (&other != this) Copy(other);
    return *this;
  }
  TBaseRegion& operator|=(const TBaseRegion& other) { return Apply(&TBaseRegion::Union, other); }
  TBaseRegion& operator-=(const TBaseRegion& other) { return Apply(&TBaseRegion::Diff, other); }
  TBaseRegion& operator&=(const TBaseRegion& other) {
    return Apply(&TBaseRegion::Intersect, other);
  }
  TBaseRegion& operator^=(const TBaseRegion& other) { return Apply(&TBaseRegion::Xor, other); }

  // Beware: these change their left operand too.
  TBaseRegion& operator|(const TBaseRegion& other) { return *this |= other; }
  TBaseRegion& operator-(const TBaseRegion& other) { return *this -= other; }
  TBaseRegion& operator&(const TBaseRegion& other) { return *this &= other; }
  TBaseRegion& operator^(const TBaseRegion& other) { return *this ^= other; }

 protected:
  TBaseRegion() = default;
  TBaseRegion(const TBaseRegion&) = default;

 private:
  TBaseRegion& Apply(bool (TBaseRegion::*operation)(const TBaseRegion&), const TBaseRegion& other) {
    (this->*operation)(other);
    return *this;
  }
};
