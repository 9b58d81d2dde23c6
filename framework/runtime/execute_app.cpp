#include "framework/runtime/execute_app.h"

#include "framework/base/exception.h"
#include "framework/base/fatal_error.h"
#include "framework/base/locale.h"
#include "framework/base/util.h"
#include "framework/runtime/application.h"

void ExecuteApp(platform::InstanceHandle instance, platform::InstanceHandle /*previous*/,
                std::string_view commandLine, int32_t /*show*/) {
  try {
    gInstance = instance;
    // Not held by a unique_ptr, which would delete it on the way out of a failure.
    gApplication = CreateApplication().release();
    if (gApplication == nullptr) {
      ShowFatalError(kFatalExceptionText);
      return;
    }
    gApplication->SetCmdLine(commandLine);
    // A refused start has freed what it made inside Go, where what its scripts throw reaches the
    // box.
    gApplication->Go();
    // Such as a failure in the stage's window while it closed, which no destructor may throw.
    ThrowKeptFailure();
    delete gApplication;
    ThrowKeptFailure();
  } catch (const ZRException& exception) {
    ShowFatalError(exception.getErrorString());
  } catch (...) {
    ShowFatalError(kFatalExceptionText);
  }
}

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previous,
            std::string_view commandLine, int32_t show) {
  ExecuteApp(instance, previous, commandLine, show);
  TUtil::ShowCursor();
  return 0;
}
