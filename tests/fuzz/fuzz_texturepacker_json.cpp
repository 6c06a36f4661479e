// TexturePacker JSON atlas descriptions (hash and array forms).
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::tileEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::readAtlas(vx::VxAtlasFrames::fromTexturePackerJson, data, size);
    return 0;
}
