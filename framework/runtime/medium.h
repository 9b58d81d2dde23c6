// The base of everything a scene holds: pictures, buttons, hotspots, timers, sounds and movies.
//
// A medium built with an owner joins that scene, which owns it from then on (TScene::Create). It
// may still be deleted earlier, even from inside one of its own scripts: see watch.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/base/base.h"
#include "framework/base/file.h"
#include "framework/base/flags.h"
#include "framework/base/list.h"
#include "framework/runtime/exemplar.h"

class TEvent;
class TMedium;
class TScene;

/// The number by which a scene finds a medium.
class TTag {
 public:
  explicit TTag(int32_t tag = 0) : mTag(tag) {}

  int32_t GetTag() const { return mTag; }
  void SetTag(int32_t tag) { mTag = tag; }

 private:
  int32_t mTag;
};

/// Hears of the events that hit a medium which has k_WantsNotify.
class TNotifyHandler {
 public:
  virtual void Notify(const TEvent& event, TMedium* medium) = 0;

 protected:
  ~TNotifyHandler() = default;
};

class TMedium : public TBase, public TTag, public ZRExemplar {
 public:
  static constexpr TClassTag kTag = MakeTag("MEDM");
  static constexpr TClassTag kDescType = MakeTag("medm");

  TMedium() = default;
  TMedium(int32_t flags, TScene* owner, int32_t tag = 0);
  TMedium(std::string_view file, int32_t flags, TScene* owner, int32_t tag = 0);
  ~TMedium() override;

  // k_WantsIdle and k_WantsNotify put the medium into its owner's lists. Only ClearFlag takes it
  // out again.
  void SetFlag(int32_t bits) override;
  void SetFlags(int32_t value) override;
  void ClearFlag(int32_t bits) override;

  virtual bool Isa(TClassTag tag) const { return tag == kTag; }
  virtual TClassTag GetType() const { return kTag; }

  TScene* GetOwner() const { return mOwner; }
  /// Joins and leaves no scene's lists.
  void SetOwner(TScene* owner) { mOwner = owner; }

  /// Empty when the medium has no file.
  virtual const std::string& GetFilename() const { return mFilename; }
  virtual void SetFilename(std::string_view name) { mFilename = name; }
  /// Where the file is looked for.
  TFileMode GetFileMode() const { return GetFlag(k_FastMedia) ? kF_FastMedia : kF_Media; }

  // Here these only run the script of their name.
  virtual void Load() { DoScript(kNameLoad); }
  virtual void Unload() { DoScript(kNameUnload); }
  virtual void Kill() { DoScript(kNameKill); }

  /// Called on every pass of a playing scene while the medium has k_WantsIdle.
  virtual void Idle() {}

  /// `hit` is the medium under the mouse: this one, another or null.
  virtual void Notify(const TEvent& event, TMedium* hit);
  /// The handler is borrowed. Answers the one it replaces.
  TNotifyHandler* SetNotifyHandler(TNotifyHandler* handler);

  /// "load", "unload" and "kill".
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  // Media that show the same file form a dependency group, and share what they have loaded.

  /// Takes `other` into this medium's group, and out of any other.
  void RegisterDependent(TMedium* other);
  void UnregisterDependent(TMedium* other);
  /// The first other member of the group that is loaded, or null.
  TMedium* DependentLoaded() const;

  /// Takes (flags) or (file, flags), the flags as a number.
  ZRExemplar* CreateCopy(const TObjectDesc& desc, TScene* owner) override;
  bool MakesType(const TObjectDesc& desc) const override;

 protected:
  /// Takes the medium out of all its owner's lists, and leaves it without an owner.
  void LeaveOwner();

 private:
  using Group = TList<TMedium*>;

  void FileWithOwner(int32_t bits, bool on);

  void AddDependent(TMedium* other);
  void RemoveDependent(TMedium* other);
  void SetDependencyList(std::shared_ptr<Group> list) { mDependents = std::move(list); }

  std::string mFilename;
  std::shared_ptr<Group> mDependents;
  TScene* mOwner = nullptr;
  TNotifyHandler* mNotifyHandler = nullptr;
};
