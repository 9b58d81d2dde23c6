/*
 * Reads lines one character at a time, and edits by rewriting everything from the position to the
 * end of the file. The public edits open the file first and pass the number of bytes to replace to
 * Splice, directly or through PutLine. mCurrentLine has to follow the file position, so helpers
 * that read ahead restore both.
 */
#include "framework/base/text_file.h"

#include <algorithm>
#include <span>
#include <vector>

#include "platform/byte_order.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool TTextFile::Open() {
  // Every edit calls Open, so an open file must keep its line count.
  if (GetState(kOpen)) return true;
  mCurrentLine = 0;
  return TFile::Open();
}

bool TTextFile::Close() {
  mCurrentLine = 0;
  return TFile::Close();
}

std::optional<std::string> TTextFile::ReadLine() {
  std::optional<char> next = ReadCharacter();
  if (!next) return std::nullopt;

  std::string line;
  for (; next && !IsLineEnd(*next); next = ReadCharacter()) {
    line += *next;
    if (line.size() == k_MaxTextLength) break;
  }
  // After CR, a following LF belongs to the same line end; any other character is put back. At the
  // end of the file there is nothing to put back.
  if (next == '\r' && ReadCharacter().value_or('\n') != '\n') MoveFilePosition(-1);
  ++mCurrentLine;
  return line;
}

void TTextFile::InsertLine(std::string_view text) {
  if (Open()) PutLine(text, 0);
}

void TTextFile::ReplaceLine(std::string_view text) {
  if (Open()) PutLine(text, MeasureLine());
}

void TTextFile::DeleteLine() {
  if (Open()) Splice(MeasureLine(), {});
}

void TTextFile::GotoLine(int32_t line) {
  if (line < 0 || !Open()) return;
  SetFilePosition(0);
  mCurrentLine = 0;
  while (mCurrentLine < line) {
    if (ReadLine()) continue;
    Write(kLineEnd);
    if (++mCurrentLine == line) Write(kLineEnd);
  }
}

std::optional<char> TTextFile::ReadCharacter() {
  uint8_t byte = 0;
  if (Read(std::span(&byte, 1)) == 0) return std::nullopt;
  return static_cast<char>(byte);
}

uint32_t TTextFile::MeasureLine() {
  const uint32_t start = GetFilePosition();
  // Only a line that was read has been counted. At the end of the file the length is 0, so
  // replacing there appends.
  if (ReadLine()) --mCurrentLine;
  const uint32_t length = GetFilePosition() - start;
  SetFilePosition(start);
  return length;
}

bool TTextFile::FollowsUnfinishedLine() {
  const uint32_t position = GetFilePosition();
  if (position == 0 || position != GetFileSize()) return false;
  MoveFilePosition(-1);
  const std::optional<char> last = ReadCharacter();
  SetFilePosition(position);
  return last && !IsLineEnd(*last);
}

void TTextFile::PutLine(std::string_view text, uint32_t replaced) {
  // Adding "x" behind a final "abc" without a line end writes CR LF, "x", CR LF; otherwise the two
  // would merge.
  std::string bytes(FollowsUnfinishedLine() ? kLineEnd : "");
  bytes.append(text).append(kLineEnd);
  if (Splice(replaced, bytes)) ++mCurrentLine;
}

bool TTextFile::Splice(uint32_t replaced, std::string_view text) {
  if (!CheckWritable()) return false;
  const uint32_t start = GetFilePosition();
  const uint32_t size = GetFileSize();
  const auto giveUp = [&] {
    SetFilePosition(start);
    return false;
  };

  std::vector<uint8_t> oldTail(size - std::min(start, size));
  if (Read(oldTail) != oldTail.size() || replaced > oldTail.size()) return giveUp();
  std::string newTail(text);
  newTail += platform::AsText(oldTail).substr(replaced);

  // The part that makes the file longer goes first: on a full disk nothing is overwritten yet.
  const std::string_view inPlace = std::string_view(newTail).substr(0, oldTail.size());
  // Inserting 4 bytes before a tail of 5 gives 9: the last 4 are growth, written at the old end,
  // where reading the tail left the position.
  const std::string_view growth = std::string_view(newTail).substr(inPlace.size());
  if (Write(growth) != growth.size()) {
    SetFilePosition(size);
    SetEOF();
    return giveUp();
  }
  SetFilePosition(start);
  if (Write(inPlace) != inPlace.size()) return giveUp();
  // The position is now the end of the shorter text, so the leftover bytes are cut off here.
  if (newTail.size() < oldTail.size()) SetEOF();
  SetFilePosition(start + static_cast<uint32_t>(text.size()));
  return true;
}
