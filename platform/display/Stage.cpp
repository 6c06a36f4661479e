/*
 * Keeps the stage's window state and announces its changes. Size, display state and activity
 * ignore an unchanged value and store a new one before notifying, so listeners read the current
 * state.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BroadcastList.h"

namespace platform {

Stage::Stage(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    setStageLink(*this, this);
}

Stage::~Stage() = default;

void Stage::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Event event(Event::RESIZE);
    dispatchEvent(event);
}

void Stage::setFrameRate(double fps) {
    // Needed for NaN, which would pass through clamp because its comparisons are false.
    if (!std::isfinite(fps)) return;
    frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

void Stage::setDisplayState(StageDisplayState state) {
    if (state == displayState_) return;
    displayState_ = state;
    if (displayStateHandler_) displayStateHandler_(state);
}

void Stage::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    broadcast(active ? Event::ACTIVATE : Event::DEACTIVATE);
}

void Stage::broadcast(const std::string& type) {
    // Walks a snapshot, so listeners can change the registrations while the loop runs.
    for (DisplayObject* object : broadcast_list::snapshot(type)) {
        // A listener may have destroyed or unregistered a later object.
        if (!broadcast_list::contains(type, object)) continue;
        // A fresh event per object keeps changes made by one object's listeners from reaching the
        // next.
        Event event(type);
        object->dispatchEvent(event);
    }
}

}  // namespace platform
