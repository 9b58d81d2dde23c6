// The boxes in which TFile tells the user about the program's CD.
#pragma once

#include <string>

class TCDPromptClient;

/// Once the user has cancelled, the program is quitting and its window may be gone: no box is shown
/// any more and the client hears nothing more.
class TCDPrompt {
 public:
  TCDPrompt() = delete;

  static void SetClient(TCDPromptClient* client) { sClient = client; }
  static void ForgetCancel() { sCancelled = false; }

  /// False when the user would rather quit, in which case the client has been told.
  static bool AskForCD();
  /// As AskForCD, without the choice.
  static void RemindOfCD();
  /// The CD is in its drive, but this file is not on it.
  static void ReportMissingFile(const std::string& path);

 private:
  static inline TCDPromptClient* sClient = nullptr;
  static inline bool sCancelled = false;
};
