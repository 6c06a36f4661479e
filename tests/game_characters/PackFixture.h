#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxFramesCollection.h"
#include "platform/assets/Assets.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/data/Paths.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TileEngine.h"

namespace game::test {

// A tile-mode engine reading the generated asset pack, with a fresh beat clock.
class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(1280, 720, 60);
        game::testing::resetGameStatics();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
    }
    void TearDown() override {
        vx::BitmapCache::instance().reset();
        game::testing::resetGameStatics();
        vx::VxG::resetForTests();
    }
};

// The names of the frames an animation shows, in play order; empty when it does not exist.
inline std::vector<std::string> frameNames(const vx::VxSprite& sprite, const std::string& anim) {
    std::vector<std::string> names;
    auto animation = sprite.animation->getByName(anim);
    if (!animation || !animation->frames || !sprite.frames) return names;
    for (int index : *animation->frames) names.push_back(sprite.frames->frames.at(index)->name.value_or(""));
    return names;
}

inline std::string currentAnim(const Character& c) { return c.currentAnimName(); }

// Updates until the current animation has finished (at most ten seconds of play).
template <class S>
void playToEnd(S& sprite, double step = 1.0 / 24) {
    for (int i = 0; i < 240 && !sprite.animation->get_finished(); ++i) sprite.update(step);
}

}  // namespace game::test
