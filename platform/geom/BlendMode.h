#pragma once

#include <cstdint>

namespace platform {

// Blend modes in their fixed order (their index is stored and compared). One byte, so an
// optional mode packs beside other small fields.
enum class BlendMode : uint8_t {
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
