// The desktop's sample output.
#pragma once

#include <memory>

#include "platform/host/sample_output.h"

namespace platform {

/// The audio device is opened when there is first something to hear, so a program that stays
/// silent never occupies it. Where it cannot be opened the output plays into silence.
std::unique_ptr<SampleOutput> MakeMixerOutput();

}  // namespace platform
