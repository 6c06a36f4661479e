// Under AddressSanitizer: the GL driver that SDL's offscreen window loads keeps
// allocations to process exit, and is unloaded by then. Full stacks reach SDL's
// frames, which tell its allocations from ours; the full unwinder deadlocks in
// llvmpipe's JIT, so these builds draw with softpipe.
#include <cstdlib>

extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\nleak:platform::MeshBuffer::draw\nleak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n";
}

#if defined(__SANITIZE_ADDRESS__)
namespace {
const bool softpipe = setenv("GALLIUM_DRIVER", "softpipe", 0) == 0;
}  // namespace
#endif
