// A program's chance to look at window messages before the main loop dispatches them.
#pragma once

#include "framework/base/list.h"
#include "platform/windowing/messages.h"

class TEvtFilter {
 public:
  virtual ~TEvtFilter() = default;

  /// True takes the message: neither later filters nor its window see it.
  virtual bool HandleEvent(platform::Message& message) = 0;
};

/// Filters in the order they were added. They are borrowed.
class TEvtFilters {
 public:
  void Add(TEvtFilter* filter) { mEvtFilterList.AddTail(filter); }
  /// However often it was added.
  void Remove(TEvtFilter* filter);
  void RemoveAll() { mEvtFilterList.RemoveAll(); }

  /// True when a filter took the message.
  bool HandleEvent(platform::Message& message);

 private:
  TList<TEvtFilter*> mEvtFilterList;
};
