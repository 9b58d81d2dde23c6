// Catching SIGFPE, the signal of arithmetic that has gone wrong.
#pragma once

namespace platform {

/// The cause given for a division by zero. Every other cause is 0.
inline constexpr int FPE_ZERODIVIDE = 131;

using ArithmeticHandler = void (*)(int signal, int cause);

/// The handler gets the next SIGFPE only; it may set itself again. Null restores the default. It is
/// called on the thread that set it, and may show a message box.
///
/// A signal that was sent reaches the handler when the program next polls for messages, and the
/// program goes on. An instruction that trapped cannot be got past, as it would only trap again:
/// once the handler has returned, the signal ends the program.
bool SetArithmeticHandler(ArithmeticHandler handler);

}  // namespace platform
