/*
 * Keeps one table of texts for the whole program; setting another replaces it entirely, and a
 * lookup hands out a copy.
 */
#include "platform/resources.h"

#include <utility>

namespace platform {
namespace {

StringTable& Strings() {
  static StringTable table;
  return table;
}

}  // namespace

void SetStringTable(StringTable table) { Strings() = std::move(table); }

std::optional<std::string> LoadString(InstanceHandle instance, uint32_t id) {
  const auto found = Strings().find(id);
  if (instance != kProgramInstance || found == Strings().end()) return std::nullopt;
  return found->second;
}

}  // namespace platform
