/*
 * Drives events, timers, posted work, sound and drawing from one thread. Both kinds of iteration
 * begin with update(); iterate() then asks the pacer whether to draw or sleep, while
 * iterateFrame() draws regardless.
 */
#include "platform/app/FrameLoop.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/runtime/FreedMemory.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Clock.h"

namespace platform {

// Installs the NullRenderer, so renderer_ is never null and frame() needs no test.
FrameLoop::FrameLoop(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) { setRenderer(nullptr); }

void FrameLoop::setRenderer(std::shared_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_shared<NullRenderer>();
    // The release hook holds the renderer weakly, so a replaced one can be freed.
    setRendererRelease([weak = std::weak_ptr<Renderer>(renderer_)] {
        if (auto renderer = weak.lock()) renderer->releaseUnused();
    });
}

Timers::Id FrameLoop::setTimeout(std::function<void()> fn, double delayMs) {
    return timers_.setTimeout(std::move(fn), delayMs, clock().monotonicMs());
}

void FrameLoop::update(LoopBackend& backend) {
    backend.pumpEvents();
    timers_.fireDue(clock().monotonicMs());
    queue_.drain();
    SoundSystem::instance().update();
}

void FrameLoop::frame(LoopBackend& backend, const std::function<void()>& beforePresent) {
    Stage::broadcast(Event::ENTER_FRAME);
    renderer_->render(*stage_);
    if (takeFreedMemoryRequest()) returnFreedMemory();
    if (beforePresent) beforePresent();
    backend.present();
    ++frames_;
}

bool FrameLoop::iterate(LoopBackend& backend) {
    update(backend);
    // Read after update(), whose handlers may have taken time.
    const double now = clock().monotonicMs();
    if (pacer_.take(now, stage_->frameRate())) {
        frame(backend, {});
        return true;
    }
    double wait = pacer_.untilNext(now, stage_->frameRate());
    // With a frame due in 10 ms and a timer in 4, sleeps 4; an overdue timer gives 0, not a
    // negative wait.
    if (auto due = timers_.nextDue()) wait = std::min(wait, std::max(0.0, *due - now));
    clock().sleepMs(wait);
    return false;
}

void FrameLoop::iterateFrame(LoopBackend& backend, const std::function<void()>& beforePresent) {
    update(backend);
    frame(backend, beforePresent);
}

}  // namespace platform
