#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::utf8 {

// UTF-8 to code points, at most `most` of them; malformed bytes become U+FFFD, one per bad byte.
std::u32string decode(std::string_view s, size_t most = std::u32string::npos);
// The byte where each code point decode() gives begins, for at most `most` of them.
std::vector<size_t> starts(std::string_view s, size_t most = std::u32string::npos);
std::string encode(std::u32string_view s);

}  // namespace platform::utf8
