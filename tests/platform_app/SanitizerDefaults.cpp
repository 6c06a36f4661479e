// Under AddressSanitizer: the system GL driver that SDL loads keeps allocations it
// never frees; full stacks let them be told apart from ours by their SDL frames.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }
