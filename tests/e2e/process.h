// A child process that never outlives whoever started it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

/// Polls until the condition holds. False after a minute, which even a loaded machine never needs.
bool WaitUntil(const std::function<bool()>& condition);

class Process {
 public:
  struct Setup {
    std::vector<std::string> command;
    std::map<std::string, std::string> environment{};  ///< Changes to ours. Empty removes.
    std::filesystem::path folder{};                    ///< Empty for ours.
    bool capturesErrors = false;                       ///< Standard error goes with the output.
  };

  explicit Process(const Setup& setup);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  /// The next line of its output, without the line end. Empty at the end of the output.
  std::string ReadLine() const;
  void Signal(int signal) const;
  /// The exit code, or the negated signal that ended it. Nothing while it runs.
  std::optional<int> Status();
  /// Nothing when WaitUntil gives up.
  std::optional<int> WaitForExit();

  pid_t Id() const { return mId; }

 private:
  pid_t mId = 0;
  int mOutput = -1;
  std::optional<int> mStatus;
};
