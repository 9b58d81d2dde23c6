// A configuration file: sections headed "[name]" that hold "key=value" lines.
//
// Names match without regard to case, and nothing is trimmed. A key matches every key line that
// begins with it, so "Movie" finds "Movies=true"; the section's first match counts. A file that
// cannot be opened reads as empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base/text_file.h"

class TConfigFile : public TGuarded {
 public:
  struct KeyValue {
    std::string key;
    std::string value;

    bool operator==(const KeyValue&) const = default;
  };

  explicit TConfigFile(std::string_view name, TFileMode mode = kF_None,
                       TFileAttribute attrib = kF_Read)
      : mTextFile(name, mode, attrib) {}

  /// Makes the section the current one. Nothing changes when it is not found.
  bool GotoSection(std::string_view name);
  /// Looks in the current section or, when there is none, in the lines before the first header.
  std::optional<std::string> GetKeyValue(std::string_view key);

  /// The name of the next section; nothing after the last.
  std::optional<std::string> ListSections();
  void ResetListSections() { mSectionListLine = kNoLine; }

  /// The next key line of the current section; nothing after the last.
  std::optional<KeyValue> ListKeyValues();
  void ResetListKeyValues() { mKeyValuesListLine = mSectionLine + 1; }

  /// Adds it at the top of the file and makes it the current section.
  void AddSection(std::string_view name);
  /// Deletes the current section with all its lines.
  void DeleteSection();

  /// Adds it as the first line of the current section, if there is one.
  void AddKeyValue(std::string_view key, std::string_view value);
  /// Adds the key when it is missing.
  void ModifyKeyValue(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

 private:
  static constexpr int32_t kNoLine = -1;

  /// A key line and its number.
  struct KeyLine {
    int32_t number = kNoLine;
    std::string value;
  };

  /// False when the file does not reach that far. Unlike GotoLine, it never pads the file.
  bool SkipTo(int32_t line);
  /// Nothing at a header or at the end of the file.
  std::optional<std::string> ReadSectionLine();
  std::optional<KeyLine> FindKey(std::string_view key);

  int32_t mSectionLine = kNoLine;        ///< The current section's header.
  int32_t mSectionListLine = kNoLine;    ///< The header that ListSections answered last.
  int32_t mKeyValuesListLine = kNoLine;  ///< The next line that ListKeyValues looks at.
  TTextFile mTextFile;
};
