#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Float as text, the "%.15g" form: 2.0 -> "2", 0.1 -> "0.1", 1e-7 -> "1e-07".
// Non-finite values print as "%.15g" prints them: "nan", "inf", "-inf".
std::string numberText(double v);
// The shortest text that reads back as the same finite double, always marked as a
// float: 5.0 -> "5.0", 0.1 -> "0.1", 1e21 -> "1e+21".
std::string exactFloatText(double v);
// Int as plain decimal.
std::string numberText(int32_t v);

}  // namespace platform
