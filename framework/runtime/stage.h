// The stage: the back buffer in which the playing scenes are composed, and from which the program's
// window is refreshed. It also draws the software cursor and runs the palette fades.
//
// Scenes and media use stage coordinates. The window and the back buffer use window coordinates,
// which differ by the stage's offset when a full-screen stage is centred on a larger display.
//
// A change travels in two steps. Invalidate puts an area on the off-screen list, and
// RefreshOffscreen has the scenes render it. What they draw goes on the on-screen list, and
// RefreshOnscreen copies that to the window. The back buffer holds the cursor only during a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/base/list.h"
#include "framework/display/common_buffer.h"
#include "framework/display/palette_fader.h"
#include "framework/display/transparent_color.h"
#include "framework/runtime/scriptable.h"

class TCursor;
class TEvent;
class TScene;
class TWindow;

/// Uses the state kFaded. What needs a real window is left to TWinStage.
class TStage : public TCommonBuffer,
               public TScriptable,
               public TFadeTarget,
               public TTransparentColorSource {
 public:
  static constexpr TClassTag kTag = MakeTag("STAG");

  /// RegisterCursor's answers.
  enum RegisterResult { kCursorRefused = -2, kCursorNameTaken = 0, kCursorRegistered = 1 };

  TStage(std::string_view name, int32_t flags);
  ~TStage() override;

  bool Isa(TClassTag tag) const override { return tag == kTag || TCommonBuffer::Isa(tag); }

  /// "show cursor", "hide cursor", "set cursor" (a TCursor*), "set default cursor" (a name),
  /// "refresh", "refresh all", "fade out" and "fade in" (the number of steps, 30 when absent).
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  // The window.

  /// Sizes the window and the back buffer, and connects the window to the event handler.
  virtual void Create() = 0;
  virtual void Notify(const TEvent& event) = 0;
  virtual void Show();
  virtual void Hide();

  /// False from the moment a quit is granted, although the script that asked for it runs on.
  bool HasWindow() const { return mWindow != nullptr; }
  /// Fails an assertion when there is none.
  virtual TWindow* GetWindow() const;
  virtual void DestroyWindow();

  virtual const std::string& GetWindowName() const { return mWindowName; }
  /// An empty name becomes one space, and an over-long one is cut.
  virtual void SetWindowName(std::string_view name);

  // The stage area, and its offset inside the back buffer.

  TPoint GetSize() const override { return mStageBounds.GetSize(); }
  int32_t GetWidth() const override { return mStageBounds.width; }
  int32_t GetHeight() const override { return mStageBounds.height; }
  virtual void SetSize(TPoint size) { SetSize(size.x, size.y); }
  virtual void SetSize(int32_t width, int32_t height);
  virtual TPoint GetOffset() const { return mStageBounds.GetLocation(); }
  virtual void SetOffset(TPoint offset) { SetOffset(offset.x, offset.y); }
  virtual void SetOffset(int32_t x, int32_t y);

  // The back buffer, and its place on the screen. Changes take effect with Create.

  virtual TPoint GetBackSize() const { return mBounds.GetSize(); }
  virtual void SetBackSize(TPoint size) { SetBackSize(size.x, size.y); }
  virtual void SetBackSize(int32_t width, int32_t height);
  virtual TPoint GetLocation() const { return mBounds.GetLocation(); }
  virtual void SetLocation(TPoint location) { SetLocation(location.x, location.y); }
  virtual void SetLocation(int32_t x, int32_t y);

  // Composition, all in stage coordinates.

  /// One pass: renders, steps the fader, copies to the window and lets the cursor follow the mouse.
  virtual void Idle();
  virtual void Invalidate(const TRect& rect);
  /// Nothing is cleared first: together the scenes must cover every invalid area.
  virtual void RefreshOffscreen();
  virtual void RefreshOnscreen();
  /// Both, for a change that must be seen before the next pass.
  void RefreshNow() {
    RefreshOffscreen();
    RefreshOnscreen();
  }

  void DrawFrom(TBuffer& src, TPoint at, const TDrawMode& mode) override;
  void DrawFrom(TBuffer& src, TPoint at, const TRect& from, const TDrawMode& mode) override;

  /// Keeps the stage off an area, where a movie plays, and hides the cursor while it touches it.
  /// What changes there meanwhile reaches the window after RemoveMask.
  virtual void AddMask(const TRect& rect);
  virtual void RemoveMask();

  TColor GetTransparentColor() const override { return mTransColor; }
  virtual void SetTransparentColor(TColor color) { mTransColor = color; }

  // Palettes and fades.

  TPalette* GetPalette() const override { return mCopyPalette.get(); }
  TPalette* GetFadePalette() const override { return mFadeCopyPalette.get(); }
  void SetPalette(TPalette* palette) override = 0;

  /// Only from black.
  virtual void FadeIn(int32_t steps);
  /// Not from black.
  virtual void FadeOut(int32_t steps);
  void SetFadingState(bool fading) override { mFading = fading; }
  virtual bool GetFadingState() const { return mFading; }
  virtual TPaletteFader* GetPaletteFader() const { return mPalFader.get(); }

  // The software cursor. It shows, and scenes take the mouse, while its level is 1 or more.

  /// Raises the level and answers it. The medium under the cursor runs "mouse enter".
  virtual int32_t ShowCursor();
  /// Lowers the level and answers it. From 1, the medium under the cursor runs "mouse leave".
  virtual int32_t HideCursor();
  virtual void SetCursorLevel(int32_t level);
  virtual int32_t GetCursorLevel() const { return mCursorLevel; }

  /// The picture is borrowed. Null changes nothing.
  virtual void SetCursor(TCursor* cursor);
  virtual TCursor* GetCursor() const { return mCursor; }

  /// In stage coordinates, as of the last Idle.
  virtual TPoint GetCursorPos() const;
  /// Moves the software cursor and the system's, to a point in window coordinates.
  virtual void SetCursorPos(TPoint position) = 0;

  /// The stage takes the picture over only when it registers it. Names are cut to kNameLength.
  virtual RegisterResult RegisterCursor(std::string_view name, std::unique_ptr<TCursor>&& cursor);
  /// Null for an unknown name.
  virtual TCursor* GetRegisteredCursor(std::string_view name) const;
  /// The name of the cursor for media that name none of their own. Empty for none.
  virtual void SetDefaultCursor(std::string_view name);
  virtual const std::string& GetDefaultCursor() const { return mLogicalCursorName; }
  /// Has the front-most scene with a medium under the mouse choose the cursor.
  virtual void RefreshLocalCursors();

  // These three act on the window at once. Positions are in window coordinates.
  virtual void DrawCursor();
  virtual void EraseCursor();
  virtual void EraseDrawCursor(TPoint oldPos, TPoint newPos);

  /// Draws the cursor into the back buffer, and answers the area whose pixels it saved for
  /// RemoveCursorFromOff to put back.
  virtual TRect DrawCursorToOff();
  virtual void RemoveCursorFromOff(const TRect& saved);

 protected:
  /// Copies an area of the back buffer, as it is, to the window if there is one.
  void CopyToWindow(const TRect& area);
  /// The same with the cursor drawn in.
  void CopyToWindowWithCursor(const TRect& area);
  void MoveCursor(TPoint position);

  std::unique_ptr<TWindow> mWindow;
  TList<TRect> mInvalidOffscreen;     ///< Stage coordinates.
  TList<TRect> mInvalidOnscreen;      ///< Window coordinates.
  TList<TRect> mTempInvalidOnscreen;  ///< Held back by the mask; window coordinates.

 private:
  struct CursorRegistryEntry : TGuarded {
    std::string name;
    std::unique_ptr<TCursor> cursor;
  };

  void SetFaded(bool faded) override;
  int32_t GetDisplayColors() const override;

  void CentreOnScreen();
  TRect StageToWindow(TRect rect) const;
  TRect WindowToStage(TRect rect) const;
  void RenderScene(TScene* scene);
  void HoldBackMaskedAreas();

  bool IsCursorDrawable() const;
  TRect CursorRectAt(TPoint position) const;
  TRect ClipToBackBuffer(const TRect& area) const;
  TRect KeepInBackBuffer(TRect area) const;
  TRect DrawCursorToOffAt(TPoint position);
  void FollowMouse();
  void ApplyMaskToCursor(TPoint position);

  TRect mStageBounds;  ///< Window coordinates.
  TColor mTransColor{255, 255, 255};
  std::string mWindowName;

  std::unique_ptr<TPalette> mCopyPalette;
  std::unique_ptr<TPalette> mFadeCopyPalette;
  std::unique_ptr<TPaletteFader> mPalFader;
  bool mFading = false;

  TRect mMask;  ///< Window coordinates.
  bool mMasking = false;

  TCursor* mCursor = nullptr;
  int32_t mCursorLevel = 0;
  TPoint mOldCursorLoc;                          ///< Window coordinates.
  std::unique_ptr<TCommonBuffer> mCursorBuffer;  ///< The pixels under the cursor.
  bool mCursorSaved = false;                     ///< The back buffer holds the cursor.
  bool mCursorMasked = false;                    ///< The mask has hidden the cursor.
  std::string mLogicalCursorName;
  TList<std::unique_ptr<CursorRegistryEntry>> mCursorRegistryList;
};

/// The application's stage, while it has one.
inline TStage* gStage = nullptr;
