#pragma once

namespace platform {

// Blend modes in their fixed order (their index is stored and compared).
enum class BlendMode {
    ADD = 0,
    ALPHA,
    DARKEN,
    DIFFERENCE,
    ERASE,
    HARDLIGHT,
    INVERT,
    LAYER,
    LIGHTEN,
    MULTIPLY,
    NORMAL,
    OVERLAY,
    SCREEN,
    SHADER,
    SUBTRACT,
};

}  // namespace platform
