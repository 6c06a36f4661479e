/*
 * Shows another sprite's current frame through a chain of effects. At each draw the frame is
 * copied into this sprite's own pixels and handed from one active effect to the next, while their
 * offsets add up to a shift that getScreenPosition applies. Destroying the sprite destroys its
 * effects too, but the target is just released.
 */
#include "engine/addons/VxEffectSprite.h"

#include "engine/util/VxDestroyUtil.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {

VxEffectSprite::VxEffectSprite(VxSprite::Ptr target, Effects effects)
    : VxSprite(0, 0), target(std::move(target)), effects(std::move(effects)), _effectOffset(VxPoint::get(0, 0)) {}

void VxEffectSprite::update(double elapsed) {
    if (updateTargetAnimation && target && target->numFrames > 1) target->updateAnimation(elapsed);
    if (effectsEnabled)
        for (const auto& effect : effects)
            if (effect && effect->active) effect->update(elapsed);
    VxSprite::update(elapsed);
}

void VxEffectSprite::draw() {
    if (!target || !_effectOffset) return VxSprite::draw();
    if (target->dirty) target->drawFrame(true);
    const auto source = target->framePixels;
    if (!source) return VxSprite::draw();

    auto pixels = get_pixels();
    if (pixels && !pixels->disposed() && pixels->width() == source->width() && pixels->height() == source->height()) {
        // The old picture is wiped first, as drawing blends and would let it show through clear
        // pixels.
        pixels->fillRect(pixels->rect(), 0);
        pixels->draw(*source);
    } else {
        // An effect may have disposed of the bitmap or returned one of another size, so a fresh
        // copy replaces it.
        if (pixels) pixels->dispose();
        set_pixels(source->clone());
    }
    _effectOffset->set(0, 0);
    if (effectsEnabled)
        for (const auto& effect : effects) {
            if (!effect || !effect->active) continue;
            // A null result leaves the current pixels in place for the next effect.
            if (auto changed = effect->apply(get_pixels())) set_pixels(changed);
            if (effect->offset) _effectOffset->add(effect->offset->x(), effect->offset->y());
        }
    VxSprite::draw();
}

VxPoint::Ptr VxEffectSprite::getScreenPosition(const VxPoint::Ptr& point,
                                               const std::shared_ptr<VxCamera>& camera) const {
    auto position = VxSprite::getScreenPosition(point, camera);
    if (_effectOffset) position->add(_effectOffset->x(), _effectOffset->y());
    return position;
}

void VxEffectSprite::destroy() {
    VxDestroyUtil::destroyArray(effects);
    _effectOffset = VxDestroyUtil::put(_effectOffset);
    target = nullptr;
    VxSprite::destroy();
}

}  // namespace vx
