/*
 * Holds the logo's outlines as constant data and draws one of them as a filled shape.
 */
#include "engine/assets/VxLogoParts.h"

#include "platform/graphics/Graphics.h"

namespace vx {

const std::array<VxLogoPart, 5>& logoParts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<VxLogoPart, 5> parts{{
        {0x00B922, {{0, -37}, {1, -37}, {37, 0}, {37, 1}, {1, 37}, {0, 37}, {-37, 1}, {-37, 0}, {0, -37}}},
        {0xFFC132, {{-50, -50}, {-25, -50}, {0, -37}, {-37, 0}, {-50, -25}, {-50, -50}}},
        {0xF5274E, {{50, -50}, {25, -50}, {1, -37}, {37, 0}, {50, -25}, {50, -50}}},
        {0x3641FF, {{-50, 50}, {-25, 50}, {0, 37}, {-37, 1}, {-50, 25}, {-50, 50}}},
        {0x04CDFB, {{50, 50}, {25, 50}, {1, 37}, {37, 1}, {50, 25}, {50, 50}}},
    }};
    return parts;
}

void fillLogoPart(platform::Graphics& graph, const VxLogoPart& part, double offsetX, double offsetY) {
    graph.beginFill(part.color, 1);
    bool first = true;
    // The first point only places the pen. Each outline repeats that point at its end, so the last
    // line closes the shape.
    for (auto [x, y] : part.points) {
        if (first) graph.moveTo(x + offsetX, y + offsetY);
        else graph.lineTo(x + offsetX, y + offsetY);
        first = false;
    }
    graph.endFill();
}

}  // namespace vx
