/*
 * Fits a 16:9 picture into a stage by computing the size from each side and clamping the one that
 * overflows.
 */
#include "video/handler/Letterbox.h"

#include <cmath>

namespace video {

// For a 1000x720 stage the width is clamped to 1000 with x offset 0; fitH is 562.5, giving height
// 562 and y offset 78.75.
std::optional<double> letterbox(int index, double sw, double sh) {
    constexpr double gw = GameDimensions::width, gh = GameDimensions::height;
    const double fitW = gw / gh * sh, fitH = gh / gw * sw;
    double xOff = (sw - fitW) * 0.5, yOff = (sh - fitH) * 0.5;
    double w = std::trunc(fitW), h = std::trunc(fitH);
    if (h > sh) {
        yOff = 0;
        h = sh;
    }
    if (w > sw) {
        xOff = 0;
        w = sw;
    }
    switch (index) {
        case 0:
            return xOff;
        case 1:
            return yOff;
        case 2:
            return w;
        case 3:
            return h;
        default:
            return std::nullopt;
    }
}

}  // namespace video
