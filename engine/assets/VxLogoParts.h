#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {
class Graphics;
}

namespace vx {

// One filled polygon of the engine logo: its RGB colour and its closed outline.
struct VxLogoPart {
    uint32_t color;
    std::vector<std::pair<double, double>> points;
};

// The engine logo's five parts around its centre (y down, 100 x 100 in all): the green
// diamond, then the yellow, red, blue and light-blue corner pieces that touch it.
const std::array<VxLogoPart, 5>& logoParts();

// Fills the part at full opacity, moved by (offsetX, offsetY).
void fillLogoPart(platform::Graphics& graph, const VxLogoPart& part, double offsetX = 0, double offsetY = 0);

}  // namespace vx
