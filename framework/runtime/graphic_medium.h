// The base of every medium that can be seen or clicked: a rectangle on its scene, a visible state,
// and the mouse behaviour that runs the scripts "mouse down", "user", "mouse up", "mouse enter" and
// "mouse leave". It also keeps the one record of which medium lies under the cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/base/geometry.h"
#include "framework/display/color.h"
#include "framework/runtime/medium.h"

class TBuffer;

/// Uses the states kVisible and kPressed. Every constructor adds the flag k_Graphical.
class ZRGraphic : public TMedium {
 public:
  static constexpr TClassTag kTag = MakeTag("GRPC");

  ZRGraphic();
  ZRGraphic(int32_t flags, TScene* owner, int32_t tag = 0);
  ZRGraphic(std::string_view file, int32_t flags, TScene* owner, int32_t tag = 0);
  ~ZRGraphic() override;

  // kVisible puts the medium into its owner's visible list, and only ClearState takes it out again.
  // Either may change the medium under the cursor, and so run a "mouse leave" script.
  void SetState(int32_t bits) override;
  void SetStates(int32_t value) override;
  void ClearState(int32_t bits) override;

  bool Isa(TClassTag tag) const override { return tag == kTag || TMedium::Isa(tag); }
  TClassTag GetType() const override { return kTag; }

  void Load() override = 0;
  void Unload() override = 0;
  void Kill() override = 0;

  // An override does its own work and then calls these, which change the state and run the script.
  virtual void Show() = 0;
  virtual void Hide() = 0;

  /// `point` is in scene coordinates.
  virtual bool CheckHit(TPoint point, TColor transparent) = 0;
  /// Draws the part `source`, in the medium's own coordinates, with that part's corner at `at`.
  virtual void Render(TBuffer& target, TPoint at, const TRect& source, TColor transparent) = 0;

  virtual void Move(int32_t x, int32_t y);
  /// `rect` is in the medium's own coordinates.
  virtual void Clip(const TRect& rect);
  /// Invalidates nothing.
  virtual void ClipOff() { mClipping = false; }

  /// In scene coordinates. Loads the medium first, since its size comes with its data.
  TRect GetBounds();
  /// The bounds as they stand, loaded or not.
  const TRect& PeekBounds() const { return mBounds; }
  TPoint GetSize() const { return mBounds.GetSize(); }

  /// The name of the stage's cursor that is shown over this medium; empty for the default one.
  virtual const std::string& GetCursor() const { return mCursorName; }
  virtual void SetCursor(std::string_view name) { mCursorName = name; }

  void Notify(const TEvent& event, TMedium* hit) override;
  /// "show", "hide", and "set cursor" with a text.
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  /// The medium that was last found under the cursor, or null.
  static TMedium* GetMediumUnderCursor() { return sMediumUnderCursor.Get(); }
  static void SetMediumUnderCursor(TMedium* medium) { sMediumUnderCursor = medium; }
  static void ClearMediumUnderCursor() { sMediumUnderCursor = {}; }
  /// Looks again. A medium that is no longer under the cursor runs "mouse leave".
  static void SetMediumUnderCursor();
  /// Has the medium under the cursor, if there is one, run its script `reason`.
  static void RunScriptUnderCursor(const TSharedName& reason);
  /// The front-most medium of any scene, playing or not, at the stage's cursor position, or null.
  static ZRGraphic* FindMediumAtCursor();

 protected:
  /// Has the owner, if there is one, redraw the medium's rectangle.
  void InvalidateBounds() const;

  /// For a mouse move: when it has just come onto this medium, runs "mouse enter" here and then
  /// "mouse leave" on the medium it left. False when a script has deleted this one.
  bool TrackCursor(const TMedium* hit);
  /// Moves by as much as the mouse has since mClickLocation.
  void DragTo(TPoint point);

  TRect mBounds;
  /// Where the mouse was pressed, or where the last step of a drag ended.
  TPoint mClickLocation;
  TRect mClipRect;
  bool mClipping = false;

 private:
  void FileAsVisible(bool visible);
  /// Looks for the medium under the cursor again if the cursor lies in the bounds. False when a
  /// script has deleted this medium.
  bool TestCursor();
  void RefreshOwnerCursors() const;

  void MouseDown(const TEvent& event, TMedium* hit);
  void MouseUp(const TEvent& event, TMedium* hit);
  void MouseMove(const TEvent& event, TMedium* hit);

  static TWatch<TMedium> sMediumUnderCursor;

  std::string mCursorName;
};
