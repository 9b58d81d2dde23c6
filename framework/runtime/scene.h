// A scene: one layer of the picture on the stage, and the unit that the application plays, idles,
// stops and frees. It owns its media and conditions, drives the media through their life, and runs
// a script of its own, named after the step, at each step of its own.
//
// Its lists run from the back (head) to the front (tail). Scene coordinates start at the top left
// corner of its bounds.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/base/base.h"
#include "framework/base/flags.h"
#include "framework/base/geometry.h"
#include "framework/base/list.h"
#include "framework/runtime/graphic_medium.h"
#include "framework/runtime/scriptable.h"

inline const TSharedName kNameLocalCursorsOff{"local cursors off"};
inline const TSharedName kNameLocalCursorsOn{"local cursors on"};

/// Uses the states kPlaying, kStopPending, kLoaded and kInitialised.
class TScene : public TBase, public TScriptable {
 public:
  // The states in which Uninit and Unload are under way.
  static constexpr int32_t k_IsUniniting = 1 << k_UserState;
  static constexpr int32_t k_IsUnloading = 1 << (k_UserState + 1);
  /// The flag that shows the stage's default cursor over every medium.
  static constexpr int32_t k_IgnoreLocalCursors = 1 << k_UserFlag;

  /// Memory relief may uninitialise a scene that is not playing, and so delete its media, inside
  /// any allocation. While one of these exists it does not. The scene may be null.
  class Pin {
   public:
    explicit Pin(TScene* scene);
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;
    ~Pin();

   private:
    TWatch<TScene> mScene;
  };

  // A new scene joins the application, which deletes it in the end. Without bounds it covers the
  // stage.
  explicit TScene(int32_t flags = k_NoFlag);
  TScene(const TRect& bounds, int32_t flags);
  ~TScene() override;

  bool IsPinned() const { return mPins > 0; }

  /// Builds a medium or a condition from `args`, which name this scene as its owner. The result is
  /// borrowed: the scene deletes the object when it is uninitialised.
  template <typename T, typename... Args>
  T* Create(Args&&... args) {
    const Pin pin(this);
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    Assert(object->GetOwner() == this);
    return object.release();
  }

  /// An override creates the scene's media.
  virtual void Init();
  /// Loads the media that have k_Preload.
  virtual void Load();
  /// Initialises and loads the scene, then starts its k_Autoplay and k_Autoshow media.
  virtual void Play();
  /// Ends the media at once. The scene itself plays on until its next Idle, which runs "stop".
  virtual void Stop();
  virtual void Idle();
  /// Ends the media and the scene at once.
  virtual void Kill();
  virtual void Unload();
  /// Deletes the media and the conditions. Refused while the scene plays.
  virtual void Uninit();

  /// Each lifecycle step but Kill, the changes of order with a medium as their parameter, and the
  /// two local-cursor switches.
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  // The media and the conditions call these as they come, go and change. A medium that is added
  // leaves any other scene.
  virtual void AddMedium(TMedium* medium);
  virtual void RemoveMedium(TMedium* medium);
  virtual void SetMediumIdle(TMedium* medium, bool on);
  virtual void SetMediumNotify(TMedium* medium, bool on);
  virtual void SetMediumVisible(TMedium* medium, bool on);
  virtual void AddIf(TIf* condition);
  virtual void RemoveIf(TIf* condition);

  // The order of the media. A null medium is ignored. Without `other`, a medium moves one place.
  // To the front or the back, a medium that is not this scene's is added to it.
  virtual void Promote(TMedium* medium, TMedium* other = nullptr);
  virtual void PromoteToFront(TMedium* medium);
  virtual void Demote(TMedium* medium, TMedium* other = nullptr);
  virtual void DemoteToBack(TMedium* medium);
  /// Moves a visible medium to its place in the visible list. False when it is not this scene's.
  virtual bool SortVisibleMedium(TMedium* medium);

  const TList<TMedium*>& GetMedia() const { return mMedia; }
  const TList<ZRGraphic*>& GetVisibleMedia() const { return mVisibleMedia; }
  /// The back-most medium with this tag, or null.
  TMedium* FindMedium(int32_t tag) const;
  /// The visible media that a point in scene coordinates hits, back to front.
  std::unique_ptr<TList<ZRGraphic*>> GetMediaAtPoint(TPoint point);
  /// The front-most of those, or null.
  ZRGraphic* GetTopMediumAtPoint(TPoint point) const;

  // True when the event is consumed: a mouse event that hit a medium.
  virtual bool Notify(const TEvent& event);
  virtual bool HandleMouse(const TEvent& event);
  virtual bool HandleKey(const TEvent& event);

  /// Shows the cursor of the medium under the mouse. False when no medium of this scene is there.
  virtual bool RefreshLocalCursors();

  /// Draws what the visible media show of `clip`, which is in stage coordinates.
  virtual void Render(TBuffer& target, const TRect& clip, TColor transparent);
  /// Has the stage redraw a rectangle given in scene coordinates.
  virtual void Invalidate(const TRect& rect);

  int32_t GetSceneID() const { return mSceneID; }
  void SetSceneID(int32_t id) { mSceneID = id; }
  /// A scene with a higher layer stands further back.
  int32_t GetLayer() const { return mLayer; }
  void SetLayer(int32_t layer);
  /// In stage coordinates.
  TRect GetBounds() const { return mBounds; }
  /// Invalidates nothing.
  void SetBounds(const TRect& bounds) { mBounds = bounds; }

  [[nodiscard]] TRect StageRectToSceneRect(TRect rect) const;
  [[nodiscard]] TRect SceneRectToStageRect(TRect rect) const;
  [[nodiscard]] TPoint StagePointToScenePoint(TPoint point) const;
  [[nodiscard]] TPoint ScenePointToStagePoint(TPoint point) const;

 private:
  void StartMedia();
  // These three answer false when a script has deleted the scene.
  bool KillMedia();
  bool LeaveStage();
  bool DeleteContents();

  /// True when the medium has joined the list, at its tail.
  template <typename Medium>
  bool SetListed(TList<Medium*>& list, const char* listName, Medium* medium, bool on);
  void Restack(TMedium* medium);
  void ChooseCursor(ZRGraphic* medium) const;
  void InvalidateAll() const;

  /// The medium of any scene whose cursor was chosen last.
  static TWatch<ZRGraphic> sLastHitMedium;

  int32_t mSceneID = 0;
  int32_t mLayer = 0;
  int32_t mPins = 0;
  TRect mBounds;
  TList<TMedium*> mMedia;  ///< Owned.
  TList<TMedium*> mIdleMedia;
  TList<TMedium*> mNotifyMedia;
  TList<ZRGraphic*> mVisibleMedia;  ///< In the order of mMedia.
  TList<TIf*> mIfs;                 ///< Owned.
};
