#pragma once
#include <cstdint>

namespace platform {

// Truncates toward zero and keeps the low 32 bits of the 64-bit truncation
// (values beyond the 64-bit range, infinities included, give 0); NaN gives INT32_MIN.
int32_t toInt32(double v);

// a % b with the sign of a; throws std::runtime_error("Mod by 0 Error.") when b is 0.
// INT32_MIN % -1 gives 0.
int32_t intMod(int32_t a, int32_t b);

// 32-bit arithmetic that wraps on overflow.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace platform
