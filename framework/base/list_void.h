// The untyped linked list under TList (list.h), and its attached iterators.
//
// The list tells every iterator that is walking it about each node it adds or removes, so a walk
// survives the removal of the node it stands on. Misuse that can be survived writes a debug line
// and changes nothing.
#pragma once

#include <cstdint>

#include "framework/base/heap.h"

class TListVoid;
class TListVoidIterator;

struct TListVoidNode : TGuarded {
  TListVoidNode* mNextNode = nullptr;
  TListVoidNode* mPrevNode = nullptr;
  TListVoid* mNodeList = nullptr;  ///< Null while the node is in no list.
};

/// Links nodes; it does not own them.
class TListVoid : public TGuarded {
 public:
  TListVoid() = default;
  TListVoid(const TListVoid&) = delete;
  TListVoid& operator=(const TListVoid&) = delete;
  ~TListVoid();

  void addHead(TListVoidNode& node);
  void addTail(TListVoidNode& node);
  /// At the head when `after` is null.
  void insert(TListVoidNode& node, TListVoidNode* after);

  /// Null for an empty list.
  TListVoidNode* removeHead();
  TListVoidNode* removeTail();
  void remove(TListVoidNode& node);

  /// One step towards the head when `before` is null or the node itself.
  void moveBefore(TListVoidNode& node, TListVoidNode* before);
  /// One step towards the tail when `after` is null or the node itself.
  void moveAfter(TListVoidNode& node, TListVoidNode* after);

  TListVoidNode* getHead() const { return mHead; }
  TListVoidNode* getTail() const { return mTail; }
  uint32_t GetNumElements() const { return mCount; }
  bool IsEmpty() const { return mCount == 0; }

  void attachIterator(TListVoidIterator& iterator) const;
  void detachIterator(TListVoidIterator& iterator) const;

 private:
  bool CheckUnlisted(const TListVoidNode& node, const char* operation) const;
  bool CheckMine(const TListVoidNode& node, const char* operation, const char* role) const;
  void Link(TListVoidNode& node, TListVoidNode* after);
  TListVoidNode* Unlink(TListVoidNode* node);

  TListVoidNode* mHead = nullptr;
  TListVoidNode* mTail = nullptr;
  uint32_t mCount = 0;
  mutable TListVoidIterator* mIterators = nullptr;
};

/// Attached to its list from construction to destruction. A step from the end of a walk starts the
/// walk again; a step after the list has been destroyed fails an assertion.
class TListVoidIterator {
 public:
  TListVoidIterator(const TListVoidIterator&) = delete;
  TListVoidIterator& operator=(const TListVoidIterator&) = delete;
  virtual ~TListVoidIterator();

  /// Steps, and answers null at the end.
  virtual TListVoidNode* getNextNode() = 0;
  bool operator()(TListVoidNode*& node) { return (node = getNextNode()) != nullptr; }

  void reset() { mCurrent = nullptr; }
  TListVoidNode* getCurrentNode() const { return mCurrent; }

  /// False once the list has been destroyed.
  bool IsAttached() const { return mList != nullptr; }
  TListVoidNode* getHead() const;
  TListVoidNode* getTail() const;

  TListVoidIterator* getNextIterator() const { return mNextIterator; }
  void setNextIterator(TListVoidIterator* next) { mNextIterator = next; }

  virtual void doNodeAdded(const TListVoidNode& /*node*/) {}
  /// The node is out of the list, but its links still tell where it stood.
  virtual void doNodeRemoved(const TListVoidNode& /*node*/) {}

 protected:
  explicit TListVoidIterator(const TListVoid& list);

  TListVoidNode* mCurrent = nullptr;

 private:
  friend class TListVoid;

  const TListVoid* mList;
  TListVoidIterator* mNextIterator = nullptr;
};

class TListVoidIteratorForward : public TListVoidIterator {
 public:
  explicit TListVoidIteratorForward(const TListVoid& list) : TListVoidIterator(list) {}

  TListVoidNode* getNextNode() override;
  void doNodeRemoved(const TListVoidNode& node) override;
};

class TListVoidIteratorBackward : public TListVoidIterator {
 public:
  explicit TListVoidIteratorBackward(const TListVoid& list) : TListVoidIterator(list) {}

  TListVoidNode* getNextNode() override;
  void doNodeRemoved(const TListVoidNode& node) override;
};
