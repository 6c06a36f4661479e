// Sparrow XML atlas descriptions.
#include "tests/fuzz/FuzzSupport.h"

VEXO_ATLAS_FUZZ_TARGET(vx::VxAtlasFrames::fromSparrow)
