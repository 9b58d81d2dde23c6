// The stage bound to a top-level window, which it creates, sizes and repaints.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/runtime/stage.h"

class TWinStage : public TStage {
 public:
  static constexpr TClassTag kTag = MakeTag("WSTG");

  /// Shows the window at once: with a caption for the flag k_Menubar, else without a border. Its
  /// messages get the system's default handling until Create.
  TWinStage(std::string_view name, int32_t flags);

  bool Isa(TClassTag tag) const override { return tag == kTag || TStage::Isa(tag); }

  void Create() override;
  /// Paints on kE_Create and kE_Refresh.
  void Notify(const TEvent& event) override;

  // Both copy the palette's colours.
  void SetPalette(TPalette* palette) override;
  void SetFadePalette(TPalette* palette) override;

  void SetCursorPos(TPoint position) override;

 private:
  void PlaceWindow();
  void Repaint();
  /// False, after a debug line, when there is no palette to copy.
  static bool CopyColors(TPalette* from, TPalette& to);
  void ShowPalette(TPalette* palette);
};
