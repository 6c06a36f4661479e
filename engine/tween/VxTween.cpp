/*
 * Keeps the clock, callbacks, repeat modes and chaining that the concrete tweens build on. update
 * advances the time and turns it into scale, which subclasses apply after calling it; at the end
 * it only raises finished. finish is a separate call that completes the run and then ends, removes
 * or restarts the tween by its type. Ending a tween also starts the next one in its chain, and the
 * manager is reached through a weak reference that may have expired.
 */
#include "engine/tween/VxTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/VxResetSteps.h"
#include "engine/tween/NumTween.h"
#include "engine/tween/VxTweenManager.h"

namespace vx {

std::shared_ptr<VxTweenManager> VxTween::globalManager;

namespace {
const bool resetStep = VxResetSteps::add(VxResetStep::TweenManager, [] { VxTween::globalManager = nullptr; });
}  // namespace

VxTween::VxTween(TweenOptions options, std::shared_ptr<VxTweenManager> manager) {
    // Fills in a missing type, which the next line reads without a check.
    resolveTweenOptions(options);
    set_type(*options.type);
    onStart = std::move(options.onStart);
    onUpdate = std::move(options.onUpdate);
    onComplete = std::move(options.onComplete);
    ease = std::move(options.ease);
    setDelays(options.startDelay, options.loopDelay);
    this->manager = manager ? manager : globalManager;
}

TweenOptions& VxTween::resolveTweenOptions(TweenOptions& options) {
    if (!options.type) options.type = VxTweenType::ONESHOT;
    return options;
}

VxTween& VxTween::setDelays(std::optional<double> startDelay, std::optional<double> loopDelay) {
    set_startDelay(startDelay.value_or(0));
    set_loopDelay(loopDelay.value_or(0));
    return *this;
}

double VxTween::set_startDelay(double value) {
    startDelay = std::abs(value);
    // After the first completed run a new start delay no longer changes the wait in use.
    if (executions == 0) _delayToUse = startDelay;
    return startDelay;
}

double VxTween::set_loopDelay(double value) {
    value = std::abs(value);
    if (executions > 0) {
        // Keep the progress of the current run and move its remaining wait.
        _secondsSinceStart = duration * get_percent() + std::max(0.0, value - loopDelay);
        _delayToUse = value;
    }
    return loopDelay = value;
}

int32_t VxTween::set_type(int32_t value) {
    // finish switches on the type without BACKWARD, so a type needs a play mode too: none becomes
    // ONESHOT, and BACKWARD alone gets PERSIST.
    if (value == 0)
        value = VxTweenType::ONESHOT;
    else if (value == VxTweenType::BACKWARD)
        value = VxTweenType::PERSIST | VxTweenType::BACKWARD;
    backward = (value & VxTweenType::BACKWARD) != 0;
    return type = value;
}

bool VxTween::set_active(bool value) {
    active = value;
    // Carries out a restart that was requested while inactive. If value is false, restart just
    // keeps waiting.
    if (_waitingForRestart) restart();
    return value;
}

double VxTween::get_percent() const {
    // Zero duration reads as 0: 0/0 would feed NaN into the loop delay's moved wait.
    if (duration == 0) return 0;
    // The delay does not count: with delay 1 and duration 4, 3 seconds give 0.5. set_percent(0.5)
    // leads back to 3.
    return std::max(0.0, _secondsSinceStart - _delayToUse) / duration;
}

double VxTween::set_percent(double value) {
    _secondsSinceStart = value * duration + _delayToUse;
    return value;
}

void VxTween::destroy() {
    ease = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    manager.reset();
    _chainedTweens.clear();
    _nextTweenInChain = nullptr;
}

void VxTween::update(double elapsed) {
    _secondsSinceStart += elapsed;
    double delay = runDelay();
    // scale keeps its old value during the delay, and no callback runs.
    if (delay > _secondsSinceStart) return;

    // Zero duration (a tween activated by hand) counts as finished: 0/0 would give the
    // subclass a NaN to apply.
    scale = duration != 0 ? std::max(0.0, _secondsSinceStart - delay) / duration : 1;
    if (ease) scale = ease(scale);
    // Flipped after the ease, so a backward run retraces the same curve.
    if (backward) scale = 1 - scale;

    // At exactly the end of the delay onStart still waits for the next step.
    if (_secondsSinceStart > delay && !_running) {
        _running = true;
        if (onStart) onStart(*this);
    }
    if (_secondsSinceStart >= delay + duration) {
        // Replaces the eased value, so the run ends exactly on its end value whatever the ease
        // returns. onUpdate is not called on this step.
        scale = backward ? 0 : 1;
        finished = true;
    } else if (onUpdate) {
        onUpdate(*this);
    }
}

VxTween& VxTween::start() {
    _waitingForRestart = false;
    _secondsSinceStart = 0;
    _delayToUse = runDelay();
    if (duration == 0) {
        // A tween of no length never runs.
        active = false;
        return *this;
    }
    active = true;
    // Lets onStart fire again on every run, including each loop.
    _running = false;
    finished = false;
    return *this;
}

void VxTween::onEnd() {
    // The tween is marked as ended before the chain moves on to the next one.
    setVarsOnEnd();
    processTweenChain();
}

bool VxTween::isTweenOf(const platform::Dynamic&, std::optional<std::string_view>) const { return false; }

void VxTween::restart() {
    if (active)
        start();
    else
        _waitingForRestart = true;
}

void VxTween::finish() {
    // The local reference must outlive the callback and the removal below.
    auto keep = self();  // callbacks may drop the last other reference
    executions++;
    if (onComplete) onComplete(*this);

    switch (type & ~VxTweenType::BACKWARD) {
        case VxTweenType::PERSIST:
        case VxTweenType::ONESHOT:
            // The chain's next tween is added to the manager before this one is removed.
            onEnd();
            _secondsSinceStart = startDelay + duration;
            if ((type & VxTweenType::ONESHOT) != 0)
                if (auto m = manager.lock()) m->remove(keep, true);
            break;
        case VxTweenType::LOOPING:
        case VxTweenType::PINGPONG:
            if (duration != 0) {
                // Wraps the time past the end: duration 2, no delay and 2.5 seconds give 0.5 and
                // scale 0.25. The guard avoids dividing by zero, and start then counts from 0
                // again.
                _secondsSinceStart = std::fmod(_secondsSinceStart - _delayToUse, duration) + _delayToUse;
                scale = std::max(0.0, _secondsSinceStart - _delayToUse) / duration;
            }
            if (ease && scale > 0 && scale < 1) scale = ease(scale);
            if ((type & VxTweenType::PINGPONG) != 0) {
                // The next run goes the other way, so its early scale is counted from the opposite
                // end.
                backward = !backward;
                if (backward) scale = 1 - scale;
            }
            restart();
            break;
        default:
            // Two kinds at once: stays finished, so it is finished again next step.
            break;
    }
}

void VxTween::setVarsOnEnd() {
    set_active(false);
    _running = false;
    finished = true;
}

void VxTween::cancel() {
    auto keep = self();
    // Ending here also starts the next chained tween; cancelChain is the way to stop them all.
    onEnd();
    if (auto m = manager.lock()) m->remove(keep, true);
}

// Returns this tween, not the added one, so a.then(b).then(c) queues both on a.
std::shared_ptr<VxTween> VxTween::then(const std::shared_ptr<VxTween>& tween) { return addChainedTween(tween); }

std::shared_ptr<VxTween> VxTween::wait(double delay) { return addChainedTween(num(0, 0, delay)); }

std::shared_ptr<VxTween> VxTween::addChainedTween(const std::shared_ptr<VxTween>& tween) {
    if (tween) {
        // A queued tween must not run before its turn, so it is stopped and taken out of its
        // manager.
        tween->setVarsOnEnd();
        if (auto m = tween->manager.lock()) m->remove(tween, false);
        _chainedTweens.push_back(tween);
    }
    return self();
}

void VxTween::setChain(const std::vector<std::shared_ptr<VxTween>>& tweens) {
    _chainedTweens.insert(_chainedTweens.end(), tweens.begin(), tweens.end());
}

void VxTween::processTweenChain() {
    if (_chainedTweens.empty()) return;
    _nextTweenInChain = _chainedTweens.front();
    // With b and c queued, b is removed first so that doNextTween passes only c on to it; the list
    // here is then cleared.
    _chainedTweens.erase(_chainedTweens.begin());
    doNextTween(_nextTweenInChain);
    _chainedTweens.clear();
}

void VxTween::doNextTween(const std::shared_ptr<VxTween>& tween) {
    if (!tween) return;
    // A tween that is already running is not started again, but it still receives the rest of the
    // chain.
    if (!tween->active) {
        tween->start();
        if (auto m = manager.lock()) m->add(tween);
    }
    if (!_chainedTweens.empty()) tween->setChain(_chainedTweens);
}

void VxTween::cancelChain() {
    auto keep = self();
    // Cancels the tween already started from this chain, and whatever it started in turn.
    if (_nextTweenInChain) _nextTweenInChain->cancelChain();
    // Must come before cancel, whose onEnd would otherwise start the next tween.
    _chainedTweens.clear();
    cancel();
}

// Null when no shared pointer owns the tween, in which case the local references taken above
// protect nothing.
std::shared_ptr<VxTween> VxTween::self() { return std::static_pointer_cast<VxTween>(weak_from_this().lock()); }

}  // namespace vx
