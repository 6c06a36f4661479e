#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The intro pairs of the title screen: one line per pair, its two texts joined by
// "--". Lines are kept as written, empty ones too; a line without "--" has one part.
std::vector<std::vector<std::string>> splitIntroText(std::string_view text);

}  // namespace game
