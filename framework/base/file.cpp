/*
 * Resolves file names against the program's media, fast-media and binary paths, and opens, reads,
 * writes and deletes the files behind them. Reads, writes, seeks and size queries go through Open,
 * which resolves the name, checks its length and then tries the platform file, asking for the CD
 * between tries when a marker file is set. The paths and the marker are shared by all files and
 * looked up at each resolution, so a path that is set later changes where an unopened file leads.
 * Opening uses just the first candidate place, whereas a checked FindFile goes through them all.
 */
#include "framework/base/file.h"

#include <algorithm>
#include <source_location>
#include <vector>

#include "framework/base/cd_prompt.h"
#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/base/text.h"
#include "platform/byte_order.h"

namespace {

constexpr int kOpenTries = 10;

constexpr size_t kUniquePrefixLength = 4;
constexpr size_t kUniqueExtensionLength = 3;
constexpr int32_t kLastShortNumber = 9999;

struct Paths {
  std::string media;
  std::string fastMedia;
  std::string binary;
  std::string cdFile;
};

// Built on the first call, so static objects elsewhere can use the paths during startup.
Paths& ProgramPaths() {
  static Paths paths;
  return paths;
}

// A path of exactly kPathSize characters is already refused.
bool Fits(std::string_view path) { return path.size() < kPathSize; }

bool IsCDMissing() {
  return !TFile::GetCDFile().empty() && !TFile::CheckForFile(TFile::GetCDFile());
}

/// Where FindFile looks, in order.
std::vector<std::string> Candidates(std::string_view name, TFileMode mode) {
  switch (mode) {
    case kF_None:
    case kF_Absolute:
      return {std::string(name), TFile::ResolveFastMediaName(name), TFile::ResolveMediaName(name)};
    case kF_FastMedia:
      return {TFile::ResolveFastMediaName(name), TFile::ResolveMediaName(name)};
    case kF_Media:
      return {TFile::ResolveMediaName(name)};
    case kF_Binary:
      return {TFile::ResolveBinaryName(name)};
  }
  // A mode outside the enum ends here. GetResolvedFileName then falls back to the plain name, and
  // FindFile finds nothing.
  return {};
}

std::optional<std::string> FirstExisting(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    // A candidate that is too long is passed over, so a shorter one further on can still be found.
    if (Fits(path) && TFile::CheckForFile(path)) return path;
  }
  return std::nullopt;
}

}  // namespace

TFile::TFile(std::string_view name, TFileMode mode, TFileAttribute attrib)
    : mFilename(name), mMode(mode), mAttrib(attrib) {}

bool TFile::Open() {
  if (GetState(kOpen)) return true;
  const std::optional<std::string> path = CheckedPath();
  if (!path) return false;

  for (int tries = 0; tries < kOpenTries; ++tries) {
    if (TryOpen(*path)) return true;
    // With no marker there is no CD to ask for, so the loop just tries again, without a pause,
    // until the tries run out.
    if (GetCDFile().empty()) continue;
    // The marker is there, so the CD is in its drive and asking for it would not bring the file.
    if (!IsCDMissing()) {
      TCDPrompt::ReportMissingFile(*path);
      return false;
    }
    if (!TCDPrompt::AskForCD()) return false;
  }
  const auto here = std::source_location::current();
  TError::OutputWindow("%s(%u): _cTries <= 0", here.file_name(), here.line());
  return false;
}

std::optional<std::string> TFile::CheckedPath() const {
  Assert(mMode >= kF_None && mMode <= kF_Binary);
  std::string path = GetResolvedFileName();
  if (Fits(path)) return path;
  TError::OutputWindow("TFile: name too long: %s", path.c_str());
  return std::nullopt;
}

bool TFile::TryOpen(std::string_view path) {
  platform::File file = platform::OpenFile(
      path, mAttrib == kF_Write ? platform::Access::kReadWrite : platform::Access::kRead);
  // This is the one test of success, so it has to fail for a file that did not open as well.
  if (!file.DenySharing()) return false;
  mFile = std::move(file);
  SetState(kOpen);
  return true;
}

bool TFile::Close() {
  if (!GetState(kOpen)) return true;
  // Cleared before the close, so that even after a failed one the object counts as closed and its
  // next use opens it anew.
  ClearState(kOpen);
  return mFile.Close();
}

uint32_t TFile::Read(std::span<uint8_t> buffer) {
  return Open() ? static_cast<uint32_t>(mFile.Read(buffer).value_or(0)) : 0;
}

uint32_t TFile::Write(std::span<const uint8_t> bytes) {
  // The attribute is tested first, so a refused write neither opens the file nor prompts for the
  // CD.
  return CheckWritable() && Open() ? static_cast<uint32_t>(mFile.Write(bytes)) : 0;
}

uint32_t TFile::Write(std::string_view text) { return Write(platform::AsBytes(text)); }

