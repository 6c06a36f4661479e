#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/IVxInputManager.h"
#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/game/VxState.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Clock.h"

namespace vxtest {

// Shared record of what happened, in order.
using Log = std::shared_ptr<std::vector<std::string>>;

// A screen that logs its life cycle under its name.
class LoggingState : public vx::VxState {
public:
    LoggingState(Log log, std::string name) : log(std::move(log)), name(std::move(name)) {}
    std::string className() const override { return name; }
    void create() override {
        log->push_back(name + ".create");
        if (onCreate) onCreate();
    }
    void update(double elapsed) override {
        ++updates;
        lastElapsed = elapsed;
        log->push_back(name + ".update");
        if (onUpdate) onUpdate();
        VxState::update(elapsed);
    }
    void draw() override {
        ++draws;
        log->push_back(name + ".draw");
        VxState::draw();
    }
    void destroy() override {
        if (exists) log->push_back(name + ".destroy");
        VxState::destroy();
    }

    Log log;
    std::string name;
    int updates = 0;
    int draws = 0;
    double lastElapsed = 0;
    std::function<void()> onCreate;
    std::function<void()> onUpdate;
};

// An input manager that reacts to nothing; tests override what they watch.
class InputManagerStub : public vx::IVxInputManager {
public:
    void destroy() override {}
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
};

// A clean engine on a manual clock and a 1280x720 stage.
class VxGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        platform::setClock(clock);
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        platform::SoundSystem::instance().reset();
        platform::setClock(std::make_shared<platform::SystemClock>());
    }

    // Puts a game with this first screen on the stage (its first switch happens there).
    void start(std::shared_ptr<LoggingState> first, int updateRate = 60, int drawRate = 60) {
        initial = first;
        game = vx::VxGame::make(
            *stage, 0, 0, [first] { return first; }, 1, updateRate, drawRate, true);
        stage->addChild(game);
    }

    // One platform frame `ms` after the previous one.
    void frame(double ms) {
        clock->advance(ms);
        platform::Stage::broadcast(platform::Event::ENTER_FRAME);
    }

    std::shared_ptr<LoggingState> makeState(const std::string& name) {
        return std::make_shared<LoggingState>(log, name);
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<vx::VxGame> game;
    std::shared_ptr<LoggingState> initial;
    Log log = std::make_shared<std::vector<std::string>>();
};

}  // namespace vxtest
