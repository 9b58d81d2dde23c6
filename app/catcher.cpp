/*
 * Installs Catcher as the handler for arithmetic errors and reports such an error in a message
 * box.
 */
#include "app/catcher.h"

#include <csignal>

#include "framework/base/text.h"
#include "platform/arithmetic_trap.h"
#include "platform/windowing/input.h"
#include "platform/windowing/message_box.h"
#include "platform/windowing/messages.h"

void InitSignal() {
  if (platform::SetArithmeticHandler(Catcher)) return;
  platform::MessageBox({}, "Error installing signal handler", "Error", platform::MB_ICONHAND);
  platform::PostQuitMessage(0);
}

void Catcher(int exceptionType, int exceptionError) {
  // Any other signal is ignored without a message.
  if (exceptionType != SIGFPE) return;
  if (exceptionError == platform::FPE_ZERODIVIDE) {
    // Registers Catcher again before the box opens, so a further division by zero is caught even
    // while the user is still reading.
    InitSignal();
    platform::MessageBox(platform::GetFocus(), "You divided by zero!!!", "Catcher",
                         platform::MB_OK);
  } else {
    platform::MessageBox(platform::GetFocus(), Format("unknown exception %d\n\r", exceptionType),
                         "Catcher", platform::MB_ICONHAND);
  }
}
