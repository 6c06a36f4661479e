/*
 * Builds single-colour panels by scaling a small bitmap; coveringPanel widens the rectangle to the
 * camera's view and passes it to solidPanel.
 */
#include "engine/sprite/VxSolidPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VxCamera.h"
#include "engine/math/VxPoint.h"
#include "engine/sprite/VxSprite.h"

namespace vx {
namespace {

// Side of the shared bitmap: big enough that smoothing at its edges blends only itself.
constexpr int kSide = 4;

}  // namespace

std::shared_ptr<VxSprite> solidPanel(double x, double y, double width, double height, uint32_t color) {
    auto panel = VxSprite::create(x, y);
    panel->makeGraphic(kSide, kSide, color);
    // A width of 100 gives scale 25. Negative sizes become 0.
    panel->scale->set(std::max(width, 0.0) / kSide, std::max(height, 0.0) / kSide);
    panel->updateHitbox();
    panel->setPosition(x, y);
    return panel;
}

std::shared_ptr<VxSprite> coveringPanel(double x, double y, double width, double height, uint32_t color,
                                        const std::shared_ptr<VxCamera>& camera) {
    double left = x, top = y, right = x + width, bottom = y + height;
    if (camera) {
        left = std::min(left, camera->viewOffsetX);
        top = std::min(top, camera->viewOffsetY);
        // viewOffsetWidth and viewOffsetHeight are used as right and bottom edges, not as sizes.
        right = std::max(right, camera->viewOffsetWidth);
        bottom = std::max(bottom, camera->viewOffsetHeight);
    }
    // Rounds outwards: edges 0.5 and 10.2 give position 0 and width 11, so no part is left
    // uncovered.
    auto panel = solidPanel(std::floor(left), std::floor(top), std::ceil(right - std::floor(left)),
                            std::ceil(bottom - std::floor(top)), color);
    panel->scrollFactor->set(0, 0);
    return panel;
}

}  // namespace vx
