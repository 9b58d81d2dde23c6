// A borrowed pointer that turns null when its object is destroyed.
//
// Scripts run inside the step that triggers them, and may delete the very object whose step it is.
// Code that goes on after anything that can run a script asks first whether it still may:
//
//   if (!DoScript(kNameHide)) return;    // after the object's own script
//
//   const TWatch self(this);             // after any other call
//   Load();
//   if (!self) return;
#pragma once

#include <memory>

/// The base of everything that can be watched.
class TWatchable {
 public:
  TWatchable(const TWatchable&) = delete;
  TWatchable& operator=(const TWatchable&) = delete;

 protected:
  TWatchable() = default;
  ~TWatchable() = default;

 private:
  template <typename T>
  friend class TWatch;

  std::shared_ptr<const bool> mLife = std::make_shared<const bool>(true);
};

template <typename T>
class TWatch {
 public:
  constexpr TWatch() = default;
  TWatch(T* object) : mObject(object) {
    if (object != nullptr) mLife = static_cast<const TWatchable*>(object)->mLife;
  }

  T* Get() const { return mLife.expired() ? nullptr : mObject; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// True when there was an object, and it has been destroyed.
  bool IsLost() const { return mObject != nullptr && mLife.expired(); }

 private:
  T* mObject = nullptr;
  std::weak_ptr<const bool> mLife;
};
