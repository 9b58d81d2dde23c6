/*
 * Carries the composed back buffer, its palette and the cursor position to a real window. The
 * constructor makes the window; Create later sizes it, hands its messages to the event handler and
 * allocates the back buffer. Notify then paints from that buffer, so a repaint needs no scene to
 * be rendered. mWindow may be null, and the public methods test for that before they use it.
 */
#include "framework/runtime/win_stage.h"

#include "framework/base/debug_output.h"
#include "framework/base/flags.h"
#include "framework/display/graphic.h"
#include "framework/display/palette.h"
#include "framework/runtime/event_handler.h"
#include "framework/runtime/window.h"
#include "platform/windowing/input.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/windows.h"

TWinStage::TWinStage(std::string_view name, int32_t flags) : TStage(name, flags) {
  TStage::SetClass(kTag);

  uint32_t style = platform::WS_POPUP | platform::WS_SYSMENU;
  if (GetFlag(k_Menubar)) style |= platform::WS_CAPTION | platform::WS_MINIMIZEBOX;
  const TPoint size = TGraphic::GetResolution();
  mWindow = TryMake<TWindow>(style, TStage::GetWindowName(), 0, 0, size.x, size.y);
  if (mWindow == nullptr) {
    TError::OutputWindow("TWinStage:: Could not create window");
    return;
  }
  mWindow->Show();
}

void TWinStage::Create() {
  if (mWindow == nullptr) return;
  // Goes first because it may shrink the back buffer, whose size is read next for both surfaces.
  PlaceWindow();
  const TPoint size = GetBackSize();
  mWindow->CreateSurface(size.x, size.y);
  mWindow->SetWindowProc(TEventHandler::WindowProcedure);
  CreateSurface(size.x, size.y);
}

// Derives the window's outer size and place from mBounds. With a back buffer of 640x480 at a top
// of 100 and a caption of 20, the window becomes 640x500 at a top of 80.
void TWinStage::PlaceWindow() {
  int32_t caption = 0;
  if (GetFlag(k_Menubar) && !TGraphic::GetFastGraphics()) {
    // The caption goes above the back buffer's place, so that the client area lies over it.
    caption = platform::GetSystemMetrics(platform::SM_CYCAPTION);
  } else if (GetFlag(k_Menubar) && TGraphic::GetFullScreen()) {
    const int32_t frameWidth = platform::GetSystemMetrics(platform::SM_CXFRAME);
    const int32_t frameHeight = platform::GetSystemMetrics(platform::SM_CYFRAME);
    SetBackSize(mBounds.width - frameWidth, mBounds.height - frameHeight);
    SetSize(GetWidth() - frameWidth, GetHeight() - frameHeight);
  }
  mWindow->SetSize(mBounds.width, mBounds.height + caption);
  mWindow->SetLoc(mBounds.left, mBounds.top - caption);
}

void TWinStage::Notify(const TEvent& event) {
  if (mWindow == nullptr) return;
  if (event.GetType() == kE_Create) {
    // The palette goes in before the pixels, so that the first picture does not appear in other
    // colours.
    mWindow->SetPalette(GetFadingState() ? GetFadePalette() : GetPalette());
    CopyToWindowWithCursor({0, 0, mBounds.width, mBounds.height});
  } else if (event.GetType() == kE_Refresh) {
    Repaint();
  }
}

void TWinStage::Repaint() {
  const platform::WindowHandle window = mWindow->GetHandle();
  // Without a pending update area there is nothing to paint. Otherwise BeginPaint and EndPaint
  // must both run: they mark the area as valid, and the system would go on asking for a paint
  // without them.
  if (!platform::GetUpdateRect(window)) return;

  const platform::PaintStruct paint = platform::BeginPaint(window);
  if (GetFadingState()) mWindow->SetPalette(GetFadePalette());
  const platform::Rect& area = paint.area;
  CopyToWindowWithCursor({area.left, area.top, area.Width(), area.Height()});
  platform::EndPaint(window, paint);
}

// Copies the colours into the stage's own palette, so the stage keeps no pointer to the caller's.
// During a fade they are stored but not shown.
void TWinStage::SetPalette(TPalette* palette) {
  if (!CopyColors(palette, *GetPalette())) return;
  TGraphic::SetPalette(GetPalette());
  // During a fade the window's palette is the fader's.
  if (GetFadingState()) return;
  ShowPalette(GetPalette());

  if (TGraphic::GetFastGraphics()) {
    CopyColors(palette, *GetPalette());
    if (mWindow != nullptr) mWindow->SetPalette(GetPalette());
  }
}

// Leaves the palette from GetPalette alone, so the true colours remain available while the fader's
// are on show.
void TWinStage::SetFadePalette(TPalette* palette) {
  if (CopyColors(palette, *GetFadePalette())) ShowPalette(GetFadePalette());
}

bool TWinStage::CopyColors(TPalette* from, TPalette& to) {
  if (from == nullptr) {
    TError::OutputWindow("tried to set invalid palette");
    return false;
  }
  to.LoadEntries(from->GetEntries());
  return true;
}

void TWinStage::ShowPalette(TPalette* palette) {
  if (mWindow != nullptr) mWindow->SetPalette(palette);
  mBuffer->SetPalette(palette);
}

void TWinStage::SetCursorPos(TPoint position) {
  // Records the new place first, so that FollowMouse sees no movement when the system's cursor
  // arrives at the same point.
  MoveCursor(position);
  if (mWindow == nullptr) return;
  // The system's cursor is placed in screen coordinates, while the stage works in window
  // coordinates.
  const TPoint onScreen = mWindow->LocalToGlobal(position);
  platform::SetCursorPos({onScreen.x, onScreen.y});
}
