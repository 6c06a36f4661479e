/*
 * Steps through a list of frame indices in time. update gathers elapsed time and calls
 * set_curFrame once per delay; play, reset and finish go through the same method. It settles the
 * position, marks a run without looping as finished beyond its last frame, hands the index found
 * in the list to set_curIndex and reports the finish to the parent controller.
 */
#include "engine/animation/VxAnimation.h"

#include <cmath>
#include <cstdint>

#include "engine/animation/VxAnimationController.h"
#include "engine/core/VxG.h"
#include "platform/runtime/IntMath.h"

namespace vx {

VxAnimation::VxAnimation(std::weak_ptr<VxAnimationController> parent, std::optional<std::string> name,
                         FrameList frames, double frameRate, bool looped, bool flipX, bool flipY)
    : VxBaseAnimation(std::move(parent), std::move(name)),
      looped(looped),
      flipX(flipX),
      flipY(flipY),
      frames(std::move(frames)) {
    set_frameRate(frameRate);
}

static int randomPosition(int max) {
    return VxG::random ? VxG::random->int_(0, max) : 0;
}

int VxAnimation::set_curFrame(int frame) {
    // A finish callback may remove this animation from its controller, so a reference is held
    // until the method returns.
    auto keepAlive = shared_from_this();
    int max = get_numFrames() - 1;
    // t counts in playing direction: reversed with 5 frames, position -1 gives 4 + 1 = 5, beyond
    // 4, so a run without looping ends at position 0.
    int64_t t = reversed ? int64_t(max) - frame : frame;
    if (t < 0) curFrame = randomPosition(max);
    else if (!looped && t > max) {
        finished = true;
        curFrame = reversed ? 0 : max;
    } else {
        curFrame = frame;
    }
    bool inList = frames && curFrame >= 0 && curFrame < get_numFrames();
    set_curIndex(inList ? (*frames)[curFrame] : 0);
    if (finished)
        if (auto controller = parent.lock()) controller->fireFinishCallback(name);
    return frame;
}

double VxAnimation::set_frameRate(double value) {
    delay = 0;
    frameRate = value;
    if (value > 0) delay = 1 / value;
    return value;
}

void VxAnimation::update(double elapsed) {
    // A delay of 0 stands for no frame rate, and an infinite time would keep the loop below from
    // ending.
    if (delay == 0 || finished || paused || !std::isfinite(elapsed)) return;
    auto keepAlive = shared_from_this();
    _frameTimer += elapsed;
    while (_frameTimer > delay && !finished) {
        _frameTimer -= delay;
        if (reversed) set_curFrame(looped && curFrame == 0 ? get_numFrames() - 1 : platform::wrapSub(curFrame, 1));
        else set_curFrame(looped && curFrame == get_numFrames() - 1 ? 0 : platform::wrapAdd(curFrame, 1));
    }
}

void VxAnimation::play(bool force, bool reversed, int frame) {
    // An unforced call on an unfinished animation in the same direction just resumes it where it
    // stands.
    if (!force && !finished) {
        paused = false;
        if (reversed == this->reversed) {
            finished = false;
            return;
        }
    }
    paused = false;
    this->reversed = reversed;
    _frameTimer = 0;
    finished = delay == 0;
    int max = get_numFrames() - 1;
    if (frame < 0) frame = randomPosition(max);
    else {
        if (frame > max) frame = max;
        // The start is counted in playing direction: with 5 frames, reversed, frame 1 becomes
        // position 3.
        if (reversed) frame = max - frame;
    }
    set_curFrame(frame);
    if (finished)
        if (auto controller = parent.lock()) controller->fireFinishCallback(name);
}

void VxAnimation::stop() {
    finished = true;
    paused = true;
}

void VxAnimation::reset() {
    stop();
    set_curFrame(reversed ? get_numFrames() - 1 : 0);
}

void VxAnimation::finish() {
    stop();
    set_curFrame(reversed ? 0 : get_numFrames() - 1);
}

void VxAnimation::reverse() {
    bool wasFinished = finished;
    reversed = !reversed;
    if (wasFinished) play(false, reversed);
}

std::shared_ptr<VxBaseAnimation> VxAnimation::clone(std::weak_ptr<VxAnimationController> newParent) const {
    // The copy shares the frame list, so frames appended to one appear in both.
    return std::make_shared<VxAnimation>(std::move(newParent), name, frames, frameRate, looped, flipX, flipY);
}

void VxAnimation::destroy() {
    frames = nullptr;
    name = std::nullopt;
    VxBaseAnimation::destroy();
}

}  // namespace vx
