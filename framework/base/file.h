// A file named relative to wherever the program's data lies.
//
// It opens itself on first use. When a CD marker is set, a file that does not open makes it ask the
// user for the CD, or tell him that the CD is incomplete.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/base/base.h"
#include "platform/files/files.h"
#include "platform/handle.h"

/// Which of the program's paths goes in front of a name. The first two leave it as it is.
enum TFileMode : int32_t { kF_None, kF_Absolute, kF_Media, kF_FastMedia, kF_Binary };

/// kF_Write reads too, and creates a file that is missing.
enum TFileAttribute : int32_t { kF_Read, kF_Write };

/// What the boxes about the CD need of the application.
class TCDPromptClient {
 public:
  // While there is no stage, the owner is null and there is no cursor to hide or show.
  virtual platform::WindowHandle GetPromptOwner() = 0;
  virtual void HideStageCursor() = 0;
  virtual void ShowStageCursor() = 0;

  /// The user would rather not insert the CD. No other call follows this one.
  virtual void QuitFromPrompt() = 0;

 protected:
  ~TCDPromptClient() = default;
};

/// A name that does not fit kPathSize, once resolved, does not open. Each call that needs the open
/// file tries to open it, prompts included, and answers 0 when it cannot.
class TFile : public TBase {
 public:
  static constexpr uint32_t kNoPosition = 0xFFFFFFFF;

  explicit TFile(std::string_view name, TFileMode mode = kF_None, TFileAttribute attrib = kF_Read);

  virtual bool Open();
  /// False when what was written may not have been stored.
  virtual bool Close();

  /// The number of bytes read; 0 on an error.
  uint32_t Read(std::span<uint8_t> buffer);
  /// False when the file ends before the buffer is full.
  bool ReadAll(std::span<uint8_t> buffer) { return Read(buffer) == buffer.size(); }
  /// The number of bytes written, which is short on an error.
  uint32_t Write(std::span<const uint8_t> bytes);
  uint32_t Write(std::string_view text);

  void SetFilePosition(uint32_t position);
  void MoveFilePosition(int32_t delta);
  /// kNoPosition when the file cannot be opened.
  uint32_t GetFilePosition();
  /// Cuts or extends the file to the current position.
  void SetEOF();
  uint32_t GetFileSize();
  /// From the current position to the end: what a count that was read from the file must fit in.
  uint32_t GetBytesLeft();

  bool Delete();

  // Reading and writing are over when their calls return.
  bool IsDone() const { return true; }
  uint32_t Finish() { return 1; }

  const std::string& GetFileName() const { return mFilename; }
  std::string_view GetFileNameNoPath() const;
  std::string GetResolvedFileName() const;

  // A path is joined to a name as it stands, so it ends with a backslash. All three start empty.
  static void SetMediaPath(std::string_view path = ".\\");
  static void SetFastMediaPath(std::string_view path = ".\\");
  static void SetBinaryPath(std::string_view path = ".\\");
  static const std::string& GetMediaPath();
  static const std::string& GetFastMediaPath();
  static const std::string& GetBinaryPath();

  static std::string ResolveMediaName(std::string_view name);
  static std::string ResolveFastMediaName(std::string_view name);
  static std::string ResolveBinaryName(std::string_view name);

  /// The file whose presence shows that the CD is in its drive; empty turns the prompts off. It
  /// also forgets that the user has cancelled a prompt, after which no other is shown.
  static void SetCDFile(std::string_view name = {});
  static const std::string& GetCDFile();
  /// Null for none.
  static void SetCDPromptClient(TCDPromptClient* client);

  static bool CheckForFile(std::string_view name);

  /// The path for code that opens the file by other means. With `check`, the first place that has
  /// the file, going from the name as given to the fast-media path to the media path and starting
  /// where the mode says. Nothing for an empty name or a path that is too long.
  static std::optional<std::string> FindFile(std::string_view name, TFileMode mode,
                                             bool check = false);

  /// Creates an empty file in the system's temporary folder, whatever `dir` is.
  static std::optional<std::string> GenerateUniqueFile(std::string_view dir);
  /// The first free name of the form <dir><prefix><number>.<ext>. The prefix has four characters
  /// and the extension three. No file is created.
  static std::string GenerateUniqueFile(std::string_view dir, std::string_view prefix,
                                        std::string_view ext);

 protected:
  static constexpr int32_t kOpen = 0x4;

  /// False, with a debug line, for a kF_Read file.
  bool CheckWritable() const;

 private:
  /// The resolved name, or nothing when it is too long.
  std::optional<std::string> CheckedPath() const;
  bool TryOpen(std::string_view path);

  platform::File mFile;
  std::string mFilename;
  TFileMode mMode;
  TFileAttribute mAttrib;
};
