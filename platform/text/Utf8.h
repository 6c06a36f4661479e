#pragma once
#include <string>
#include <string_view>

namespace platform::utf8 {

// UTF-8 to code points; malformed bytes become U+FFFD, one per bad byte.
std::u32string decode(std::string_view s);
std::string encode(std::u32string_view s);

}  // namespace platform::utf8
