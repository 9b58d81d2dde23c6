/*
 * Puts up the message boxes about the CD, owned by the client's window or by none while no client
 * is set. AskForCD and ReportMissingFile bring out the system's cursor first, so that the user can
 * see what to click. Each entry point returns without a box once the cancel flag is set; AskForCD
 * sets it, and it holds until ForgetCancel.
 */
#include "framework/base/cd_prompt.h"

#include <cstdint>
#include <string_view>

#include "framework/base/debug_output.h"
#include "framework/base/file.h"
#include "framework/base/util.h"
#include "platform/windowing/message_box.h"

namespace {

constexpr std::string_view kOpenErrorCaption = "Open File Error";

platform::Answer ShowBox(TCDPromptClient* client, std::string_view text, std::string_view caption,
                         uint32_t style = platform::MB_OK) {
  const auto owner = client == nullptr ? platform::WindowHandle() : client->GetPromptOwner();
  return platform::MessageBox(owner, text, caption, style);
}

// The stage's cursor stands still while a box is up, so the user gets the system's.
void UseSystemCursor(TCDPromptClient* client) {
  if (client != nullptr) client->HideStageCursor();
  TUtil::ShowCursor();
}

void UseStageCursor(TCDPromptClient* client) {
  TUtil::HideCursor();
  if (client != nullptr) client->ShowStageCursor();
}

}  // namespace

bool TCDPrompt::AskForCD() {
  // A repeated call after a cancel gives the same false again without asking.
  if (sCancelled) return false;
  UseSystemCursor(sClient);
  const platform::Answer answer =
      ShowBox(sClient,
              "I couldn't find the program CD.\n"
              "Please make sure that it is inserted in the CD-ROM drive, then press OK\n"
              "or press Cancel to exit the program",
              kOpenErrorCaption, platform::MB_OKCANCEL);
  // Any answer but OK counts as a cancel. The stage's cursor is not brought back then, as the
  // program is about to quit.
  if (answer == platform::Answer::kOk) {
    UseStageCursor(sClient);
    return true;
  }
  // Noted first, since quitting may itself open files.
  sCancelled = true;
  if (sClient != nullptr) sClient->QuitFromPrompt();
  return false;
}

void TCDPrompt::RemindOfCD() {
  if (sCancelled) return;
  ShowBox(sClient,
          "The CD could not be found.\nPlease make sure that it is inserted in the CD-ROM drive.",
          kOpenErrorCaption);
}

void TCDPrompt::ReportMissingFile(const std::string& path) {
  if (sCancelled) return;
  UseSystemCursor(sClient);
  // The box does not name the file, so this line is where the path can be read.
  TError::OutputWindow("!Found: %s", path.c_str());
  ShowBox(sClient, "The CD was found but a file was missing\nCheck debug output for messages",
          "Fatal error");
  UseStageCursor(sClient);
}
