/*
 * Makes objects flicker by toggling their visibility on a timer. flicker() takes an instance from
 * a pool, starts it and binds it to the object in a registry that holds one flicker per object;
 * completion, stop or the object's end unbinds it and puts it back. As instances are reused, run_
 * tells the current run from earlier ones.
 */
#include "engine/effects/VxFlicker.h"

#include <cstdint>

#include "engine/camera/VxObject.h"
#include "engine/core/VxG.h"
#include "engine/timer/VxTimer.h"

namespace vx {

namespace {

// Integer part of duration / interval; 0 (endless) when the interval is not positive.
int32_t loopCount(double duration, double interval) {
    const double ratio = interval > 0 ? duration / interval : 0;
    // The negated test also turns NaN into 0. A ratio of 2.5 gives 2 loops, and the clamp avoids
    // an overflowing cast.
    if (!(ratio > 0)) return 0;
    return ratio >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(ratio);
}

}  // namespace

VxPool<VxFlicker>& VxFlicker::_pool() {
    static VxPool<VxFlicker> p;
    return p;
}

VxFlicker::Registry& VxFlicker::_boundObjects() {
    static Registry r;
    return r;
}

void VxFlicker::prune() {
    auto& bound = _boundObjects();
    for (auto it = bound.begin(); it != bound.end();) {
        if (!it->first.expired()) {
            ++it;
            continue;
        }
        // Copied first, because erasing the entry drops the registry's reference.
        auto flicker = it->second;
        it = bound.erase(it);
        if (flicker->timer) flicker->timer->cancel();
        _pool().put(flicker);
    }
}

std::shared_ptr<VxFlicker> VxFlicker::flicker(const std::shared_ptr<VxObject>& object, double duration, double interval,
                                              bool endVisibility, bool forceRestart, Callback completionCallback,
                                              Callback progressCallback) {
    if (!object) return nullptr;
    prune();
    if (auto it = _boundObjects().find(object); it != _boundObjects().end()) {
        // The running flicker goes on unchanged and the new arguments are ignored.
        if (!forceRestart) return it->second;
        it->second->stop();
    }
    // A non-positive interval becomes the current frame's time.
    if (interval <= 0) interval = VxG::elapsed;
    auto flicker = _pool().get();
    flicker->start(object, duration, interval, endVisibility, std::move(completionCallback),
                   std::move(progressCallback));
    _boundObjects()[object] = flicker;
    return flicker;
}

bool VxFlicker::isFlickering(const std::shared_ptr<VxObject>& object) {
    prune();
    return object && _boundObjects().count(object) > 0;
}

void VxFlicker::stopFlickering(const std::shared_ptr<VxObject>& object) {
    prune();
    if (!object) return;
    if (auto it = _boundObjects().find(object); it != _boundObjects().end()) it->second->stop();
}

void VxFlicker::resetStatics() {
    auto bound = std::move(_boundObjects());
    // A moved-from map has no guaranteed content, hence the clear.
    _boundObjects().clear();
    for (auto& [obj, flicker] : bound)
        if (flicker->timer) flicker->timer->cancel();
    _pool().clear();
}

void VxFlicker::start(const std::shared_ptr<VxObject>& object, double duration, double interval, bool endVisibility,
                      Callback completionCallback, Callback progressCallback) {
    this->object = object;
    this->duration = duration;
    this->interval = interval;
    this->endVisibility = endVisibility;
    this->completionCallback = std::move(completionCallback);
    this->progressCallback = std::move(progressCallback);
    // A tick from an earlier run carries an older number and is ignored by flickerProgress.
    const uint64_t run = ++run_;
    std::weak_ptr<VxFlicker> self = weak_from_this();
    timer = std::make_shared<VxTimer>();
    timer->start(
        interval,
        [self, run](VxTimer&) {
            if (auto flicker = self.lock()) flicker->flickerProgress(run);
        },
        loopCount(duration, interval));
}

// Leaves the object visible whatever endVisibility says, and doesn't call the completion callback.
void VxFlicker::stop() {
    if (timer) timer->cancel();
    if (auto obj = object.lock()) obj->set_visible(true);
    release();
}

void VxFlicker::release() {
    auto self = shared_from_this();
    auto& bound = _boundObjects();
    // Erases the entry only if it is still this flicker's; self keeps the instance alive
    // meanwhile.
    if (auto it = bound.find(object); it != bound.end() && it->second == self) bound.erase(it);
    _pool().put(self);
}

void VxFlicker::destroy() {
    object.reset();
    timer = nullptr;
    completionCallback = nullptr;
    progressCallback = nullptr;
    ++run_;
}

void VxFlicker::flickerProgress(uint64_t run) {
    if (run != run_) return;
    auto keep = shared_from_this();
    auto obj = object.lock();
    if (!obj) {
        if (timer) timer->cancel();
        release();
        return;
    }
    obj->set_visible(!obj->visible);
    // Called through a copy, since the callback may end this flicker and so clear the member.
    if (auto callback = progressCallback) callback(*this);
    if (run != run_) return;  // the callback stopped or restarted this flicker

    if (timer->loops > 0 && timer->get_loopsLeft() == 0) {
        obj->set_visible(endVisibility);
        if (auto callback = completionCallback) callback(*this);
        // The completion callback may already have stopped or restarted it; releasing again would
        // put it in the pool twice.
        if (run == run_) release();
    }
}

}  // namespace vx
