// Tells the user of arithmetic that has gone wrong.
#pragma once

/// Sets Catcher as the handler of SIGFPE. When that fails, says so and posts the quit message.
void InitSignal();

/// Shows one message box. Only after a division by zero does it stay the handler.
void Catcher(int exceptionType, int exceptionError);
