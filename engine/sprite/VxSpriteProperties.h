#pragma once

#include "engine/core/VxProperties.h"

namespace vx {

// Registers VxSprite for by-name access once: its properties ("alpha", "color", "flipX",
// "scale.x", ...) and its factory "vx.VxSprite" (arguments x, y, graphic id). Later calls
// do nothing.
void registerSpriteClass();

}  // namespace vx
