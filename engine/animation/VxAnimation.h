/*
 * Keeps the playing state that the controller steers: a position in the frame list, which is not
 * itself a sprite frame index, moved by a timer while neither finished nor paused is set. Both are
 * set at first, so a new animation stands still until play. Instances must be owned by a
 * shared_ptr, since update and set_curFrame call shared_from_this.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/animation/VxBaseAnimation.h"

namespace vx {

// A timed sequence of frame indices with a frame rate, looping, reversed play, pause and finish.
class VxAnimation : public VxBaseAnimation, public std::enable_shared_from_this<VxAnimation> {
public:
    using Ptr = std::shared_ptr<VxAnimation>;
    using FrameList = std::shared_ptr<std::vector<int>>;

    // The frame list is held, not copied.
    VxAnimation(std::weak_ptr<VxAnimationController> parent, std::optional<std::string> name, FrameList frames,
                double frameRate = 0, bool looped = true, bool flipX = false, bool flipY = false);

    void play(bool force = false, bool reversed = false, int frame = 0);
    void restart() { play(true, reversed); }
    void stop();
    void pause() { paused = true; }
    // A stopped animation is also finished and does not move again through this alone.
    void resume() { paused = false; }
    void reset();
    void finish();
    void reverse();

    int get_curFrame() const { return curFrame; }
    int set_curFrame(int frame);
    double get_frameRate() const { return frameRate; }
    double set_frameRate(double value);
    int get_numFrames() const { return frames ? static_cast<int>(frames->size()) : 0; }

    void update(double elapsed) override;
    std::shared_ptr<VxBaseAnimation> clone(std::weak_ptr<VxAnimationController> newParent) const override;
    void destroy() override;

    // Time per frame, 1 / frameRate; 0 keeps the position from advancing.
    double delay = 0;
    bool finished = true;
    bool paused = true;
    bool looped = true;
    bool reversed = false;
    bool flipX = false;
    bool flipY = false;
    FrameList frames;

private:
    double frameRate = 0;
    int curFrame = 0;
    double _frameTimer = 0;
};

}  // namespace vx
