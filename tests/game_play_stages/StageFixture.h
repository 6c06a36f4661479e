#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"
#include "engine/tween/VxTween.h"
#include "engine/tween/VxTweenManager.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Dynamic.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/time/Clock.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/chart/ChartSong.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TileEngine.h"

namespace game::test {

// A 1280 x 720 tile-mode engine over the generated asset pack with timers, a sound front
// end on the virtual backend, a seeded generator and a settings store with distractions on.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(1280, 720, 60);
        game::testing::resetGameStatics();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        GameSave::set("distractions", true);
        platform::setClock(clock);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        vx::VxG::sound = std::make_shared<vx::SoundFrontEnd>();
        vx::VxG::random = std::make_shared<vx::VxRandom>(1234);
        timers = std::make_shared<vx::VxTimerManager>();
        vx::VxTimer::globalManager = timers;
        vx::VxTween::globalManager = std::make_shared<vx::VxTweenManager>();
    }
    void TearDown() override {
        if (state) state->destroy();
        state = nullptr;
        game::testing::resetGameStatics();
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        platform::SoundSystem::instance().reset();
        platform::setClock(nullptr);
    }

    // A chart naming `stage` (no member when empty) and `song`.
    static std::shared_ptr<ChartSong> chart(const std::string& stage, const std::string& song = "Test") {
        auto record = platform::Dynamic::record();
        record.set("song", song);
        if (!stage.empty()) record.set("stage", stage);
        return std::make_shared<ChartSong>(record);
    }

    // A new screen with the stage of `stage` built, its week's library current.
    PlayState& build(const std::string& stage, const std::string& song = "Test") {
        PlayState::SONG = chart(stage, song);
        Paths::setCurrentLevel(libraryOf(stage));
        state = std::make_shared<PlayState>();
        state->buildStage();
        return *state;
    }

    static std::string libraryOf(const std::string& stage) {
        if (stage == "halloween") return "week2";
        if (stage == "philly") return "week3";
        if (stage == "limo") return "week4";
        if (stage == "mall" || stage == "mallEvil") return "week5";
        if (stage == "school" || stage == "schoolEvil") return "week6";
        return "week1";
    }

    // One engine step of `elapsed` seconds: clock, sounds, timers, then the screen's members.
    void step(double elapsed = 1.0 / 60) {
        vx::VxG::elapsed = elapsed;
        clock->advance(elapsed * 1000);
        platform::SoundSystem::instance().update();
        vx::VxG::sound->update(elapsed);
        timers->update(elapsed);
        for (const auto& member : *state->members)
            if (member && member->exists && member->active) member->update(elapsed);
    }

    // Sets the beat and runs the stage's beat work, as the beat hook does.
    void beat(int number) {
        state->curBeat = number;
        state->curStep = number * 4;
        state->stageBeatHit();
    }

    PlayState::Ptr state;
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<vx::VxTimerManager> timers;
};

// The sprites a screen holds, in drawing order.
inline std::vector<std::shared_ptr<vx::VxBasic>> membersOf(const PlayState& state) {
    std::vector<std::shared_ptr<vx::VxBasic>> out;
    for (const auto& member : *state.members)
        if (member) out.push_back(member);
    return out;
}

// The asset id a sprite's graphic was read from; empty when it has none.
inline std::string sourceOf(const vx::VxSprite& sprite) {
    return sprite.graphic && sprite.graphic->assetsKey ? *sprite.graphic->assetsKey : std::string();
}

inline std::string animOf(const vx::VxSprite& sprite) { return sprite.animation->get_name().value_or(""); }

}  // namespace game::test
