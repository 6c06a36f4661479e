#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/app/ExitEvent.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Metadata.h"
#include "platform/app/WindowAttributes.h"

union SDL_Event;

namespace platform {

class BitmapData;
class ManualClock;
class SdlEventTranslator;
class SdlWindow;
class Stage;

// The application: its metadata, its one window with an OpenGL context, the stage of
// that window and the native loop. Main thread only.
class Application : public LoopBackend, public std::enable_shared_from_this<Application> {
public:
    // Headless: SDL's offscreen video driver, messages on stderr instead of boxes, and a
    // ManualClock, installed as the process clock, that only the run moves.
    enum class Mode { Windowed, Headless };

    // Opens the window. Windowed, a failure throws std::runtime_error (so does a video
    // driver whose windows reach no screen, as without a display); headless, it is
    // reported on stderr and the run goes on without a window (nothing is drawn).
    // The new application becomes current().
    static std::shared_ptr<Application> create(AppMetadata metadata, WindowAttributes attrs, Mode mode);
    // The application last created, while it lives.
    static std::shared_ptr<Application> current();
    ~Application() override;

    const AppMetadata& metadata() const { return metadata_; }
    Mode mode() const { return mode_; }
    bool hasWindow() const { return window_ != nullptr; }
    const std::shared_ptr<Stage>& stage() const { return stage_; }
    FrameLoop& loop() { return loop_; }
    MainThreadQueue& mainThreadQueue() { return loop_.queue(); }
    ExitListeners& exitListeners() { return exitListeners_; }
    // The headless clock; null when windowed.
    const std::shared_ptr<ManualClock>& manualClock() const { return manualClock_; }

    // Null draws nothing.
    void setRenderer(std::shared_ptr<Renderer> renderer) { loop_.setRenderer(std::move(renderer)); }

    // Runs once, at start(): the game puts its root on the stage there.
    void setStartHandler(std::function<void(Stage&)> handler) { startHandler_ = std::move(handler); }
    // The start handler, then "resize" on the stage and, when the window is full
    // screen, "fullScreen". Only the first call does anything. An exception raised
    // there is offered to the stage as "uncaughtError" (cancelable); unless a listener
    // prevents its default, its text is printed on stdout and it is thrown on.
    void start();
    // Leaves start() to the caller: exec() and headless runs then begin without it (a
    // preloader calls it once loading is over).
    void holdStart() { startHeld_ = true; }
    bool startHeld() const { return startHeld_; }

    // start() unless held, then the paced loop until the application exits; returns the exit code.
    int exec();
    // One unpaced iteration that draws a frame (fixed-step runs).
    void runFrame(const std::function<void()>& beforePresent = {}) { loop_.iterateFrame(*this, beforePresent); }
    bool running() const { return running_; }
    int exitCode() const { return exitCode_; }

    // Raises the exit event; unless a listener cancels it, the loop ends with `code`
    // after the current iteration. Returns whether the exit was accepted.
    bool exit(int code);
    // Ends the run with `code`: the exit listeners run but cannot cancel.
    void finish(int code);

    // Handles an event as if SDL had delivered it (the window closing ends the run
    // through exit(0); the rest goes to the stage).
    void injectEvent(const SDL_Event& event);
    std::uint32_t windowId() const;

    // The window's icon; nothing without a window.
    void setWindowIcon(const BitmapData& icon);
    bool fullscreen() const;
    void setFullscreen(bool on);
    void setCursorVisible(bool visible);
    // Of the window's display; 60 when unknown or without a window.
    int displayRefreshRate() const;
    // The resolution of the window's display; 0 by 0 without a window.
    void displaySize(int& width, int& height) const;
    int windowX() const;
    int windowY() const;
    void setWindowPosition(int x, int y);
    // Resizes the window (sizes below 1 become 1); the stage gets "resize".
    void resize(int width, int height);

    // LoopBackend. A quit signal that arrived, or the window's quit event, ends the loop
    // through exit(0).
    void pumpEvents() override;
    void present() override;

private:
    Application(AppMetadata metadata, WindowAttributes attrs, Mode mode);
    void openWindow();

    AppMetadata metadata_;
    WindowAttributes attrs_;
    Mode mode_;
    std::shared_ptr<ManualClock> manualClock_;
    std::unique_ptr<SdlWindow> window_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<SdlEventTranslator> translator_;
    FrameLoop loop_;
    ExitListeners exitListeners_;
    std::function<void(Stage&)> startHandler_;
    bool started_ = false;
    bool startHeld_ = false;
    bool running_ = true;
    // A quit signal (QuitSignal.h) was turned into exit(0).
    bool quitSeen_ = false;
    int exitCode_ = 0;
};

}  // namespace platform
