/*
 * Turns a window size into the game's size, scale and offset, then moves the game object there.
 * onMeasure runs the steps in order, as the scale needs the game size and the offsets need both
 * sizes; changing an alignment redoes just its own offset and the position.
 */
#include "engine/core/BaseScaleMode.h"

#include <cmath>

#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"
#include "platform/runtime/IntMath.h"

namespace vx {

BaseScaleMode::BaseScaleMode()
    : deviceSize(VxPoint::get()), gameSize(VxPoint::get()), scale(VxPoint::get()), offset(VxPoint::get()) {}

VxHorizontalAlign BaseScaleMode::set_horizontalAlign(VxHorizontalAlign align) {
    horizontalAlign_ = align;
    updateOffsetX();
    updateGamePosition();
    return align;
}

VxVerticalAlign BaseScaleMode::set_verticalAlign(VxVerticalAlign align) {
    verticalAlign_ = align;
    updateOffsetY();
    updateGamePosition();
    return align;
}

void BaseScaleMode::onMeasure(int width, int height) {
    // Restored before updateGameSize, because an override such as the ratio mode works from these
    // values.
    VxG::width = VxG::initialWidth;
    VxG::height = VxG::initialHeight;
    updateGameSize(width, height);
    updateDeviceSize(width, height);
    updateScaleOffset();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(int width, int height) { gameSize->set(width, height); }

void BaseScaleMode::updateDeviceSize(int width, int height) { deviceSize->set(width, height); }

void BaseScaleMode::updateScaleOffset() {
    // Screen pixels per game pixel with the initial zoom divided out: a 1280 wide picture of a 640
    // wide game at zoom 1 has scale 2.
    scale->set(gameSize->x() / (VxG::width * VxG::initialZoom), gameSize->y() / (VxG::height * VxG::initialZoom));
    updateOffsetX();
    updateOffsetY();
}

void BaseScaleMode::updateOffsetX() {
    double leftover = deviceSize->x() - gameSize->x();
    switch (horizontalAlign_) {
        case VxHorizontalAlign::LEFT:
            offset->set_x(0);
            break;
        case VxHorizontalAlign::CENTER:
            // A leftover of 161 gives 81. When the picture is larger than the window the leftover
            // is negative, so -200 gives -100 and crops both sides equally.
            offset->set_x(platform::toInt32(std::ceil(leftover * 0.5)));
            break;
        case VxHorizontalAlign::RIGHT:
            offset->set_x(leftover);
            break;
    }
}

void BaseScaleMode::updateOffsetY() {
    double leftover = deviceSize->y() - gameSize->y();
    switch (verticalAlign_) {
        case VxVerticalAlign::TOP:
            offset->set_y(0);
            break;
        case VxVerticalAlign::CENTER:
            offset->set_y(platform::toInt32(std::ceil(leftover * 0.5)));
            break;
        case VxVerticalAlign::BOTTOM:
            offset->set_y(leftover);
            break;
    }
}

void BaseScaleMode::updateGamePosition() {
    // Without a game object the offsets are still kept, and a later call applies them.
    if (!VxG::game) return;
    VxG::game->setX(offset->x());
    VxG::game->setY(offset->y());
}

}  // namespace vx
