#include "platform/app/HeadlessRun.h"

#include <memory>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/app/HarnessHooks.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/time/Clock.h"

namespace platform {

namespace {

bool screenReached(const std::string& name) {
    const auto& report = harnessHooks().currentScreen;
    return report && report() == name;
}

}  // namespace

int runHeadless(Application& app, const HeadlessPlan& plan, std::ostream& log) {
    const std::shared_ptr<ManualClock> clock = app.manualClock();
    if (!clock) throw std::logic_error("runHeadless needs an application in headless mode");
    // Sound positions follow the manual clock, so a run is the same every time.
    SoundSystem::instance().setBackend(std::make_shared<VirtualSoundBackend>());
    if (!app.startHeld()) app.start();
    bool shotFailed = false;
    ScriptedKeyboard keyboard;
    auto key = plan.keys.strokes.begin();
    while (app.running()) {
        const auto frame = static_cast<int>(app.loop().frameCount() + 1);
        for (; key != plan.keys.strokes.end() && key->frame <= frame; ++key)
            app.injectEvent(keyboard.event(*key, app.windowId()));
        app.runFrame([&] {
            for (const ScreenshotRequest& shot : plan.screenshots) {
                if (shot.frame != frame || app.loop().renderer().screenshot(shot.path)) continue;
                log << "Screenshot of frame " << frame << " to \"" << shot.path << "\" failed\n";
                shotFailed = true;
            }
        });
        if (!app.running()) break;
        if (!plan.untilScreen.empty() && screenReached(plan.untilScreen)) {
            app.finish(0);
        } else if (plan.frames && frame >= *plan.frames) {
            const bool missed = !plan.untilScreen.empty();
            if (missed) log << "Screen \"" << plan.untilScreen << "\" not reached in " << frame << " frames\n";
            app.finish(missed ? 1 : 0);
        }
        clock->advance(1000.0 / app.stage()->frameRate());
    }
    return app.exitCode() == 0 && shotFailed ? 1 : app.exitCode();
}

}  // namespace platform
