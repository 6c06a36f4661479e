#pragma once
#include <string>
#include <string_view>

namespace game {

// A file name safe to join to a folder: separators, ':' and NUL become '_', ".." is
// broken up, and an empty result becomes "chart.json".
std::string sanitiseChartFileName(std::string_view name);

}  // namespace game
