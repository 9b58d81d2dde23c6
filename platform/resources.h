// The program's module and the string resources it carries.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/handle.h"

namespace platform {

using StringTable = std::map<uint32_t, std::string>;

/// The one module there is: the running program.
inline constexpr InstanceHandle kProgramInstance{1};

/// Gives the program its localized texts. It has none until this is called.
void SetStringTable(StringTable table);

std::optional<std::string> LoadString(InstanceHandle instance, uint32_t id);

}  // namespace platform
