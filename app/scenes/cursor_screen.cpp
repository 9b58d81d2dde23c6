#include "app/scenes/cursor_screen.h"

#include <memory>

#include "framework/base/util.h"
#include "framework/runtime/cursor.h"
#include "framework/runtime/stage.h"

void GSceneCursorScreen::Init() {
  constexpr std::string_view kName = "default cursor";

  TUtil::HideCursor();
  // The cursor's picture is cut out as it is read.
  gStage->SetTransparentColor(CutOutColor());
  gStage->SetCursorLevel(1);
  gStage->RegisterCursor(
      kName, std::make_unique<TCursor>(R"(interfac\common\cur_def.dib)", kF_Media, 2, 1));
  gStage->SetDefaultCursor(kName);
}
