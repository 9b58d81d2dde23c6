// The box in which the program ends when it cannot go on, and what must happen before it shows.
#pragma once

#include <string_view>

/// The text for a failure that brings none of its own.
inline constexpr std::string_view kFatalExceptionText =
    "       *** Sorry, a fatal exception occured. ***       ";

/// The application gives its name here for as long as it lives. Empty means "Trellan2".
void SetFatalErrorCaption(std::string_view caption);

/// The display layer registers how the system's colours are given back once it has taken them.
void SetPaletteCleanup(void (*cleanup)());
/// Gives the system its colours back, so that a last message box is legible.
void RunPaletteCleanup();

/// Restores the system's colours and shows the box. Ending the program is up to the caller.
void ShowFatalError(std::string_view text);
