/*
 * Computes the zoom and game area for a stage, keeping the design's size as the minimum.
 */
#include "sourceQRV/data/GameFit.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/IntMath.h"

namespace game {

GameFit fitGame(double stageWidth, double stageHeight, int32_t designWidth, int32_t designHeight) {
    GameFit fit{1, designWidth, designHeight};
    const bool usable = std::isfinite(stageWidth) && std::isfinite(stageHeight) && stageWidth > 0 && stageHeight > 0 &&
                        designWidth > 0 && designHeight > 0;
    if (!usable) return fit;
    // The smaller ratio wins: a 1920x1200 stage with a 1280x720 design gives min(1.5, 1.67) = 1.5,
    // hence an area of 1280x800.
    fit.zoom = std::min(stageWidth / designWidth, stageHeight / designHeight);
    fit.width = platform::toInt32(std::ceil(stageWidth / fit.zoom));
    fit.height = platform::toInt32(std::ceil(stageHeight / fit.zoom));
    return fit;
}

}  // namespace game
