/*
 * Paints a sub-screen's background beneath its members, as a camera fill or as a sprite depending
 * on the render mode, and routes closing through the parent's request flag.
 */
#include "engine/game/VxSubState.h"

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/sprite/VxBGSprite.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {

VxSubState::VxSubState(uint32_t bgColor) {
    if (VxG::renderTile) _bgSprite = VxSprite::create<VxBGSprite>();
    // Qualified because a virtual call in a constructor would not reach a derived class's override
    // anyway.
    VxSubState::set_bgColor(bgColor);
}

void VxSubState::close() {
    auto parent = _parentState.lock();
    // A sub-screen that is not the open one must not close another in its place.
    if (parent && parent->subState.get() == this) parent->closeSubState();
}

uint32_t VxSubState::set_bgColor(uint32_t color) {
    if (VxG::renderTile && _bgSprite)
        if (auto pixels = _bgSprite->get_pixels()) pixels->setPixel32(0, 0, color);
    return _bgColor = color;
}

void VxSubState::draw() {
    if (VxG::renderBlit) {
        // The colour's own alpha blends it over what the camera holds.
        double alpha = ((_bgColor >> 24) & 0xFF) / 255.0;
        // A _bgColor of 0x80000000 gives an alpha of 128 / 255, about 0.5.
        if (auto cameras = get_cameras())
            for (const auto& camera : *cameras)
                if (camera) camera->fill(_bgColor, true, alpha);
    } else if (_bgSprite) {
        _bgSprite->draw();
    }
    VxState::draw();
}

void VxSubState::destroy() {
    VxState::destroy();
    openCallback = nullptr;
    closeCallback = nullptr;
    if (auto bg = std::move(_bgSprite)) bg->destroy();
    _parentState.reset();
}

}  // namespace vx
