/*
 * Keeps account of the sprites and tweens a script has alive and fails the script when they exceed
 * ScriptBudget. admitSprite checks the limits for a sprite to come, addSprite records it, and
 * tweenManager checks the tween limit each time it hands out the manager. Sprites are held weakly,
 * so the record never prolongs their life.
 */
#include "sourceQRV/modchart/ScriptObjects.h"

#include <string>

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/sprite/VxSprite.h"
#include "engine/tween/VxTweenManager.h"
#include "platform/bitmap/BitmapData.h"
#include "sourceQRV/modchart/ScriptGuard.h"

namespace game {

ScriptObjects::ScriptObjects() : tweens_(std::make_shared<vx::VxTweenManager>()) {}

// Others may still share the tween manager, so its tweens are cleared explicitly.
ScriptObjects::~ScriptObjects() { stop(); }

void ScriptObjects::forgetReleasedSprites() {
    std::erase_if(sprites_, [](const Made& made) {
        if (!made.sprite.expired()) return false;
        const auto graphic = made.graphic.lock();
        if (!graphic) return true;
        // A dead sprite's entry stays while its graphic still has a live bitmap, so those pixels
        // keep counting. The cache is asked to let go first, and the next line sees whether the
        // bitmap went.
        vx::BitmapCache::instance().removeIfNoUse(graphic);
        return !graphic->bitmap() || graphic->bitmap()->disposed();
    });
}

std::size_t ScriptObjects::liveSprites() {
    forgetReleasedSprites();
    return sprites_.size();
}

std::size_t ScriptObjects::liveSpriteBytes() {
    forgetReleasedSprites();
    std::size_t total = 0;
    for (const Made& made : sprites_) total += made.bytes;
    return total;
}

void ScriptObjects::admitSprite(lua_State* L, std::size_t bytes) {
    // The 1 is the sprite about to be made: with a limit of 256, 255 alive admits one more and 256
    // does not. spendBudget throws, so returning means admitted.
    if (liveSprites() + 1 > ScriptBudget::sprites)
        spendBudget(
            L, "the script kept more than " + std::to_string(ScriptBudget::sprites) + " sprites alive and was stopped");
    if (liveSpriteBytes() + bytes > ScriptBudget::spriteBytes)
        spendBudget(L, "the script's sprites held more than " + std::to_string(ScriptBudget::spriteBytes >> 20) +
                           " MB of pixels and was stopped");
}

void ScriptObjects::addSprite(const std::shared_ptr<vx::VxSprite>& sprite, std::size_t bytes) {
    // The graphic is read once here, so it must be set on the sprite beforehand.
    sprites_.push_back({sprite, sprite->graphic, bytes});
}

std::shared_ptr<vx::VxTweenManager> ScriptObjects::tweenManager(lua_State* L) {
    // A tween of no length never starts, so it would stay listed without end.
    const auto listed = tweens_->_tweens;
    // Walks a copy, because remove changes the manager's own list.
    for (const auto& tween : listed)
        if (!tween->active) tweens_->remove(tween);
    // Leaves room for one tween, so the manager should be fetched anew for each tween added.
    if (tweens_->_tweens.size() + 1 > ScriptBudget::tweens)
        spendBudget(
            L, "the script ran more than " + std::to_string(ScriptBudget::tweens) + " tweens at once and was stopped");
    return tweens_;
}

void ScriptObjects::step(double elapsed) {
    forgetReleasedSprites();
    tweens_->update(elapsed);
}

void ScriptObjects::stop() { tweens_->clear(); }

}  // namespace game
