// A file that is read and edited line by line. Edits move the whole rest of the file, so it is
// meant for small ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base/file.h"

inline constexpr size_t k_MaxTextLength = 255;

/// Lines end with CR LF, CR or LF when read, and with CR LF when written. Edits need kF_Write, and
/// one that does not fit on the disk leaves the file as it was.
class TTextFile : public TFile {
 public:
  using TFile::TFile;

  bool Open() override;
  bool Close() override;

  /// Nothing at the end of the file. A line longer than k_MaxTextLength reads as several.
  virtual std::optional<std::string> ReadLine();

  /// Inserts at the current position, which ends up after the new line.
  virtual void InsertLine(std::string_view text);
  virtual void ReplaceLine(std::string_view text);
  /// Removes the line that begins at the current position.
  virtual void DeleteLine();

  /// A file that is too short is padded with empty lines up to and including this one, and the
  /// position is then its end.
  virtual void GotoLine(int32_t line);
  /// Counted from 0.
  virtual int32_t CurrentLine() const { return mCurrentLine; }

 private:
  int32_t mCurrentLine = 0;
};
