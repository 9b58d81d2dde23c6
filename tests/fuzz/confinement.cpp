/*
 * Builds a Landlock ruleset that denies the listed kinds of writing everywhere, excepts the given
 * folders, and applies it for good.
 */
#include "tests/fuzz/confinement.h"

#include <cstdint>

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/files/descriptor.h"

bool ConfineWritingTo(std::span<const std::filesystem::path> folders) {
  // Only rights named here are restricted, so reading stays possible everywhere.
  constexpr uint64_t kWriting = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                                LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                                LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_SYM;
  landlock_ruleset_attr handled{};
  handled.handled_access_fs = kWriting;
  const platform::Descriptor rules(
      static_cast<int>(syscall(SYS_landlock_create_ruleset, &handled, sizeof handled, 0)));
  if (!rules) return false;

  for (const std::filesystem::path& path : folders) {
    // O_PATH is enough to name a folder in a rule. If the open fails, the rule is refused.
    const platform::Descriptor folder(open(path.c_str(), O_PATH | O_CLOEXEC));
    const landlock_path_beneath_attr rule{.allowed_access = kWriting, .parent_fd = folder.Get()};
    // A folder whose rule is refused stays closed, which errs on the safe side.
    syscall(SYS_landlock_add_rule, rules.Get(), LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
  }
  // The order matters: without this flag the kernel refuses the restriction to an unprivileged
  // process.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         syscall(SYS_landlock_restrict_self, rules.Get(), 0) == 0;
}
