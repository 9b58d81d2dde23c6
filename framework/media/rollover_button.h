// A button with a third face, which it shows while the pointer rests on it and the left mouse
// button is not held.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/media/button.h"

class ZRRolloverButton : public ZRButton {
 public:
  static constexpr TClassTag kTag = MakeTag("RLBT");

  ZRRolloverButton(std::string_view up, std::string_view down, std::string_view over, int32_t x,
                   int32_t y, int32_t flags, TScene* owner, int32_t tag = 0);
  /// Shows the model's faces, and shares their pixels.
  ZRRolloverButton(ZRRolloverButton& model, int32_t x, int32_t y, int32_t flags, TScene* owner,
                   int32_t tag = 0);

  bool Isa(TClassTag tag) const override { return tag == kTag || ZRButton::Isa(tag); }
  TClassTag GetType() const override { return kTag; }

  const std::string& GetFilename() const override;

  void Load() override;
  void Unload() override;
  void Kill() override;

  /// "mouse enter", "mouse leave" and "mouse up", which its scripts of these names send to itself.
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  /// kButtonUp means over while the button is under the cursor; kButtonKilled and kButtonLeft mean
  /// up wherever the cursor is.
  void SetButtonState(int32_t state) override;

 private:
  void ScriptRollover();

  std::string mOverFilename;
  std::shared_ptr<TBuffer> mOverBuffer;
  bool mOver = false;
};
