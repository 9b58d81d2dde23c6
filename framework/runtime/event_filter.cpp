#include "framework/runtime/event_filter.h"

void TEvtFilters::Remove(TEvtFilter* filter) {
  while (mEvtFilterList.Remove(filter)) {
  }
}

bool TEvtFilters::HandleEvent(platform::Message& message) {
  for (TEvtFilter* filter : mEvtFilterList) {
    if (filter->HandleEvent(message)) return true;
  }
  return false;
}
