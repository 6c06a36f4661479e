#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/Transition.h"
#include "engine/addons/TransitionGraphics.h"
#include "engine/addons/VxTransitionableState.h"
#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/sprite/VxSprite.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/bitmap/Png.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Clock.h"

namespace vxtest {

// A strip of `frames` tiles of `size` x `size`: white diamonds growing from empty to full.
inline std::shared_ptr<platform::BitmapData> diamondStrip(int size, int frames = 17) {
    auto strip = platform::BitmapData::create(size * frames, size, true, 0);
    const double half = size / 2.0, step = size / 32.0;
    for (int k = 0; k < frames; ++k)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double d = std::abs(x + 0.5 - half) + std::abs(y + 0.5 - half);
                if (k == frames - 1 || (k > 0 && d <= (2 * k - 1) * step))
                    strip->setPixel32(size * k + x, y, 0xFFFFFFFF);
            }
    return strip;
}

// The 32 x 32 strip stored under the built-in tile's resource name.
inline void addDiamondStrip() {
    platform::EmbeddedResources::add(vx::GraphicTransTileDiamond::resourceName, platform::encodePng(*diamondStrip(32)));
}

// A transitionable screen filled with one colour that logs its life under its name.
class ColorScreen : public vx::VxTransitionableState {
public:
    ColorScreen(std::string name, uint32_t color, vx::TransitionData::Ptr in = nullptr,
                vx::TransitionData::Ptr out = nullptr)
        : VxTransitionableState(std::move(in), std::move(out)), name(std::move(name)), color(color) {}
    std::string className() const override { return name; }

    void create() override {
        auto fill = vx::VxSprite::create();
        fill->makeGraphic(vx::VxG::width, vx::VxG::height, color);
        add(fill);
        VxTransitionableState::create();
    }
    void update(double elapsed) override {
        ++updates;
        VxTransitionableState::update(elapsed);
    }
    // The transition sub-screen open on this screen, or null.
    std::shared_ptr<vx::Transition> transition() const { return std::dynamic_pointer_cast<vx::Transition>(subState); }

    std::string name;
    uint32_t color;
    int updates = 0;
};

// A game on a manual clock: one step of 1/60 s per frame.
class GameDriver {
public:
    GameDriver() {
        vx::VxG::resetForTests();
        vx::VxTransitionableState::resetStatics();
        platform::EmbeddedResources::clear();
        addDiamondStrip();
        platform::setClock(clock);
    }
    ~GameDriver() {
        vx::VxG::resetForTests();
        vx::VxTransitionableState::resetStatics();
        vx::BitmapCache::instance().reset();
        platform::EmbeddedResources::clear();
        platform::SoundSystem::instance().reset();
        platform::setClock(std::make_shared<platform::SystemClock>());
    }

    // A second start replaces the first game loop: two would step the engine twice a frame.
    void start(platform::Stage& stage, std::shared_ptr<vx::VxState> first) {
        if (game && game->parent()) game->parent()->removeChild(game.get());
        game = vx::VxGame::make(
            stage, 0, 0, [first] { return first; }, 1, 60, 60, true);
        stage.addChild(game);
    }
    void frame() {
        clock->advance(1000.0 / 60);
        platform::Stage::broadcast(platform::Event::ENTER_FRAME);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<vx::VxGame> game;
};

// Solid (0, 0, 0) fades: the record of a plain fade of `seconds`.
inline vx::TransitionData::Ptr fade(double seconds, double dx = 0, double dy = 0) {
    return std::make_shared<vx::TransitionData>("fade", 0xFF000000, seconds, std::make_shared<vx::VxPoint>(dx, dy));
}

}  // namespace vxtest
