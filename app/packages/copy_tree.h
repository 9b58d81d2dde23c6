// Copying a pack's tree. Dates and attributes are not copied.
#pragma once

#include "app/packages/destination.h"
#include "app/packages/progress_counter.h"
#include "app/packages/return_code.h"
#include "app/packages/tree.h"

/// Copies what is below `inSrcDir`, and stops at the first failure. What it has created by then,
/// finished or not, is among the destination's additions. A file that is there already keeps its
/// name as it is spelled, and its contents until a complete copy takes their place.
FTYPackReturnCode CopyTree(const TreeFolder& inSrcDir, Destination& inDstDir,
                           ProgressCounter& ioProgress);
