#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/VxInput.h"
#include "engine/input/VxPointer.h"
#include "engine/math/VxPoint.h"
#include "engine/util/IVxDestroyable.h"
#include "platform/geom/Point.h"

namespace vx {

// One finger on the screen: a pointer with a button state whose ID is the touch point id.
class VxTouch : public VxPointer, public IVxDestroyable {
public:
    // Stage position and touch point id.
    VxTouch(int32_t x = 0, int32_t y = 0, int32_t pointID = 0);

    std::shared_ptr<VxInput> input;
    // The last position in the game root's coordinates.
    platform::Point flashPoint;
    VxPoint::Ptr justPressedPosition = VxPoint::get(0, 0);
    int32_t justPressedTimeInTicks = -1;

    int32_t get_touchPointID() const { return input ? input->ID : 0; }
    bool get_justPressed() const { return input && input->get_justPressed(); }
    bool get_justReleased() const { return input && input->get_justReleased(); }
    bool get_pressed() const { return input && input->get_pressed(); }
    bool get_released() const { return input && input->get_released(); }

    void update();
    // Moves the touch to a stage position.
    void setXY(int32_t x, int32_t y);
    // Makes a finished touch a new, released one.
    void recycle(int32_t x, int32_t y, int32_t pointID);
    void destroy() override;
};

}  // namespace vx
