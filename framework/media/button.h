// A picture with an up and a down face. It shows the down face while it is pressed and the pointer
// is on it, and runs "user" when a click on it is complete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/media/picture.h"

/// Uses the states kPressed and kDown. With k_Draggable a pressed button follows the mouse. A face
/// whose file cannot be read is empty; the button is loaded all the same.
class ZRButton : public ZRPicture {
 public:
  static constexpr TClassTag kTag = MakeTag("BUTN");

  // The values of SetButtonState. To a plain button, all but the first mean down.
  static constexpr int32_t kButtonUp = 0;
  static constexpr int32_t kButtonDown = 1;
  static constexpr int32_t kButtonOver = -1;
  static constexpr int32_t kButtonKilled = -2;
  static constexpr int32_t kButtonLeft = -3;

  ZRButton(std::string_view up, std::string_view down, int32_t x, int32_t y, int32_t flags,
           TScene* owner, int32_t tag = 0);
  /// Shows the model's faces, and shares their pixels.
  ZRButton(ZRButton& model, int32_t x, int32_t y, int32_t flags, TScene* owner, int32_t tag = 0);

  bool Isa(TClassTag tag) const override { return tag == kTag || ZRPicture::Isa(tag); }
  TClassTag GetType() const override { return kTag; }

  /// The file of the face that is selected.
  const std::string& GetFilename() const override;

  void Load() override;
  /// A visible button stays visible, and loads again when it is next drawn.
  void Unload() override;

  /// The notify handler is never called for a button.
  void Notify(const TEvent& event, TMedium* hit) override;
  /// "up" and "down".
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  virtual void DoButtonClick() { DoScript(kNameUser); }
  /// A button that is not loaded only records the state.
  virtual void SetButtonState(int32_t state);
  /// Presses a visible button for a quarter of a second, in plain sight, and releases it. The
  /// program stands still meanwhile. A draggable button cannot be clicked this way.
  virtual void SimulateClick();

 protected:
  /// Null when there is no memory for even an empty face. The names are for the debug line. Memory
  /// relief may run scripts meanwhile, and so delete the button.
  std::shared_ptr<TBuffer> ReadFace(std::string file, const char* className,
                                    const char* faceName) const;
  /// Takes the face's size, and has the owner redraw what the old and the new face cover.
  void ShowFace(const std::shared_ptr<TBuffer>& face);

 private:
  void Press(TPoint point);
  void Release(bool hit);
  void FollowMouse(TPoint point, const TMedium* hit);

  std::string mDownFilename;
  std::shared_ptr<TBuffer> mUpBuffer;
  std::shared_ptr<TBuffer> mDownBuffer;
};
