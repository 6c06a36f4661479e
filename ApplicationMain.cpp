// Process entry: reads the command line, opens the application and runs it.
// Anything thrown that nothing else handles ends in the "Error" box and status 255.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxGameLaunch.h"
#include "engine/core/VxState.h"
#include "platform/app/Application.h"
#include "platform/app/HarnessHooks.h"
#include "platform/app/HeadlessRun.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/MessageBox.h"
#include "platform/app/WindowArguments.h"
#include "platform/gl/GlRenderer.h"
#include "platform/runtime/Factory.h"

namespace {

constexpr int kFatalExitStatus = 255;  // exit code -1

// The first screen until the game's own screens exist: runs the loop and shows nothing.
class EmptyState : public vx::VxState {
public:
    std::string className() const override { return "EmptyState"; }
};

// Runs once the application has started: puts the engine's game object on the stage.
void startGame(platform::Stage& stage) {
    platform::Factory::add("EmptyState", [] { return std::make_shared<EmptyState>(); });
    platform::harnessHooks().currentScreen = vx::currentScreenName;
    vx::VxGameConfig config;
    config.initialState = [] { return std::make_shared<EmptyState>(); };
    config.seed = platform::harnessHooks().seed;
    vx::startGame(stage, stage, config);
}

int run(const platform::LaunchOptions& options) {
    platform::HeadlessPlan plan{options.frames, options.untilScreen, {}, options.screenshots};
    if (!options.keysFile.empty()) {
        plan.keys = platform::loadKeyScript(options.keysFile);
        if (!plan.keys.ok()) {
            std::cerr << "vexo: " << plan.keys.error << "\n";
            return platform::kUsageExitStatus;
        }
    }
    platform::applyLaunchSettings(options);

    platform::WindowAttributes attrs;
    platform::applyWindowArguments(attrs, options.windowArguments, std::cerr);
    const auto mode = options.headless ? platform::Application::Mode::Headless : platform::Application::Mode::Windowed;
    auto app = platform::Application::create(platform::gameMetadata(), attrs, mode);
    if (app->hasWindow()) {
        auto renderer = std::make_shared<platform::GlRenderer>();
        renderer->setBackground(static_cast<uint32_t>(attrs.context.background));
        app->setRenderer(renderer);
    }
    app->setStartHandler(startGame);
    return options.headless ? platform::runHeadless(*app, plan, std::cerr) : app->exec();
}

}  // namespace

int main(int argc, char** argv) {
    const platform::LaunchParse parsed = platform::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::cerr << "vexo: " << parsed.error << "\n" << platform::launchUsage();
        return platform::kUsageExitStatus;
    }
    if (parsed.options.help) {
        std::cout << platform::launchUsage();
        return 0;
    }
    try {
        return run(parsed.options);
    } catch (const std::exception& e) {
        platform::showFatalError(e.what());
    } catch (...) {
        platform::showFatalError("Unknown error");
    }
    return kFatalExitStatus;
}
