/*
 * Counts elapsed seconds into loops and reports them in two stages. update only adds time and
 * counts, while onLoopFinished, called afterwards, takes a finished timer out of its manager and
 * runs the callback. The manager is held weakly, so a timer does not keep it alive.
 */
#include "engine/timer/VxTimer.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/VxResetSteps.h"
#include "engine/timer/VxTimerManager.h"

namespace vx {

std::shared_ptr<VxTimerManager> VxTimer::globalManager;

namespace {
const bool resetStep = VxResetSteps::add(VxResetStep::TimerManager, [] { VxTimer::globalManager = nullptr; });
}  // namespace

VxTimer::VxTimer(std::shared_ptr<VxTimerManager> manager) : manager(manager ? manager : globalManager) {}

VxTimer& VxTimer::start(double time, Callback onComplete, int32_t loops) {
    if (auto m = manager.lock(); m && !_inManager) {
        m->add(shared_from_this());
        _inManager = true;
    }
    this->time = std::fabs(time);
    // INT32_MIN has no positive counterpart in 32 bits, so std::abs would overflow on it.
    this->loops = loops == INT32_MIN ? INT32_MAX : std::abs(loops);
    active = true;
    finished = false;
    this->onComplete = std::move(onComplete);
    _timeCounter = 0;
    _loopsCounter = 0;
    return *this;
}

VxTimer& VxTimer::reset(double newTime) {
    if (newTime < 0) newTime = time;
    return start(newTime, onComplete, loops);
}

void VxTimer::cancel() {
    finished = true;
    active = false;
    if (auto m = manager.lock(); m && _inManager) {
        m->remove(*this);
        _inManager = false;
    }
}

void VxTimer::destroy() { onComplete = nullptr; }

void VxTimer::update(double elapsed) {
    _timeCounter += elapsed;
    // One long step can complete several loops: an endless timer of 0.5 given 1.25 counts two and
    // keeps 0.25.
    while (_timeCounter >= time && active && !finished) {
        _timeCounter -= time;
        ++_loopsCounter;
        if (loops > 0 && _loopsCounter >= loops) finished = true;
        // An endless zero-length timer would never leave this loop: one loop per advance.
        if (time <= 0 && loops == 0) break;
    }
}

void VxTimer::onLoopFinished() {
    // Cancelled before the callback, so a callback that starts the timer again is not undone.
    if (finished) cancel();
    if (onComplete) {
        auto keep = shared_from_this();  // the callback may drop the last owner
        auto callback = onComplete;
        callback(*this);
    }
}

}  // namespace vx
