#pragma once
#include <cstdint>

namespace vx {

// The four states of a digital button. Any other stored value reads as neither pressed nor released.
struct VxInputState {
    static constexpr int32_t JUST_RELEASED = -1;
    static constexpr int32_t RELEASED = 0;
    static constexpr int32_t PRESSED = 1;
    static constexpr int32_t JUST_PRESSED = 2;
};

}  // namespace vx
