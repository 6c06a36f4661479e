#pragma once
#include <cstdint>

namespace vx {

// One key of a replay frame: its code and its state.
struct CodeValuePair {
    CodeValuePair(int32_t code, int32_t value) : code(code), value(value) {}
    int32_t code;
    int32_t value;
};

}  // namespace vx
