// Leak checking in GUI tests: fontconfig keeps caches that Qt's font handling fills and that are
// never freed before exit. They are that library's, not ours. GUI test programs add this file to
// their sources; the leak checker reads the list when it starts.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
