#include "platform/runtime/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

std::string numberText(double v) {
    // The sign of a NaN is not meaningful; print every NaN alike.
    if (std::isnan(v)) return "nan";
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%.15g", v);
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string exactFloatText(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string numberText(int32_t v) { return std::to_string(v); }

}  // namespace platform
