#pragma once
#include <cstdint>

namespace vx {

// One recorded mouse state: global screen position, left button state and wheel.
struct MouseRecord {
    MouseRecord(int32_t x, int32_t y, int32_t button, int32_t wheel) : x(x), y(y), button(button), wheel(wheel) {}
    int32_t x;
    int32_t y;
    int32_t button;
    int32_t wheel;
};

}  // namespace vx
