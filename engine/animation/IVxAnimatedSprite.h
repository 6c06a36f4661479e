#pragma once
#include <memory>

namespace vx {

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
    virtual void set_frame(const std::shared_ptr<VxFrame>& frame) = 0;
    virtual double get_angle() const = 0;
    virtual double get_bakedRotationAngle() const = 0;
    virtual void set_dirty(bool dirty) = 0;
};

}  // namespace vx
