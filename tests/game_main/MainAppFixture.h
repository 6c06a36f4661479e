#pragma once
#include <memory>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/app/HeadlessRun.h"
#include "platform/app/MessageBox.h"
#include "tests/game_main/MainFixture.h"

namespace game::test {

// The game root started by a headless application, as the game binary starts it.
class MainAppTest : public MainTest {
protected:
    void TearDown() override {
        app.reset();
        platform::setMessageSink(nullptr);
        MainTest::TearDown();
    }
    // Opens the application (its manual clock becomes the process clock) with the root's start.
    platform::Application& open(platform::WindowAttributes attrs = {}) {
        app.reset();
        app = platform::Application::create(platform::gameMetadata(), std::move(attrs),
                                            platform::Application::Mode::Headless);
        app->setStartHandler([](platform::Stage& stage) { Main::main(stage); });
        return *app;
    }
    // Runs `plan` headless; the harness's own report goes to `log`.
    int run(const platform::HeadlessPlan& plan) { return platform::runHeadless(*app, plan, log); }
    Main& root() { return Main::find(*app->stage()); }

    std::shared_ptr<platform::Application> app;
    std::ostringstream log;
};

}  // namespace game::test
