// Makers of media file names, so that a scene can name its many pictures compactly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/base/heap.h"

/// A name stays valid until its maker's next Make. A prefix, format or name that does not fit
/// kPathSize fails an assertion.
class ZRBaseFileMaker : public TGuarded {
 public:
  virtual ~ZRBaseFileMaker() = default;

  virtual const std::string& Make(std::string_view name) = 0;
  /// The first argument only selects this form: pass 0. Fails an assertion unless overridden.
  virtual const std::string& Make(int32_t unused, ...);
};

/// Puts a folder in front of each name.
class ZRFileMaker : public ZRBaseFileMaker {
 public:
  explicit ZRFileMaker(std::string_view baseName = {});

  using ZRBaseFileMaker::Make;
  const std::string& Make(std::string_view name) override;

 private:
  std::string mBaseName;
  std::string mFullName;
};

/// Fills in a printf format, which is never text from outside the program.
class ZRFileMakerEx : public ZRBaseFileMaker {
 public:
  explicit ZRFileMakerEx(std::string_view format = {});

  /// The name made last.
  const std::string& Make(std::string_view /*name*/) override { return mFullName; }
  const std::string& Make(int32_t unused, ...) override;

 private:
  std::string mFormat;
  std::string mFullName;
};
