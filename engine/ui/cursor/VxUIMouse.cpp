/*
 * Runs the ordinary mouse update, then puts back the screen position saved beforehand while
 * updateGlobalScreenPosition is false.
 */
#include "engine/ui/cursor/VxUIMouse.h"

namespace vx {

VxUIMouse::VxUIMouse(std::weak_ptr<platform::Sprite> cursorContainer) : VxMouse(std::move(cursorContainer)) {}

void VxUIMouse::update() {
    const int32_t keptX = _globalScreenX, keptY = _globalScreenY;
    VxMouse::update();
    if (!updateGlobalScreenPosition) {
        _globalScreenX = keptX;
        _globalScreenY = keptY;
    }
}

}  // namespace vx
