/*
 * Turns stage touch events into touch objects that game code can poll. A begin event finds or
 * creates a touch and presses it, move events reposition it, and an end event only releases it.
 * update() later moves a fully released touch from the active list to the inactive one, from which
 * the next new finger is served. The list and the id cache must change together, since events look
 * touches up by id while queries walk the list.
 */
#include "engine/input/touch/VxTouchManager.h"

#include "engine/core/VxG.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Multitouch.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IntMath.h"

namespace vx {

int32_t VxTouchManager::maxTouchPoints = 0;

VxTouchManager::VxTouchManager() {
    maxTouchPoints = platform::Multitouch::maxTouchPoints;
    platform::Multitouch::setInputMode(platform::MultitouchInputMode::TOUCH_POINT);
    auto* stage = VxG::get_stage();
    // Without a stage no listener is registered, and touches change only through direct calls to
    // the handlers.
    if (!stage) return;
    auto on = [&](const char* type, void (VxTouchManager::*handler)(const platform::TouchEvent&)) {
        stageListeners_.push_back(stage->listen(type, [this, handler](platform::Event& event) {
            if (auto* touch = event.as<platform::TouchEvent>()) (this->*handler)(*touch);
        }));
    };
    on(platform::TouchEvent::TOUCH_BEGIN, &VxTouchManager::handleTouchBegin);
    on(platform::TouchEvent::TOUCH_END, &VxTouchManager::handleTouchEnd);
    on(platform::TouchEvent::TOUCH_MOVE, &VxTouchManager::handleTouchMove);
}

std::shared_ptr<VxTouch> VxTouchManager::getByID(int32_t touchPointID) const {
    auto it = _touchesCache.find(touchPointID);
    return it == _touchesCache.end() ? nullptr : it->second;
}

std::shared_ptr<VxTouch> VxTouchManager::getFirst() const { return list.empty() ? nullptr : list.front(); }

VxTouchManager::TouchList& VxTouchManager::collect(TouchList& result, bool (VxTouch::*test)() const) const {
    result.clear();
    for (const auto& touch : list)
        if (((*touch).*test)()) result.push_back(touch);
    return result;
}

VxTouchManager::TouchList& VxTouchManager::justStarted(TouchList& result) const {
    return collect(result, &VxTouch::get_justPressed);
}

VxTouchManager::TouchList VxTouchManager::justStarted() const {
    TouchList result;
    return justStarted(result);
}

VxTouchManager::TouchList& VxTouchManager::justReleased(TouchList& result) const {
    return collect(result, &VxTouch::get_justReleased);
}

VxTouchManager::TouchList VxTouchManager::justReleased() const {
    TouchList result;
    return justReleased(result);
}

void VxTouchManager::handleTouchBegin(const platform::TouchEvent& event) {
    if (destroyed_) return;
    int32_t x = platform::toInt32(event.stageX);
    int32_t y = platform::toInt32(event.stageY);
    auto touch = getByID(event.touchPointID);
    // An id that is still active keeps its touch object, so one finger never gets two list entries
    // here.
    if (touch)
        touch->setXY(x, y);
    else
        touch = recycle(x, y, event.touchPointID);
    // update() retires a touch it finds RELEASED, so a new one has to be pressed before the next
    // update.
    if (touch->input) touch->input->pressBetweenSteps();
}

void VxTouchManager::handleTouchMove(const platform::TouchEvent& event) {
    // An id with no active touch is ignored. After reset(), a finger still held down therefore has
    // no effect until it begins again.
    if (destroyed_) return;
    if (auto touch = getByID(event.touchPointID))
        touch->setXY(platform::toInt32(event.stageX), platform::toInt32(event.stageY));
}

void VxTouchManager::handleTouchEnd(const platform::TouchEvent& event) {
    if (destroyed_) return;
    // The touch stays in the list here, so justReleased() can still report it before update()
    // retires it.
    if (auto touch = getByID(event.touchPointID))
        if (touch->input) touch->input->releaseBetweenSteps();
}

std::shared_ptr<VxTouch> VxTouchManager::add(const std::shared_ptr<VxTouch>& touch) {
    list.push_back(touch);
    // The key is read from the touch itself, so its id must be set before this call.
    _touchesCache[touch->get_touchPointID()] = touch;
    return touch;
}

std::shared_ptr<VxTouch> VxTouchManager::recycle(int32_t x, int32_t y, int32_t touchPointID) {
    std::shared_ptr<VxTouch> touch;
    if (!_inactiveTouches.empty()) {
        touch = _inactiveTouches.back();
        _inactiveTouches.pop_back();
        touch->recycle(x, y, touchPointID);
    } else {
        touch = std::make_shared<VxTouch>(x, y, touchPointID);
    }
    return add(touch);
}

void VxTouchManager::update() {
    // Walking backwards keeps the remaining indices valid: erasing entry i shifts only later
    // entries, which were already visited.
    for (auto i = list.size(); i-- > 0;) {
        // This copy of the shared pointer keeps the touch alive while it moves between the lists.
        auto touch = list[i];
        if (touch->input && touch->input->current == VxInputState::RELEASED) {
            touch->input->reset();
            _touchesCache.erase(touch->get_touchPointID());
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            _inactiveTouches.push_back(touch);
        } else {
            touch->update();
        }
    }
}

void VxTouchManager::reset() {
    _touchesCache.clear();
    for (const auto& touch : list) {
        if (touch->input) touch->input->reset();
        _inactiveTouches.push_back(touch);
    }
    list.clear();
}

void VxTouchManager::destroy() {
    // The listener tokens are still held, so events may yet arrive; this flag makes the handlers
    // return at once.
    destroyed_ = true;
    VxDestroyUtil::destroyArray(list);
    VxDestroyUtil::destroyArray(_inactiveTouches);
    _touchesCache.clear();
}

}  // namespace vx
