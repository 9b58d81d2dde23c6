// The leaks that are not ours, for every executable that the tests run. The two libraries come
// without their inner symbols, so a pattern can name no less than the library.

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions() {
  return
      // Fontconfig links its tables by offsets, not pointers, so they look lost.
      "leak:libfontconfig.so\n"
      // D-Bus, which SDL opens, loses a block when there is no bus to connect to.
      "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// NOLINTEND(bugprone-reserved-identifier)
