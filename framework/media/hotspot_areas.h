// The named areas of a hotspot file, against which a hotspot medium tests a point.
//
// The file is little-endian: 64 bytes that mean nothing here, a 32-bit count, and that many areas.
// An area is a name in 32 bytes, a 32-bit count, and that many rectangles, each as 32-bit left,
// top, right and bottom.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/base.h"
#include "framework/base/file.h"
#include "framework/base/geometry.h"
#include "framework/base/list.h"

class THotspot : public TBase {
 public:
  virtual bool LoadData(std::string_view file, TFileMode mode) = 0;
  /// Tests the first area of that name, or without a name all of them.
  virtual bool CheckHit(TPoint point, std::optional<std::string_view> name) const = 0;
};

class TRectHotspot : public THotspot {
 public:
  /// False when the file is missing, ends early or has a count that cannot be right.
  bool LoadData(std::string_view name, TFileMode mode) override;
  bool CheckHit(TPoint point, std::optional<std::string_view> name) const override;

  /// The rectangles of the first area of that name, the file's last one first; or null.
  const TList<TRect>* GetRectList(std::string_view name) const;

 private:
  struct Area : TGuarded {
    std::string name;
    TList<TRect> rects;
  };

  bool ReadArea(TFile& file);

  std::vector<std::unique_ptr<Area>> mAreas;
};
