#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/game/VxState.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/input/touch/VxTouchManager.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

namespace vxtest {

// A clean engine with a running game on a 1280x720 stage and a manual clock.
// step() is the input part of one engine step; swipes of the previous step are dropped first.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        platform::setClock(clock);
        game = vx::VxGame::make(*stage, 0, 0, nullptr, 1, 60, 60, true);
        stage->addChild(game);
        ASSERT_TRUE(vx::VxG::camera);
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        platform::setClock(std::make_shared<platform::SystemClock>());
    }

    void step() {
        vx::VxG::swipes.clear();
        vx::VxG::inputs->update();
    }

    vx::VxKeyboard& keys() { return *vx::VxG::keys; }
    vx::VxMouse& mouse() { return *vx::VxG::mouse; }
    vx::VxTouchManager& touches() { return *vx::VxG::touches; }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<vx::VxGame> game;
};

}  // namespace vxtest
