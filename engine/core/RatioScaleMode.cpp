/*
 * Sizes the game to the window while keeping its aspect ratio.
 */
#include "engine/core/RatioScaleMode.h"

#include <cmath>

#include "engine/core/VxG.h"
#include "platform/runtime/IntMath.h"

namespace vx {

void RatioScaleMode::updateGameSize(int width, int height) {
    double ratio = static_cast<double>(VxG::width) / VxG::height;
    double realRatio = static_cast<double>(width) / height;
    bool scaleY = ratio > realRatio;
    if (fillScreen) scaleY = !scaleY;
    // A 640 by 320 game in an 800 by 600 window becomes 800 by 400, or 1200 by 600 with
    // fillScreen.
    if (scaleY) {
        gameSize->set_x(width);
        gameSize->set_y(platform::toInt32(std::floor(gameSize->x() / ratio)));
    } else {
        gameSize->set_y(height);
        gameSize->set_x(platform::toInt32(std::floor(gameSize->y() * ratio)));
    }
}

}  // namespace vx
