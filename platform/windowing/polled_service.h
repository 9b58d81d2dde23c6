// How other parts of the platform layer (sound, movies) get their turn on the program's thread.
#pragma once

#include <functional>

#include "platform/handle.h"

namespace platform {

/// For as long as it lives, its function is called whenever the program polls the message queue,
/// waits on it or yields: every few milliseconds, unless the program is busy. The function may
/// draw, post messages, and make or destroy services. It is never re-entered.
class PolledService {
 public:
  explicit PolledService(std::function<void()> poll);
  ~PolledService();

  PolledService(const PolledService&) = delete;
  PolledService& operator=(const PolledService&) = delete;

  static void PollAll();

 private:
  Handle<PolledService> mHandle;
};

}  // namespace platform
