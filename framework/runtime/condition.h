// Conditions, which decide whether a script entry runs. A program derives its own tests from TIf
// and joins them with the three combinators.
#pragma once

#include <initializer_list>

#include "framework/base/list.h"
#include "framework/runtime/watch.h"

class TScene;

class TIf : public TGuarded, public TWatchable {
 public:
  /// The owner, if there is one, deletes the condition when it is uninitialised.
  explicit TIf(TScene* owner = nullptr);
  virtual ~TIf();

  virtual bool Compare() = 0;

  TScene* GetOwner() const { return mOwner; }
  /// Joins and leaves no scene's list.
  void SetOwner(TScene* owner) { mOwner = owner; }

 private:
  TScene* mOwner;
};

/// A combination of any number of parts, which are borrowed and are asked last one first. A part
/// that has been deleted does not hold.
class TCompoundIf : public TIf {
 public:
  TCompoundIf(TScene* owner, std::initializer_list<TIf*> parts);

 protected:
  /// Stops asking at the first part that gives `answer`.
  bool AnyPartAnswers(bool answer) const;

 private:
  TList<TWatch<TIf>> mParts;
};

/// True when it has no parts.
class TAndIf : public TCompoundIf {
 public:
  using TCompoundIf::TCompoundIf;

  bool Compare() override { return !AnyPartAnswers(false); }
};

/// False when it has no parts.
class TOrIf : public TCompoundIf {
 public:
  using TCompoundIf::TCompoundIf;

  bool Compare() override { return AnyPartAnswers(true); }
};

/// The part is borrowed. Once that has been deleted, its negation does not hold either.
class TNotIf : public TIf {
 public:
  TNotIf(TScene* owner, TIf* part) : TIf(owner), mPart(part) {}

  bool Compare() override { return mPart && !mPart->Compare(); }

 private:
  TWatch<TIf> mPart;
};
