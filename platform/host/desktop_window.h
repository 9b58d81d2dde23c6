// A top-level window on the desktop.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/host/host.h"

struct SDL_Window;

namespace platform {

class DesktopWindow;

/// What the windows of one desktop share.
struct Desktop {
  Rect screen;  ///< The main display, whose corner is (0, 0) to the program.
  std::vector<DesktopWindow*> windows;
  /// Called before presenting, so that a busy program still answers the desktop.
  std::function<void()> attend;
};

class DesktopWindow final : public HostWindow {
 public:
  /// Null when the desktop refuses.
  static std::unique_ptr<DesktopWindow> Open(Desktop& desktop, const HostWindowOptions& options);

  DesktopWindow(Desktop& desktop, HostWindowOptions options, SDL_Window* window);
  ~DesktopWindow() override;

  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  void SetBounds(const Rect& bounds) override;
  void SetVisible(bool visible) override;
  void Activate() override;
  /// Only the rows that differ from what is shown already go to the display.
  void Present(Point at, const PixelView& view) override;

  WindowHandle GetHandle() const { return mOptions.handle; }
  SDL_Window* Native() const { return mWindow; }
  /// Where the window is now, which the user and the window manager have a say in.
  Rect CurrentBounds() const;
  /// The display no longer shows what was presented.
  void MarkStale() { mStale = true; }

 private:
  void MoveTo(Point corner);
  bool CoversScreen() const;
  void KeepTopmostInFront() const;
  void TieTopmostToFullScreen() const;

  Desktop& mDesktop;
  HostWindowOptions mOptions;
  SDL_Window* mWindow;
  bool mVisible = false;
  bool mStale = true;
};

}  // namespace platform
