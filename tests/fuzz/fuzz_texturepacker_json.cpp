// TexturePacker JSON atlas descriptions (hash and array forms).
#include "tests/fuzz/FuzzSupport.h"

VEXO_ATLAS_FUZZ_TARGET(vx::VxAtlasFrames::fromTexturePackerJson)
