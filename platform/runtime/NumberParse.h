#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Optional leading white space, an optional sign, then decimal digits, or "0x"/"0X"
// and hexadecimal digits; reading stops at the first other character.
// No value when no digit was read. Values out of range keep their low 32 bits.
std::optional<int32_t> parseInt(std::string_view text);

// The longest leading decimal number (optional white space, sign, digits with an
// optional point, optional exponent), locale-free; whatever follows is ignored.
// NaN when no number leads the text ("inf", "nan" and hex are not numbers here).
double parseFloat(std::string_view text);

}  // namespace platform
