#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// Character-aware text functions over UTF-8: a character is one code point.
struct VxUnicodeUtil {
    static int uLength(std::string_view s);
    static bool uEquals(std::optional<std::string_view> a, std::optional<std::string_view> b) { return a == b; }
    // At most `length` characters from `pos`; a negative `pos` counts from the end.
    static std::string uSub(std::string_view s, int pos, int length);
    // The code point at a character index; none outside the text.
    static std::optional<uint32_t> uCharCodeAt(std::string_view s, int index);
};

// A text that grows one character at a time.
class UnicodeBuffer {
public:
    explicit UnicodeBuffer(std::string_view text = {}) : text_(text) {}
    UnicodeBuffer& addChar(uint32_t code);
    const std::string& toString() const { return text_; }

private:
    std::string text_;
};

}  // namespace vx
