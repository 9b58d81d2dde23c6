// Ownership of the objects of C libraries. For use inside the platform layer only.
#pragma once

#include <memory>

namespace platform {

template <auto kRelease>
struct Releaser {
  void operator()(auto* object) const { kRelease(object); }
};

/// Calls `kRelease` on the object in the end.
template <typename T, auto kRelease>
using Owned = std::unique_ptr<T, Releaser<kRelease>>;

}  // namespace platform
