// libGDX text atlas descriptions.
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libFuzzer calls this once, before the first input, so all inputs share the same engine
    // setup.
    fuzz::tileEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::readAtlas(vx::VxAtlasFrames::fromLibGdx, data, size);
    return 0;
}
