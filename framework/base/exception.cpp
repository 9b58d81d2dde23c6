/*
 * Builds the exception texts from localised pieces and holds the one failure that a destructor
 * could not throw. Each constructor hands its base a longer text, so the most general prefix ends
 * up in front. KeepCurrentFailure fills the single slot, and ThrowKeptFailure empties it.
 */
#include "framework/base/exception.h"

#include "framework/base/locale.h"
#include "platform/windowing/message_box.h"

namespace {

/// The string resources that replace the pieces of an exception's text.
enum StringId : uint32_t {
  kExceptionId = 100,
  kDebugId = 101,
  kAssertionId = 102,
  kAtLineId = 103,
  kMediaId = 104,
  kCorruptId = 105,
  kMemoryId = 106,
  kAllocationId = 107,
  kOSId = 108,
  kMissingId = 109,
};

/// What a destructor could not pass on.
std::exception_ptr& KeptFailure() {
  static std::exception_ptr failure;
  return failure;
}

}  // namespace

ZRException::ZRException(const std::string& text)
    : mErrorString(localestring(kExceptionId, "Trellan 2 Exception: ") + text) {}

void ZRException::NotifyUser(const ZRException& exception) {
  platform::MessageBox({}, exception.getErrorString(), platform::kDefaultCaption,
                       platform::MB_TASKMODAL);
}

ZRDebugException::ZRDebugException(const std::string& text)
    : ZRException(localestring(kDebugId, "*DEBUG* ") + text) {}

ZRAssertException::ZRAssertException(const std::string& file, uint32_t line)
    : ZRDebugException(localestring(kAssertionId, "Assertion failed in ") + file +
                       localestring(kAtLineId, " at line ") + numberstring(line)) {}

ZRMediaException::ZRMediaException(const std::string& name, const std::string& what)
    : ZRException(localestring(kMediaId, "Media: ") + name + what) {}

ZRCorruptMediaException::ZRCorruptMediaException(const std::string& name)
    : ZRMediaException(name, localestring(kCorruptId, " corrupt")) {}

// The name stands between prefix and ending: "intro" gives "Trellan 2 Exception: Media: intro
// missing" with the default pieces.
ZRMissingMediaException::ZRMissingMediaException(const std::string& name)
    : ZRMediaException(name, localestring(kMissingId, " missing")) {}

ZRMemoryException::ZRMemoryException(const std::string& text)
    : ZRException(localestring(kMemoryId, "Memory: ") + text) {}

ZRAllocFailedException::ZRAllocFailedException(size_t size)
    : ZRMemoryException(std::to_string(size) +
                        localestring(kAllocationId, " byte allocation failed")) {}

ZROSException::ZROSException(const std::string& text)
    : ZRException(localestring(kOSId, "*OS* ") + text) {}

void FailAssertion(std::source_location where) {
  throw ZRAssertException(where.file_name(), where.line());
}

void KeepCurrentFailure() noexcept {
  // The exception being handled is already caught and so not counted. A count above zero means
  // that another one is unwinding the stack.
  if (KeptFailure() == nullptr && std::uncaught_exceptions() == 0) {
    KeptFailure() = std::current_exception();
  }
}

bool FailureKept() { return KeptFailure() != nullptr; }

void ThrowKeptFailure() {
  // The slot is emptied before the throw, so the failure is thrown on once and a later one can be
  // kept.
  if (KeptFailure() != nullptr) std::rethrow_exception(std::exchange(KeptFailure(), nullptr));
}
