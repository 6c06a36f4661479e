#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"
#include "engine/tween/VxTween.h"
#include "engine/tween/VxTweenManager.h"
#include "platform/assets/Assets.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/text/Font.h"
#include "platform/time/Clock.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/dialogue/DialogueBox.h"
#include "sourceQRV/dialogue/DialogueStyle.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TileEngine.h"

namespace game::test {

// A 1280 x 720 tile-mode engine over the generated asset pack, with a keyboard, timers,
// tweens and a sound front end on the virtual backend; step() runs one engine step.
class DialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(1280, 720);
        game::testing::resetGameStatics();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
        platform::setClock(clock);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        vx::VxG::sound = std::make_shared<vx::SoundFrontEnd>();
        vx::VxG::keys = std::make_shared<vx::VxKeyboard>();
        timers = std::make_shared<vx::VxTimerManager>();
        vx::VxTimer::globalManager = timers;
        tweens = std::make_shared<vx::VxTweenManager>();
        vx::VxTween::globalManager = tweens;
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        game::testing::resetGameStatics();
        platform::SoundSystem::instance().reset();
        platform::setClock(nullptr);
    }

    // The box of a song with the lines of its dialogue file, as the song screen builds it.
    std::shared_ptr<DialogueBox> boxFor(const std::string& song) {
        const DialogueStyle* style = dialogueStyleFor(song);
        Paths::setCurrentLevel(style && style->isPixel() ? "week6" : "week7");
        std::vector<std::string> lines;
        if (style) lines = CoolUtil::coolTextFile(Paths::txt(style->dialogueFile));
        return make(song, lines);
    }
    std::shared_ptr<DialogueBox> make(const std::string& song, std::vector<std::string> lines) {
        auto box = vx::VxSprite::create<DialogueBox>(false, std::move(lines), song);
        box->scrollFactor->set(0, 0);
        box->finishThing = [this] { ++finished; };
        return box;
    }

    // One engine step: inputs, timers, tweens, then the box.
    void step(DialogueBox& box, double elapsed = 1.0 / 60) {
        vx::VxG::keys->update();
        clock->advance(elapsed * 1000);
        platform::SoundSystem::instance().update();
        vx::VxG::sound->update(elapsed);
        timers->update(elapsed);
        tweens->update(elapsed);
        if (box.exists && box.active) box.update(elapsed);
    }
    // A step in which a key was just pressed, then the key is let go.
    void pressKey(DialogueBox& box) {
        vx::VxG::keys->updateKeyStates(vx::VxKey::ENTER, true);
        step(box);
        vx::VxG::keys->updateKeyStates(vx::VxKey::ENTER, false);
    }
    // Steps until the box has started its first line (at most `limit` steps).
    int openBox(DialogueBox& box, int limit = 600) {
        int steps = 0;
        while (!box.dialogueStarted && steps < limit) {
            step(box);
            ++steps;
        }
        return steps;
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<vx::VxTimerManager> timers;
    std::shared_ptr<vx::VxTweenManager> tweens;
    int finished = 0;
};

}  // namespace game::test
