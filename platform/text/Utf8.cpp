/*
 * Converts between UTF-8 bytes and code points. decode() and starts() both step through the bytes
 * with next(), so entry n of one belongs to entry n of the other for the same input and limit.
 * encode() goes the other way and replaces values that UTF-8 cannot carry.
 */
#include "platform/text/Utf8.h"

#include <algorithm>
#include <utility>

namespace platform::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point at byte i and the bytes it takes (one for a malformed byte).
std::pair<char32_t, size_t> next(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this many bytes. The bytes C0 80 would give 0, below 0x80, and
    // are refused as an overlong form.
    char32_t minimum = 0;
    if (c < 0x80) {
        return {c, 1};
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07, minimum = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    for (int k = 1; k <= extra; ++k) {
        // A cut or broken sequence uses up just its first byte, and reading resumes at the next:
        // E2 82 41 gives U+FFFD, U+FFFD, "A".
        if (i + k >= s.size() || !isContinuation(static_cast<unsigned char>(s[i + k]))) return {kReplacement, 1};
        // Six more bits per byte: E2 82 AC goes 2, 130, 8364, which is U+20AC.
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 1};
    return {cp, static_cast<size_t>(extra) + 1};
}

}  // namespace

std::u32string decode(std::string_view s, size_t most) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(std::min(s.size(), most));
    for (size_t i = 0; i < s.size() && out.size() < most;) {
        auto [cp, bytes] = next(s, i);
        out.push_back(cp);
        i += bytes;
    }
    return out;
}

std::vector<size_t> starts(std::string_view s, size_t most) {
    std::vector<size_t> out;
    out.reserve(std::min(s.size(), most));
    for (size_t i = 0; i < s.size() && out.size() < most; i += next(s, i).second) out.push_back(i);
    return out;
}

std::string encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) {
        // The replacement takes three bytes, so a malformed byte that was decoded comes back
        // longer than it was.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace platform::utf8
