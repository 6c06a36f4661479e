/*
 * Cuts white space from one or both ends by moving an index inward and copying what remains; text
 * of white space alone gives an empty string.
 */
#include "platform/runtime/StringTrim.h"

namespace platform {

bool isTrimSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string ltrim(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isTrimSpace(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && isTrimSpace(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string trim(std::string_view s) { return ltrim(rtrim(s)); }

}  // namespace platform
