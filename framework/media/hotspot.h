// An invisible graphic medium that takes the mouse inside one named area of a hotspot file, and so
// shields what lies behind it there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/media/hotspot_areas.h"
#include "framework/runtime/graphic_medium.h"

/// Its bounds have a position, which the area is relative to, but no size. Area names are cut to
/// kNameLength. A file that cannot be read leaves the hotspot unloaded and hidden.
class ZRHotspot : public ZRGraphic {
 public:
  static constexpr TClassTag kTag = MakeTag("HSPT");

  ZRHotspot() = default;
  ZRHotspot(std::string_view file, std::string_view areaName, int32_t flags, TScene* owner,
            int32_t x, int32_t y, int32_t tag = 0);
  /// An area of the model's file, which is read only once for both.
  ZRHotspot(ZRHotspot& model, std::string_view areaName, int32_t flags, TScene* owner, int32_t x,
            int32_t y, int32_t tag = 0);

  bool Isa(TClassTag tag) const override { return tag == kTag || ZRGraphic::Isa(tag); }
  TClassTag GetType() const override { return kTag; }

  virtual const std::string& GetHotName() const { return mName; }

  void Load() override;
  void Unload() override;
  void Show() override;
  void Hide() override;
  void Kill() override;

  bool CheckHit(TPoint point, TColor transparent) override;
  void Render(TBuffer& /*target*/, TPoint /*at*/, const TRect& /*source*/,
              TColor /*transparent*/) override {}

 private:
  std::string mName;
  /// Null while unloaded. Shared among the loaded members of the dependency group.
  std::shared_ptr<THotspot> mHotspot;
};
