#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The parts of a text between every occurrence of a separator (an empty text gives one empty part).
std::vector<std::string> splitText(std::string_view text, std::string_view separator);

// Integer reading of atlas numbers: hexadecimal after "0x", else sign and digits; no number gives 0.
int atlasInt(std::string_view text);

}  // namespace vx
