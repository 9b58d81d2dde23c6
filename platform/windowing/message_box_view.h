// How a message box looks: where its parts lie, and drawing them. For use inside the platform layer
// only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"
#include "platform/windowing/window_system.h"

namespace platform {

class MessageBoxView {
 public:
  /// Buttons count from the left.
  struct ButtonState {
    size_t focused = 0;
    std::optional<size_t> hovered;
    std::optional<size_t> pressed;

    bool operator==(const ButtonState&) const = default;
  };

  explicit MessageBoxView(const MessageBoxRequest& request);
  ~MessageBoxView();

  MessageBoxView(const MessageBoxView&) = delete;
  MessageBoxView& operator=(const MessageBoxView&) = delete;

  Size GetSize() const { return mSize; }
  size_t ButtonCount() const { return mButtons.size(); }
  Answer AnswerOf(size_t button) const { return mButtons[button].answer; }
  std::optional<size_t> ButtonAt(Point point) const;

  /// Draws the whole box in one piece, so that it never flickers.
  void Draw(Window& window, const ButtonState& state) const;

 private:
  class Sheet;

  struct Button {
    std::string_view label;
    Answer answer;
    Rect area{};
  };

  void LayOut();
  void DrawIcon(Sheet& sheet) const;
  void DrawButton(Sheet& sheet, size_t index, const ButtonState& state) const;

  std::string mCaption;
  std::string mText;
  uint32_t mIcon;
  FontHandle mCaptionFont;
  FontHandle mTextFont;
  Size mSize;
  Rect mCaptionArea;
  Rect mTextArea;
  std::vector<Button> mButtons;
};

}  // namespace platform
