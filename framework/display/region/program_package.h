// The one engine package that serves all of the program's regions, from the guarded heap.
#pragma once

#include "framework/display/region/package.h"

/// Set up before the program starts, or by the first static object that needs it earlier.
wRGNHELPER& GetRegionPackage();
