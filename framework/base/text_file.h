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

  /// Nothing at the end of the file. Whatever follows k_MaxTextLength characters, be it only the
  /// line end, is left for the next call.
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
  std::optional<char> ReadCharacter();
  /// The length of the line at the position, with its line end.
  uint32_t MeasureLine();
  /// True at the end of a file whose last line has no line end.
  bool FollowsUnfinishedLine();

  void PutLine(std::string_view text, uint32_t replaced);
  /// Puts `text` in the place of the `replaced` bytes at the position, which ends up after it.
  bool Splice(uint32_t replaced, std::string_view text);

  int32_t mCurrentLine = 0;
};
