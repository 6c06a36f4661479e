/*
 * Ties one window, its stage and the frame loop into a running application. create() constructs
 * the object, opens the window and then links the stage's display state to it; exec() calls
 * start() unless that is held, and iterates the loop while running_ is set. The loop calls back
 * into pumpEvents() and present(), and events go from SDL through injectEvent() to the gamepad
 * code or the stage. exit() and finish() only clear running_, so the current iteration still
 * completes. A headless run may have no window, which is why window_ is tested before each use.
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/app/MessageBox.h"
#include "platform/app/QuitSignal.h"
#include "platform/app/SdlWindow.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/SdlEventTranslator.h"
#include "platform/display/Stage.h"
#include "platform/display/StatusEvents.h"
#include "platform/gamepad/SdlGameControllers.h"
#include "platform/time/Clock.h"

namespace platform {

namespace {
// Weak, so that this global does not keep the application alive; once it is destroyed, current()
// returns null.
std::weak_ptr<Application>& currentApp() {
    static std::weak_ptr<Application> app;
    return app;
}

constexpr double kDefaultFrameRate = 60;

std::string errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}
}  // namespace

// Members initialise in the order the header declares them: stage_ reads attrs_ and loop_ reads
// stage_, so that order must stay.
Application::Application(AppMetadata metadata, WindowAttributes attrs, Mode mode)
    : metadata_(std::move(metadata)),
      attrs_(std::move(attrs)),
      mode_(mode),
      stage_(std::make_shared<Stage>(attrs_.width, attrs_.height)),
      translator_(std::make_unique<SdlEventTranslator>()),
      loop_(stage_) {
    stage_->setFrameRate(attrs_.frameRate.value_or(kDefaultFrameRate));
    if (attrs_.fullscreen) stage_->setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
}

std::shared_ptr<Application> Application::create(AppMetadata metadata, WindowAttributes attrs, Mode mode) {
    std::shared_ptr<Application> app(new Application(std::move(metadata), std::move(attrs), mode));
    app->openWindow();
    // The application owns the stage that stores this handler; a strong pointer here would form a
    // cycle and neither would be freed.
    std::weak_ptr<Application> weak = app;
    app->stage_->setDisplayStateHandler([weak](StageDisplayState state) {
        if (auto self = weak.lock(); self && self->window_)
            self->window_->setFullscreen(state != StageDisplayState::NORMAL);
    });
    // Reached only when openWindow() did not throw, so a failed create() leaves the previous
    // application current.
    currentApp() = app;
    return app;
}

std::shared_ptr<Application> Application::current() { return currentApp().lock(); }

// Defined here because the header only forward-declares SdlWindow and SdlEventTranslator, and
// unique_ptr needs their full types to delete them.
Application::~Application() = default;

void Application::openWindow() {
    if (mode_ == Mode::Windowed) {
        window_ = std::make_unique<SdlWindow>(attrs_, SdlWindow::Visibility::OnScreen);
        return;
    }
    manualClock_ = std::make_shared<ManualClock>();
    setClock(manualClock_);
    setMessageSink(std::make_shared<StreamMessageSink>(std::cerr));
    // Must come before the window is created; the override priority also beats a driver chosen
    // through the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    try {
        window_ = std::make_unique<SdlWindow>(attrs_, SdlWindow::Visibility::Offscreen);
    } catch (const std::runtime_error& e) {
        std::cerr << "Headless: " << e.what() << "; running without a window, nothing is drawn\n";
    }
}

void Application::start() {
    if (started_) return;
    // Set before the handler runs, so a nested call returns at once and a failed start is not
    // repeated.
    started_ = true;
    try {
        if (startHandler_) startHandler_(*stage_);
        Event resize(Event::RESIZE);
        stage_->dispatchEvent(resize);
        if (fullscreen()) {
            FullScreenEvent event(FullScreenEvent::FULL_SCREEN, true, true);
            stage_->dispatchEvent(event);
        }
    } catch (...) {
        // The stage's error handling: a listener may take the error, else it is printed and goes on.
        Event uncaught(Event::UNCAUGHT_ERROR, true, true);
        // False means a listener prevented the default: the error counts as handled and start()
        // returns normally.
        if (!stage_->dispatchEvent(uncaught)) return;
        std::cout << errorText(std::current_exception()) << std::endl;
        throw;
    }
}

// An exit accepted during start() clears running_ before the loop is reached, so no iteration
// runs.
int Application::exec() {
    if (!startHeld_) start();
    while (running_) loop_.iterate(*this);
    return exitCode_;
}

bool Application::exit(int code) {
    // Listeners are asked before any state changes; after a cancel, running_ and exitCode_ keep
    // their values.
    if (!exitListeners_.raise(code)) return false;
    running_ = false;
    exitCode_ = code;
    return true;
}

void Application::finish(int code) {
    exitListeners_.raise(code);
    running_ = false;
    exitCode_ = code;
}

void Application::injectEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT)
        exit(0);
    else if (!handleGamepadEvent(event))
        translator_->dispatch(event, *stage_);
}

std::uint32_t Application::windowId() const { return window_ ? window_->id() : 0; }

void Application::pumpEvents() {
    // quitSeen_ lets the signal raise the exit event once. If a listener cancels it, later passes
    // do not ask again.
    if (quitRequested() && !quitSeen_) {
        quitSeen_ = true;
        exit(0);
    }
    SDL_Event event;
    while (window_ && SDL_PollEvent(&event)) injectEvent(event);
    // Runs after the whole batch of events, and also without a window.
    translator_->flush(*stage_);
}

void Application::present() {
    if (window_) window_->swap();
}

void Application::setWindowIcon(const BitmapData& icon) {
    if (window_ && icon.data()) window_->setIcon(icon.width(), icon.height(), icon.data());
}

bool Application::fullscreen() const {
    return window_ ? window_->fullscreen() : stage_->displayState() != StageDisplayState::NORMAL;
}

// Goes through the stage, whose handler from create() switches the window, so that both agree.
void Application::setFullscreen(bool on) {
    stage_->setDisplayState(on ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
}

void Application::setCursorVisible(bool visible) {
    if (window_) window_->setCursorVisible(visible);
}

int Application::displayRefreshRate() const { return window_ ? window_->refreshRate() : 60; }

void Application::displaySize(int& width, int& height) const {
    width = height = 0;
    // A failed query may have written one of the values, so both are cleared again.
    if (window_ && !window_->displaySize(width, height)) width = height = 0;
}

int Application::windowX() const {
    // The requested position is the fallback when there is no window to ask.
    int x = attrs_.x.value_or(0), y = 0;
    if (window_) window_->position(x, y);
    return x;
}

int Application::windowY() const {
    int x = 0, y = attrs_.y.value_or(0);
    if (window_) window_->position(x, y);
    return y;
}

void Application::setWindowPosition(int x, int y) {
    attrs_.x = x;
    attrs_.y = y;
    if (window_) window_->setPosition(x, y);
}

void Application::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (window_) window_->setSize(width, height);
    // The stage is resized directly, so this works without a window too; 0 by 480 arrives as 1 by
    // 480.
    stage_->resize(width, height);
}

}  // namespace platform
