// The desktop's sample output.
#pragma once

#include <memory>

#include "platform/host/sample_output.h"

namespace platform {

/// The audio device is open only while there is something to hear and a little longer, so a silent
/// program mixes nothing. Where it cannot be opened the output plays into silence.
std::unique_ptr<SampleOutput> MakeMixerOutput();

}  // namespace platform
