#include "framework/base/config_file.h"

#include <cstddef>

#include "platform/text.h"

namespace {

bool IsHeader(std::string_view line) { return line.starts_with('['); }

std::string HeaderOf(std::string_view name) { return std::string("[").append(name).append("]"); }

std::string KeyLineOf(std::string_view key, std::string_view value) {
  return std::string(key).append("=").append(value);
}

// The first equals sign splits the line: "a=b=c" gives the key "a" and the value "b=c". A line
// without one is no key line and gives nothing.
std::optional<TConfigFile::KeyValue> SplitKeyLine(const std::string& line) {
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return std::nullopt;
  return TConfigFile::KeyValue{line.substr(0, equals), line.substr(equals + 1)};
}

}  // namespace

// NOLINTBEGIN(bugprone-unchecked-optional-access): it overlooks the condition of a loop.

bool TConfigFile::GotoSection(std::string_view name) {
  if (!SkipTo(0)) return false;
  const std::string header = HeaderOf(name);
  while (const std::optional<std::string> line = mTextFile.ReadLine()) {
    if (!platform::EqualIgnoringCase(*line, header)) continue;
    mSectionLine = mTextFile.CurrentLine() - 1;
    ResetListKeyValues();
    return true;
  }
  return false;
}

std::optional<std::string> TConfigFile::GetKeyValue(std::string_view key) {
  const std::optional<KeyLine> found = FindKey(key);
  if (!found) return std::nullopt;
  return found->value;
}

std::optional<std::string> TConfigFile::ListSections() {
  if (!SkipTo(++mSectionListLine)) return std::nullopt;
  while (const std::optional<std::string> line = mTextFile.ReadLine()) {
    // The last character is taken to be the bracket.
    if (IsHeader(*line)) return line->substr(1, line->size() - 2);
    ++mSectionListLine;
  }
  return std::nullopt;
}

std::optional<TConfigFile::KeyValue> TConfigFile::ListKeyValues() {
  if (mKeyValuesListLine == kNoLine) ResetListKeyValues();
  if (!SkipTo(mKeyValuesListLine)) return std::nullopt;
  while (const std::optional<std::string> line = ReadSectionLine()) {
    // Counted before the split, so lines without an equals sign are passed for good. A header ends
    // the loop uncounted, and later calls stop at it again.
    ++mKeyValuesListLine;
    if (std::optional<KeyValue> entry = SplitKeyLine(*line)) return entry;
  }
  return std::nullopt;
}

void TConfigFile::AddSection(std::string_view name) {
  if (!SkipTo(0)) return;
  mTextFile.InsertLine(HeaderOf(name));
  // Unless the header went in, line 0 is another section's.
  if (mTextFile.CurrentLine() == 1) mSectionLine = 0;
}

void TConfigFile::DeleteSection() {
  if (mSectionLine == kNoLine || !SkipTo(mSectionLine + 1)) return;
  // The count starts at 1 for the header itself. The lines are counted first and then deleted from
  // the header's place, so a header with two lines takes three deletions.
  int32_t count = 1;
  while (ReadSectionLine()) ++count;
  SkipTo(mSectionLine);
  for (; count > 0; --count) mTextFile.DeleteLine();
}

void TConfigFile::AddKeyValue(std::string_view key, std::string_view value) {
  if (mSectionLine == kNoLine) return;
  mTextFile.GotoLine(mSectionLine + 1);
  mTextFile.InsertLine(KeyLineOf(key, value));
}

void TConfigFile::ModifyKeyValue(std::string_view key, std::string_view value) {
  const std::optional<KeyLine> found = FindKey(key);
  if (!found) {
    AddKeyValue(key, value);
  } else if (SkipTo(found->number)) {
    // The whole line is replaced, so the key takes the caller's spelling.
    mTextFile.ReplaceLine(KeyLineOf(key, value));
  }
}

void TConfigFile::DeleteKey(std::string_view key) {
  const std::optional<KeyLine> found = FindKey(key);
  if (found && SkipTo(found->number)) mTextFile.DeleteLine();
}

// The place just after the last line can still be reached: in a file of three lines SkipTo(3)
// succeeds and SkipTo(4) fails.
bool TConfigFile::SkipTo(int32_t line) {
  if (!mTextFile.Open()) return false;
  mTextFile.GotoLine(0);
  while (mTextFile.CurrentLine() < line) {
    if (!mTextFile.ReadLine()) return false;
  }
  return true;
}

std::optional<std::string> TConfigFile::ReadSectionLine() {
  std::optional<std::string> line = mTextFile.ReadLine();
  if (line && IsHeader(*line)) return std::nullopt;
  return line;
}

std::optional<TConfigFile::KeyLine> TConfigFile::FindKey(std::string_view key) {
  if (!SkipTo(mSectionLine + 1)) return std::nullopt;
  while (const std::optional<std::string> line = ReadSectionLine()) {
    const std::optional<KeyValue> entry = SplitKeyLine(*line);
    if (entry && platform::StartsWithIgnoringCase(*line, key)) {
      return KeyLine{mTextFile.CurrentLine() - 1, entry->value};
    }
  }
  return std::nullopt;
}

// NOLINTEND(bugprone-unchecked-optional-access)
