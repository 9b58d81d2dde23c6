// Ownership of one of the host's file descriptors. For use inside the platform layer only.
#pragma once

#include <string>
#include <utility>

namespace platform {

/// Null when made from a negative number, which is how the host's calls fail.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : mNumber(number) {}
  Descriptor(Descriptor&& other) noexcept : mNumber(std::exchange(other.mNumber, -1)) {}
  ~Descriptor() { Close(); }

  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(mNumber, other.mNumber);
    return *this;
  }

  explicit operator bool() const { return mNumber >= 0; }
  int Get() const { return mNumber; }
  /// A host path that leads to the open object, wherever it has moved.
  std::string HostLink() const;

  /// Leaves the closing to whoever has taken the number over.
  void Release() { mNumber = -1; }
  /// False when null, or when the host reports an error.
  bool Close();

 private:
  int mNumber = -1;
};

}  // namespace platform