bool TFile::CheckWritable() const {
  if (mAttrib == kF_Write) return true;
  TError::OutputWindow("TFile: trying to write to read-only file.");
  return false;
}

void TFile::SetFilePosition(uint32_t position) {
  if (Open()) mFile.Seek(position);
}

void TFile::MoveFilePosition(int32_t delta) {
  if (Open()) mFile.Seek(delta, platform::SeekFrom::kCurrent);
}

uint32_t TFile::GetFilePosition() {
  if (!Open()) return kNoPosition;
  // Seeking by zero reports the position without moving it. One too large for 32 bits comes out as
  // kNoPosition, just like an error.
  const int64_t position = mFile.Seek(0, platform::SeekFrom::kCurrent).value_or(kNoPosition);
  return static_cast<uint32_t>(std::min<int64_t>(position, kNoPosition));
}

void TFile::SetEOF() {
  if (Open()) mFile.SetEnd();
}

uint32_t TFile::GetFileSize() {
  if (!Open()) return 0;
  // A size of 5 GiB is reported as UINT32_MAX, where a bare cast would wrap it to 1 GiB.
  return static_cast<uint32_t>(std::min<int64_t>(mFile.Size().value_or(0), UINT32_MAX));
}

uint32_t TFile::GetBytesLeft() {
  if (!Open()) return 0;
  const uint32_t size = GetFileSize();
  // The smaller value is subtracted to keep the result from wrapping: size 100 at position 120
  // gives 0, and so does kNoPosition.
  return size - std::min(size, GetFilePosition());
}

bool TFile::Delete() {
  Close();
  // The name is resolved again, against the paths as they are now and not as they were at Open.
  const std::optional<std::string> path = CheckedPath();
  return path && platform::DeleteFile(*path);
}

std::string_view TFile::GetFileNameNoPath() const {
  // Without a backslash rfind gives npos, and adding 1 wraps it to 0, which keeps the whole name.
  return std::string_view(mFilename).substr(mFilename.rfind('\\') + 1);
}

std::string TFile::GetResolvedFileName() const {
  const std::vector<std::string> candidates = Candidates(mFilename, mMode);
  return candidates.empty() ? mFilename : candidates.front();
}

void TFile::SetMediaPath(std::string_view path) { ProgramPaths().media = path; }
void TFile::SetFastMediaPath(std::string_view path) { ProgramPaths().fastMedia = path; }
void TFile::SetBinaryPath(std::string_view path) { ProgramPaths().binary = path; }

const std::string& TFile::GetMediaPath() { return ProgramPaths().media; }
const std::string& TFile::GetFastMediaPath() { return ProgramPaths().fastMedia; }
const std::string& TFile::GetBinaryPath() { return ProgramPaths().binary; }

std::string TFile::ResolveMediaName(std::string_view name) {
  return GetMediaPath() + std::string(name);
}

std::string TFile::ResolveFastMediaName(std::string_view name) {
  return GetFastMediaPath() + std::string(name);
}

std::string TFile::ResolveBinaryName(std::string_view name) {
  return GetBinaryPath() + std::string(name);
}

void TFile::SetCDFile(std::string_view name) {
  ProgramPaths().cdFile = name;
  TCDPrompt::ForgetCancel();
}

const std::string& TFile::GetCDFile() { return ProgramPaths().cdFile; }

void TFile::SetCDPromptClient(TCDPromptClient* client) { TCDPrompt::SetClient(client); }

bool TFile::CheckForFile(std::string_view name) { return platform::FileExists(name); }

std::optional<std::string> TFile::FindFile(std::string_view name, TFileMode mode, bool check) {
  const std::vector<std::string> candidates = Candidates(name, mode);
  if (name.empty() || candidates.empty()) return std::nullopt;
  // The disk is not consulted here, so the path may lead to no file.
  if (!check) return Fits(candidates.front()) ? std::optional(candidates.front()) : std::nullopt;

  std::optional<std::string> found = FirstExisting(candidates);
  // Searching again makes sense only if the CD may have been inserted in between.
  if (found || !IsCDMissing()) return found;
  TCDPrompt::RemindOfCD();
  return FirstExisting(candidates);
}

std::optional<std::string> TFile::GenerateUniqueFile(std::string_view /*dir*/) {
  return platform::GetTempFileName("zr2");
}

// The name is not reserved: until the caller creates the file, the same arguments give the same
// name again.
std::string TFile::GenerateUniqueFile(std::string_view dir, std::string_view prefix,
                                      std::string_view ext) {
  Assert(prefix.size() == kUniquePrefixLength);
  Assert(ext.size() == kUniqueExtensionLength);
  for (int32_t number = 1;; ++number) {
    if (number > kLastShortNumber) {
      TError::OutputWindow("Cannot generate a Unique Filename");
      TError::WaitClick();
    }
    std::string name(dir);
    name.append(prefix).append(std::to_string(number)).append(".").append(ext);
    Assert(Fits(name));
    if (!CheckForFile(name)) return name;
  }
}
