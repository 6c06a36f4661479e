#pragma once
#include <string>
#include <string_view>

namespace platform {

// White space for trimming: character codes 9 to 13 and 32.
bool isTrimSpace(char c);
std::string trim(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);

}  // namespace platform
