/*
 * Drives the application frame by frame on a manual clock, feeding it scripted keys and collecting
 * screenshots and logs. Each pass of the loop delivers input, runs a frame, writes the logs,
 * checks whether to stop and then moves the clock. The loggers and the stop check learn the game's
 * state through harnessHooks().
 */
#include "platform/app/HeadlessRun.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/app/FrameLog.h"
#include "platform/app/HarnessHooks.h"
#include "platform/app/MemoryFigures.h"
#include "platform/app/ScriptedKeyboard.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/time/Clock.h"

namespace platform {

namespace {

std::string currentScreen() {
    const auto& report = harnessHooks().currentScreen;
    return report ? report() : std::string();
}

// Writes the memory figures whenever the screen differs from the one last written.
class MemoryLog {
public:
    MemoryLog(const std::string& path, std::ostream& log) {
        // An empty path leaves the stream closed, which afterFrame() takes as logging being off.
        if (path.empty()) return;
        out_.open(path, std::ios::app);
        if (!out_) log << "Memory log \"" << path << "\" cannot be written\n";
    }
    void afterFrame(int frame) {
        if (!out_.is_open()) return;
        const std::string screen = currentScreen();
        // screen_ starts empty, so nothing is written until the game first names a screen; "-"
        // appears when it later goes back to an empty name.
        if (screen == screen_) return;
        screen_ = screen;
        out_ << frame << ' ' << (screen.empty() ? "-" : screen) << ' ' << memoryText(currentMemory()) << std::endl;
    }

private:
    std::ofstream out_;
    std::string screen_;
};

// Writes the game's report of its texts on show after every tenth frame.
class TextLog {
public:
    static constexpr int kEvery = 10;

    TextLog(const std::string& path, std::ostream& log) {
        if (path.empty()) return;
        out_.open(path, std::ios::app);
        if (!out_) log << "Text log \"" << path << "\" cannot be written\n";
    }
    void afterFrame(int frame) {
        const auto& report = harnessHooks().shownTexts;
        if (!out_.is_open() || !report || frame % kEvery != 0) return;
        for (const std::string& line : report()) out_ << frame << ' ' << line << '\n';
        out_.flush();
    }

private:
    std::ofstream out_;
};

bool shotAt(const HeadlessPlan& plan, int frame) {
    for (const ScreenshotRequest& shot : plan.screenshots)
        if (shot.frame == frame) return true;
    return false;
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
    MemoryLog memory(plan.memoryLog, log);
    TextLog texts(plan.textLog, log);
    FrameLog frames(plan.frameLog, log);
    auto key = plan.keys.strokes.begin();
    while (app.running()) {
        // Numbered from 1, as in the key script and the screenshot requests.
        const auto frame = static_cast<int>(app.loop().frameCount() + 1);
        // The strokes are sorted by frame, so one iterator that moves forward finds them all
        // without a search.
        for (; key != plan.keys.strokes.end() && key->frame <= frame; ++key)
            app.injectEvent(keyboard.event(*key, app.windowId()));
        // Has to be set before the frame runs, since the screenshots are taken during it.
        app.loop().renderer().setPixelsNeeded(plan.renderEveryFrame || shotAt(plan, frame));
        frames.beginFrame();
        app.runFrame([&] {
            // Paused so that the time spent on screenshots stays out of the frame's figures.
            frames.pause();
            for (const ScreenshotRequest& shot : plan.screenshots) {
                if (shot.frame != frame || app.loop().renderer().screenshot(shot.path)) continue;
                log << "Screenshot of frame " << frame << " to \"" << shot.path << "\" failed\n";
                shotFailed = true;
            }
            frames.resume();
        });
        frames.endFrame(frame, currentScreen());
        memory.afterFrame(frame);
        texts.afterFrame(frame);
        // The application may have finished during the frame; its own exit code then stands and
        // the plan does not replace it.
        if (!app.running()) break;
        // Checked before the frame limit, so with 30 frames allowed a screen reached in frame 30
        // still counts as success.
        if (!plan.untilScreen.empty() && currentScreen() == plan.untilScreen) {
            app.finish(0);
        } else if (plan.frames && frame >= *plan.frames) {
            const bool missed = !plan.untilScreen.empty();
            if (missed) log << "Screen \"" << plan.untilScreen << "\" not reached in " << frame << " frames\n";
            app.finish(missed ? 1 : 0);
        }
        // Read anew after each frame, so a changed rate holds from the next step on; 50 frames per
        // second give steps of 20 ms.
        clock->advance(1000.0 / app.stage()->frameRate());
    }
    // A failed screenshot turns an exit code of 0 into 1, but any other code is passed on
    // unchanged.
    return app.exitCode() == 0 && shotFailed ? 1 : app.exitCode();
}

}  // namespace platform
