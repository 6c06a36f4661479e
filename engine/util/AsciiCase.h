/*
 * Converts text to lower or upper case byte by byte, returning a new string and leaving the input
 * untouched.
 */
#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace vx {

inline std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    // Plain char may be signed, and tolower is undefined for negative values, hence the unsigned
    // cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

inline std::string toUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace vx
