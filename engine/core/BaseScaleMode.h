#pragma once
#include "engine/math/VxPoint.h"
#include "engine/util/VxAlign.h"
#include "platform/runtime/Object.h"

namespace vx {

// Maps the window size to the size, scale and position of the game picture; this base
// stretches the game over the whole window.
class BaseScaleMode : public platform::Object {
public:
    BaseScaleMode();
    std::string className() const override { return "BaseScaleMode"; }

    VxPoint::Ptr deviceSize;
    VxPoint::Ptr gameSize;
    VxPoint::Ptr scale;
    VxPoint::Ptr offset;

    VxHorizontalAlign get_horizontalAlign() const { return horizontalAlign_; }
    VxVerticalAlign get_verticalAlign() const { return verticalAlign_; }
    VxHorizontalAlign set_horizontalAlign(VxHorizontalAlign align);
    VxVerticalAlign set_verticalAlign(VxVerticalAlign align);

    // Recomputes everything for a window of this size and moves the game object.
    void onMeasure(int width, int height);
    virtual void updateGameSize(int width, int height);
    void updateDeviceSize(int width, int height);
    void updateScaleOffset();
    void updateOffsetX();
    void updateOffsetY();
    void updateGamePosition();

private:
    VxHorizontalAlign horizontalAlign_ = VxHorizontalAlign::CENTER;
    VxVerticalAlign verticalAlign_ = VxVerticalAlign::CENTER;
};

}  // namespace vx
