// The medium that shows one DIB file: drawn with transparency and mirroring, hit pixel by pixel,
// and unloaded again when it is hidden unless it has k_DontDispose.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/base/file.h"
#include "framework/display/buffer.h"
#include "framework/runtime/graphic_medium.h"

/// Uses the state kLoaded, and the flags k_DontDispose, k_Opaque, k_OpaqueHit, k_FastMedia, k_FlipX
/// and k_FlipY. A file that cannot be read leaves the picture unloaded and hidden.
class ZRPicture : public ZRGraphic {
 public:
  static constexpr TClassTag kTag = MakeTag("PICT");
  static constexpr TClassTag kDescType = MakeTag("pict");

  ZRPicture() = default;
  ZRPicture(std::string_view file, int32_t x, int32_t y, int32_t flags, TScene* owner,
            int32_t tag = 0);
  /// Shows the model's file, and shares its pixels.
  ZRPicture(ZRPicture& model, int32_t x, int32_t y, int32_t flags, TScene* owner, int32_t tag = 0);
  ~ZRPicture() override;

  bool Isa(TClassTag tag) const override { return tag == kTag || ZRGraphic::Isa(tag); }
  TClassTag GetType() const override { return kTag; }

  void Load() override;
  void Unload() override;
  void Show() override;
  void Hide() override;
  /// Takes the picture off the scene without "hide", and leaves it loaded.
  void Kill() override;

  bool CheckHit(TPoint point, TColor transparent) override;
  void Render(TBuffer& target, TPoint at, const TRect& source, TColor transparent) override;

  virtual TPoint GetLocation() const { return mBounds.GetLocation(); }

  virtual void FlipX() { SetFlip(k_FlipX, true); }
  virtual void UnflipX() { SetFlip(k_FlipX, false); }
  virtual void FlipY() { SetFlip(k_FlipY, true); }
  virtual void UnflipY() { SetFlip(k_FlipY, false); }

  /// True when opaque pixels of the two pictures overlap. False unless both have their pixels.
  virtual bool CheckCollision(ZRPicture* other, TColor transparent);

  /// Fills the pixels with black.
  virtual void Clear();

  /// Takes (file, x, y, flag names).
  ZRExemplar* CreateCopy(const TObjectDesc& desc, TScene* owner) override;
  bool MakesType(const TObjectDesc& desc) const override;

 protected:
  /// Becomes loaded with these pixels, and runs "load".
  void FinishLoad(std::shared_ptr<TBuffer> buffer);
  /// FinishLoad with the pixels of another member of the dependency group. False when none has any.
  bool LoadFromGroup();
  /// Makes `buffer` the pixels that are shown, and its size the picture's.
  void SetBuffer(std::shared_ptr<TBuffer> buffer);

  static bool ReadPicture(TBuffer& buffer, std::string_view file, TFileMode mode);

  /// Null while unloaded. Shared among the loaded members of the dependency group.
  std::shared_ptr<TBuffer> mBuffer;

 private:
  void SetFlip(int32_t flag, bool on);
  /// Where in the buffer the pixels lie that show at `part` of the picture.
  TRect Mirrored(TRect part) const;
  TRect ToOwnCoordinates(TRect area) const;
};
