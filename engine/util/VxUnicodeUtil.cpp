/*
 * Counts, cuts and reads UTF-8 text by character, and builds such text from code points. The
 * reading functions first run the whole text through characters(), which notes the byte offset,
 * byte size and code of each character, so each call costs time and memory in proportion to the
 * text. UnicodeBuffer goes the other way and appends the bytes of one code at a time.
 */
#include "engine/util/VxUnicodeUtil.h"

#include <algorithm>
#include <vector>

namespace vx {

namespace {
struct Char {
    std::size_t offset, size;
    uint32_t code;
};

// Splits UTF-8 into characters; a malformed byte counts as one character of its own value.
std::vector<Char> characters(std::string_view s) {
    std::vector<Char> out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. 0 marks
        // a byte that cannot start a character.
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t code = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = n != 0 && i + n <= s.size();
        for (std::size_t k = 1; ok && k < n; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c >> 6) == 2;
            // Each continuation byte adds six bits: E2 82 AC goes 2, then 130, then 8364 (0x20AC).
            code = (code << 6) | (c & 0x3F);
        }
        // Only the one byte is consumed, so decoding resumes at the very next byte and the loop
        // still advances.
        if (!ok) {
            n = 1;
            code = b;
        }
        out.push_back({i, n, code});
        i += n;
    }
    return out;
}
}  // namespace

int VxUnicodeUtil::uLength(std::string_view s) { return static_cast<int>(characters(s).size()); }

std::string VxUnicodeUtil::uSub(std::string_view s, int pos, int length) {
    auto chars = characters(s);
    int count = static_cast<int>(chars.size());
    // With 5 characters, -2 becomes 3 and -9 becomes 0.
    if (pos < 0) pos = std::max(0, count + pos);
    if (length <= 0 || pos >= count) return "";
    // Capping the length at count first keeps the sum from overflowing for a huge length.
    int end = std::min(count, pos + std::min(length, count));
    std::size_t from = chars[static_cast<std::size_t>(pos)].offset;
    // No entry exists at index count, so a cut reaching the end uses the byte size.
    std::size_t to = end == count ? s.size() : chars[static_cast<std::size_t>(end)].offset;
    return std::string(s.substr(from, to - from));
}

std::optional<uint32_t> VxUnicodeUtil::uCharCodeAt(std::string_view s, int index) {
    auto chars = characters(s);
    if (index < 0 || index >= static_cast<int>(chars.size())) return std::nullopt;
    return chars[static_cast<std::size_t>(index)].code;
}

// Picks the shortest form that holds the code: 0xE9 needs two bytes, 0xC3 0xA9.
UnicodeBuffer& UnicodeBuffer::addChar(uint32_t code) {
    if (code < 0x80) {
        text_ += static_cast<char>(code);
    } else if (code < 0x800) {
        text_ += static_cast<char>(0xC0 | (code >> 6));
        text_ += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text_ += static_cast<char>(0xE0 | (code >> 12));
        text_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text_ += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Larger values become the last code point; their extra bits would otherwise spill into
        // the lead byte's marker.
        code = std::min<uint32_t>(code, 0x10FFFF);
        text_ += static_cast<char>(0xF0 | (code >> 18));
        text_ += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text_ += static_cast<char>(0x80 | (code & 0x3F));
    }
    return *this;
}

}  // namespace vx
