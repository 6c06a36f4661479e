#pragma once
#include <memory>

namespace vx {

class VxAnimationController;
class VxFrame;
class VxFramesCollection;

// What an animation controller needs of the sprite it animates.
class IVxAnimatedSprite {
public:
    virtual ~IVxAnimatedSprite() = default;
    virtual std::shared_ptr<VxFramesCollection> get_frames() const = 0;
    virtual int get_numFrames() const = 0;
    virtual std::shared_ptr<VxFrame> get_frame() const = 0;
    // Shows a frame (null shows the first one) and updates the sprite's frame size.
    virtual std::shared_ptr<VxFrame> set_frame(std::shared_ptr<VxFrame> value) = 0;
    virtual double get_angle() const = 0;
    virtual double get_bakedRotationAngle() const = 0;
    virtual bool set_dirty(bool value) = 0;
    // Whether `controller` would do nothing when updated (no animation or rotation to follow).
    virtual void animationStateChanged(const VxAnimationController& /*controller*/, bool /*idle*/) {}
};

}  // namespace vx
