#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/app/FramePacer.h"
#include "platform/app/MainThreadQueue.h"
#include "platform/app/Timers.h"
#include "platform/display/Renderer.h"

namespace platform {

class Stage;

// What the loop needs from the window system.
class LoopBackend {
public:
    virtual ~LoopBackend() = default;
    // Dispatches every pending window and input event to the stage.
    virtual void pumpEvents() = 0;
    // Shows the frame just rendered.
    virtual void present() = 0;
};

// The native loop on the main thread. One iteration: events, then the update phase
// (due timers, then work posted by other threads), then, when a frame is due at the
// stage frame rate, "enterFrame" to every listener, render and present.
// Time is read from the process clock (platform/time).
class FrameLoop {
public:
    explicit FrameLoop(std::shared_ptr<Stage> stage);

    Timers& timers() { return timers_; }
    MainThreadQueue& queue() { return queue_; }

    // Null installs a NullRenderer.
    void setRenderer(std::shared_ptr<Renderer> renderer);
    Renderer& renderer() { return *renderer_; }

    // Paced iteration: draws a frame only when one is due, else sleeps until the next
    // frame or timer is due. Returns whether a frame was drawn.
    bool iterate(LoopBackend& backend);
    // Unpaced iteration that always draws a frame (fixed-step runs).
    // `beforePresent` runs between render and present.
    void iterateFrame(LoopBackend& backend, const std::function<void()>& beforePresent = {});

    // Frames drawn so far.
    uint64_t frameCount() const { return frames_; }

    // Setting a timer in the update phase: delay measured from the process clock.
    Timers::Id setTimeout(std::function<void()> fn, double delayMs);

private:
    void update(LoopBackend& backend);
    void frame(LoopBackend& backend, const std::function<void()>& beforePresent);

    std::shared_ptr<Stage> stage_;
    std::shared_ptr<Renderer> renderer_;
    Timers timers_;
    MainThreadQueue queue_;
    FramePacer pacer_;
    uint64_t frames_ = 0;
};

}  // namespace platform
