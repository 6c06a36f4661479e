#pragma once
#include "platform/geom/BlendMode.h"

namespace platform {

// Sets the GL blend function and equation of a mode for premultiplied colours.
// Modes with no fixed-function equivalent (overlay, hard light, difference, ...)
// draw as NORMAL.
void applyBlend(BlendMode mode);

}  // namespace platform
