/*
 * Builds file names from a prefix or a printf format and keeps the latest in the maker, so that
 * Make can return a reference.
 */
#include "framework/base/file_maker.h"

#include <cstdarg>
#include <utility>

#include "framework/base/exception.h"
#include "framework/base/text.h"

const std::string& ZRBaseFileMaker::Make(int32_t /*unused*/, ...) { FailAssertion(); }

ZRFileMaker::ZRFileMaker(std::string_view baseName) : mBaseName(baseName) {
  Assert(baseName.size() < kPathSize);
}

const std::string& ZRFileMaker::Make(std::string_view name) {
  Assert(mBaseName.size() + name.size() < kPathSize);
  // Nothing is put between the two parts, so a folder prefix must bring its own trailing
  // backslash.
  return mFullName = mBaseName + std::string(name);
}

ZRFileMakerEx::ZRFileMakerEx(std::string_view format) : mFormat(format) {
  Assert(format.size() < kPathSize);
}

const std::string& ZRFileMakerEx::Make(int32_t unused, ...) {
  va_list arguments;
  va_start(arguments, unused);
  std::string name = FormatV(mFormat.c_str(), arguments);
  va_end(arguments);
  Assert(name.size() < kPathSize);
  return mFullName = std::move(name);
}
