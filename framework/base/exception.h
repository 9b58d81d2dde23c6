// The exceptions of the framework, and the assertion that guards its invariants.
//
// An exception is nothing but its text: each class puts its own prefix in front of what it is
// given. They are thrown by value, and only ExecuteApp catches them, to show the text.
//
// A destructor cannot pass a failure on, yet some run scripts, which can fail. Such a destructor
// runs each of those steps through KeepFailure, and the failure goes on from the next place that
// may throw:
//
//   TScene::~TScene() {
//     KeepFailure([this] { if (GetState(kPlaying)) TScene::Kill(); });
//     ...
//   }
//   delete scene;
//   ThrowKeptFailure();
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <source_location>
#include <string>
#include <utility>

class ZRException : public std::exception {
 public:
  explicit ZRException(const std::string& text);

  const std::string& getErrorString() const { return mErrorString; }
  const char* what() const noexcept override { return mErrorString.c_str(); }

  /// Shows the exception's text in a message box.
  static void NotifyUser(const ZRException& exception);

 private:
  std::string mErrorString;
};

class ZRDebugException : public ZRException {
 public:
  explicit ZRDebugException(const std::string& text);
};

class ZRAssertException : public ZRDebugException {
 public:
  ZRAssertException(const std::string& file, uint32_t line);
};

class ZRMediaException : public ZRException {
 public:
  ZRMediaException(const std::string& name, const std::string& what);
};

class ZRCorruptMediaException : public ZRMediaException {
 public:
  explicit ZRCorruptMediaException(const std::string& name);
};

class ZRMissingMediaException : public ZRMediaException {
 public:
  explicit ZRMissingMediaException(const std::string& name);
};

class ZRMemoryException : public ZRException {
 public:
  explicit ZRMemoryException(const std::string& text);
};

class ZRAllocFailedException : public ZRMemoryException {
 public:
  explicit ZRAllocFailedException(size_t size);
};

class ZROSException : public ZRException {
 public:
  explicit ZROSException(const std::string& text);
};

/// Keeps the failure that is being handled, to be thrown again by ThrowKeptFailure. Only the first
/// is kept, and none while another exception is on its way out already: that one goes to the box.
void KeepCurrentFailure() noexcept;

/// Runs a step of a destructor that may throw. A failure is kept, and the step ends there; until
/// the failure has been thrown on, every script that would run throws it instead, and so is kept
/// from running, while the destructor goes on to free what it holds.
template <typename Step>
void KeepFailure(Step&& step) noexcept {
  try {
    std::forward<Step>(step)();
  } catch (...) {
    KeepCurrentFailure();
  }
}

bool FailureKept();

/// Throws the kept failure, if there is one, and forgets it.
void ThrowKeptFailure();

/// Throws ZRAssertException with the caller's file and line.
[[noreturn]] void FailAssertion(std::source_location where = std::source_location::current());

/// Checked in every build.
inline void Assert(bool holds, std::source_location where = std::source_location::current()) {
  if (!holds) FailAssertion(where);
}
