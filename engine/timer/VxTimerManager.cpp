/*
 * Holds the started timers and advances them on each update. Time is added to them first and the
 * completion calls follow in a second pass, so callbacks can start, cancel or clear timers without
 * disturbing the walk. After destroy, add ignores new timers.
 */
#include "engine/timer/VxTimerManager.h"

#include "engine/core/VxG.h"
#include "engine/timer/VxTimer.h"

namespace vx {

VxTimerManager::VxTimerManager() {
    set_visible(false);
    if (VxG::signals)
        switchListener_ = VxG::signals->preStateSwitch.addScoped(VxListener<>::method(this, &VxTimerManager::clear));
}

void VxTimerManager::add(const std::shared_ptr<VxTimer>& timer) {
    if (!destroyed_ && timer) _timers.push_back(timer);
}

void VxTimerManager::remove(const VxTimer& timer) {
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        if (_timers[i].get() != &timer) continue;
        _timers[i] = std::move(_timers.back());
        _timers.pop_back();
        return;
    }
}

void VxTimerManager::clear() {
    auto dropped = std::move(_timers);
    _timers.clear();
    // Without this, start would take the dropped timer for a member and not add it again.
    for (auto& timer : dropped) timer->_inManager = false;
}

void VxTimerManager::completeAll() {
    // A copy of the list, since finishing a timer removes it from _timers and reorders the rest.
    std::vector<std::shared_ptr<VxTimer>> running;
    for (auto& timer : _timers)
        if (timer->loops > 0 && timer->active) running.push_back(timer);
    for (auto& timer : running) {
        // A callback that makes the timer endless or pauses it ends its run here.
        while (!timer->finished && timer->loops > 0 && timer->active) {
            // Feeds exactly the time left in the loop: a timer of 2 seconds standing at 0.5 gets
            // 1.5.
            timer->update(timer->time - timer->_timeCounter);
            timer->onLoopFinished();
        }
    }
}

void VxTimerManager::forEach(const std::function<void(VxTimer&)>& function) {
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        // The copied pointer keeps the timer alive if the function removes it.
        auto timer = _timers[i];
        function(*timer);
    }
}

void VxTimerManager::update(double elapsed) {
    std::vector<std::shared_ptr<VxTimer>> looped;
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        auto timer = _timers[i];
        // Written as a negated test so that a NaN time is skipped too.
        if (!timer->active || timer->finished || !(timer->time >= 0)) continue;
        int32_t before = timer->_loopsCounter;
        timer->update(elapsed);
        if (timer->_loopsCounter != before) looped.push_back(timer);
    }
    for (auto& timer : looped) timer->onLoopFinished();
}

void VxTimerManager::destroy() {
    clear();
    destroyed_ = true;
    switchListener_.reset();
    VxBasic::destroy();
}

}  // namespace vx
