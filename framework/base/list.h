// The framework's collection: a list that may be changed, or destroyed, while it is being walked.
//
//   for (TScene* scene : scenes) scene->Idle();             // head to tail
//   for (TScene* scene : scenes.Reversed()) ...             // tail to head
//
// Both loops use an attached iterator (list_void.h): elements removed meanwhile are not visited,
// and elements added ahead of the walk are. A list of raw pointers never deletes what they point
// to; a list that owns its elements holds std::unique_ptr.
#pragma once

#include <iterator>
#include <utility>

#include "framework/base/exception.h"
#include "framework/base/list_void.h"

template <typename T>
class TList : public TListVoid {
 public:
  struct TListNode : TListVoidNode {
    T mData{};
  };

  TList() = default;

  ~TList() {
    RemoveAll();
    while (mStorage != nullptr) delete std::exchange(mStorage, Typed(mStorage->mNextNode));
  }

  // Adding throws ZRAllocFailedException when there is no spare node and no room for one.
  void AddHead(T item) { addHead(NewNode(std::move(item))); }
  void AddTail(T item) { addTail(NewNode(std::move(item))); }

  /// At the head when `after` is null or not in the list.
  void Insert(T item, const T* after) {
    // The node comes first: the memory relief of its allocation may change the list.
    TListNode& node = NewNode(std::move(item));
    insert(node, FindPosition(after));
  }

  // These leave `item` alone and answer false when the list is empty.
  bool GetHead(T& item) const { return CopyOut(getHead(), item); }
  bool GetTail(T& item) const { return CopyOut(getTail(), item); }
  bool RemoveHead(T& item) { return Recycle(getHead(), &item); }
  bool RemoveTail(T& item) { return Recycle(getTail(), &item); }
  bool RemoveHead() { return Recycle(getHead()); }
  bool RemoveTail() { return Recycle(getTail()); }

  /// Removes the first element equal to `item`. False when there is none.
  bool Remove(const T& item) { return Recycle(findNode(item)); }

  /// Removes the first element that `matches` and hands it over; T{} when there is none.
  template <typename Predicate>
  T Extract(Predicate matches) {
    T item{};
    Recycle(FindNodeIf(matches), &item);
    return item;
  }

  void RemoveAll() {
    while (RemoveHead()) {
    }
  }

  /// `item` must be in the list. Without a position it moves one step.
  void MoveBefore(const T& item, const T* before) {
    moveBefore(NodeOf(item), FindPosition(before));
  }
  void MoveAfter(const T& item, const T* after) { moveAfter(NodeOf(item), FindPosition(after)); }

  bool Contains(const T& item) const { return findNode(item) != nullptr; }

  TListNode* findNode(const T& item) const {
    return FindNodeIf([&item](const T& element) { return element == item; });
  }

  template <typename Predicate>
  TListNode* FindNodeIf(Predicate matches) const {
    TListVoidIteratorForward iterator(*this);
    for (TListVoidNode* node = nullptr; iterator(node);) {
      if (matches(std::as_const(Typed(node)->mData))) return Typed(node);
    }
    return nullptr;
  }

  /// The position of a range-based for loop. It ends early when the list is destroyed.
  template <typename Iterator>
  class Walk {
   public:
    explicit Walk(const TList& list) : mIterator(list) { ++*this; }

    const T& operator*() const { return Typed(mIterator.getCurrentNode())->mData; }
    void operator++() { mEnded = !mIterator.IsAttached() || mIterator.getNextNode() == nullptr; }
    bool operator==(std::default_sentinel_t) const { return mEnded; }

   private:
    Iterator mIterator;
    bool mEnded = false;
  };

  struct ReversedView {
    const TList& list;

    auto begin() const { return Walk<TListVoidIteratorBackward>(list); }
    std::default_sentinel_t end() const { return {}; }
  };

  auto begin() const { return Walk<TListVoidIteratorForward>(*this); }
  std::default_sentinel_t end() const { return {}; }
  ReversedView Reversed() const { return {*this}; }

 private:
  static TListNode* Typed(TListVoidNode* node) { return static_cast<TListNode*>(node); }

  static bool CopyOut(TListVoidNode* node, T& item) {
    if (node != nullptr) item = Typed(node)->mData;
    return node != nullptr;
  }

  TListNode* FindPosition(const T* item) const {
    return item != nullptr ? findNode(*item) : nullptr;
  }

  TListNode& NodeOf(const T& item) const {
    TListNode* node = findNode(item);
    Assert(node != nullptr);
    return *node;
  }

  TListNode& NewNode(T item) {
    TListNode* node =
        mStorage != nullptr ? std::exchange(mStorage, Typed(mStorage->mNextNode)) : new TListNode;
    node->mData = std::move(item);
    return *node;
  }

  bool Recycle(TListVoidNode* node, T* out = nullptr) {
    if (node == nullptr) return false;
    // The element outlives the relinking, since its destructor may use this list.
    T item = std::move(Typed(node)->mData);
    remove(*node);
    node->mNextNode = std::exchange(mStorage, Typed(node));
    if (out != nullptr) *out = std::move(item);
    return true;
  }

  /// Spare nodes, so that a list that is emptied and refilled every frame does not allocate.
  TListNode* mStorage = nullptr;
};

/// A walk that is stepped by hand, and can change the element it stands on.
template <typename T, typename Direction>
class TListIterator : public Direction {
 public:
  explicit TListIterator(const TList<T>& list) : Direction(list) {}

  /// Steps and copies the element into `item`. False at the end.
  bool operator()(T& item) {
    if (this->getNextNode() == nullptr) return false;
    item = Current();
    return true;
  }

  /// Fails an assertion when the walk stands on no element.
  T& Current() const {
    Assert(this->getCurrentNode() != nullptr);
    return static_cast<typename TList<T>::TListNode*>(this->getCurrentNode())->mData;
  }
};

template <typename T>
using TListIteratorForward = TListIterator<T, TListVoidIteratorForward>;
template <typename T>
using TListIteratorBackward = TListIterator<T, TListVoidIteratorBackward>;
