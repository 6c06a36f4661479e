// Sprite-sheet packer text atlas descriptions.
#include "tests/fuzz/FuzzSupport.h"

VEXO_ATLAS_FUZZ_TARGET(vx::VxAtlasFrames::fromSpriteSheetPacker)
