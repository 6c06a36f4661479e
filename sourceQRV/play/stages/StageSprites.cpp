/*
 * Makes the sprites that stage scenery is built from and sets how they scroll, scale and animate.
 * The loaders return a sprite that is not yet on the screen, the small setters change it in place,
 * and the add helpers chain both steps and then hand the sprite to PlayState. Callers therefore
 * control the drawing order through the order of their calls.
 */
#include "sourceQRV/play/stages/StageSprites.h"

#include "engine/animation/VxAnimationController.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/play/PlayState.h"

namespace game::stages {

namespace {

// The atlas loaders differ only in how they read their frames; all of them finish here.
vx::VxSprite::Ptr withFrames(const vx::VxAtlasFrames::Ptr& frames, double x, double y) {
    auto sprite = vx::VxSprite::create(x, y);
    sprite->set_frames(frames);
    return sprite;
}

}  // namespace

vx::VxSprite::Ptr image(const std::string& key, const Library& library, double x, double y) {
    auto sprite = vx::VxSprite::create(x, y);
    sprite->loadGraphic(Paths::image(key, library));
    return sprite;
}

vx::VxSprite::Ptr sparrow(const std::string& key, const Library& library, double x, double y) {
    return withFrames(Paths::getSparrowAtlas(key, library), x, y);
}

vx::VxSprite::Ptr packer(const std::string& key, const Library& library, double x, double y) {
    return withFrames(Paths::getPackerAtlas(key, library), x, y);
}

vx::VxSprite::Ptr packerJson(const std::string& key, double x, double y) {
    return withFrames(Paths::getPackerAtlasJson(key), x, y);
}

void scroll(vx::VxSprite& sprite, double x, double y) { sprite.scrollFactor->set(x, y); }

void smooth(vx::VxSprite& sprite, bool still) {
    sprite.set_antialiasing(true);
    // Turning active off suits pictures that neither move nor animate; an animated sprite must
    // leave still false.
    if (still) sprite.active = false;
}

void sizeBy(vx::VxSprite& sprite, double factor) {
    // The factor applies to the current width, not the original one, so repeated calls multiply:
    // 1000 by 0.5 twice gives 250.
    sprite.setGraphicSize(platform::toInt32(sprite.get_width() * factor));
    sprite.updateHitbox();
}

void prefixAnim(vx::VxSprite& sprite, const std::string& name, const std::string& prefix, int frameRate,
                bool looped, bool play) {
    // The clip has to be registered before it can be played by name.
    sprite.animation->addByPrefix(name, prefix, frameRate, looped);
    if (play) sprite.animation->play(name);
}

bool distractions() { return GameSave::flag("distractions"); }

vx::VxSprite::Ptr addPicture(PlayState& state, const std::string& key, const Library& library, double x, double y,
                             double scrollX, double scrollY) {
    auto sprite = image(key, library, x, y);
    scroll(*sprite, scrollX, scrollY);
    state.add(sprite);
    return sprite;
}

vx::VxSprite::Ptr addBackdrop(PlayState& state, const std::string& key, const Library& library, double x, double y,
                              double scrollFactor) {
    // The returned sprite is already on the screen, so later changes to it show at once.
    auto sprite = image(key, library, x, y);
    scroll(*sprite, scrollFactor, scrollFactor);
    smooth(*sprite, true);
    state.add(sprite);
    return sprite;
}

void addFigure(PlayState& state, const std::string& key, double x, double y, const std::string& prefix) {
    auto sprite = packerJson(key, x, y);
    prefixAnim(*sprite, "idle", prefix, 24);
    state.add(sprite);
}

}  // namespace game::stages
