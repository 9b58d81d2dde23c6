// The program's entry point, and the only place where exceptions are caught.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/handle.h"

class TApplication;

/// Defined by the program: its application object, or null when there is no room for it.
std::unique_ptr<TApplication> CreateApplication();

/// Creates the application, runs it and deletes it. An exception ends in the fatal-error box, and
/// the application, whose state is then unknown, is left as it is in `gApplication`.
void ExecuteApp(platform::InstanceHandle instance, platform::InstanceHandle previous,
                std::string_view commandLine, int32_t show);

/// ExecuteApp, after which the system cursor is visible again. Always 0.
int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previous,
            std::string_view commandLine, int32_t show);
