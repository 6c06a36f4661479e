#pragma once
#include <cstdint>
#include <string>

#include "engine/math/VxPoint.h"

namespace vx {

class VxInput;
class VxPointer;

// A finished press-drag-release of one pointer, kept in VxG::swipes for the step it was made in.
class VxSwipe {
public:
    // The end time is taken from the game's ticks now.
    VxSwipe(int32_t id, VxPoint::Ptr startPosition, VxPoint::Ptr endPosition, int32_t startTimeInTicks);

    // Mouse button id (left -1, middle -2, right -3) or touch point id.
    const int32_t ID;
    // The press position of the button or touch itself: it moves with its next press.
    const VxPoint::Ptr startPosition;
    const VxPoint::Ptr endPosition;
    const int32_t _startTimeInTicks;
    const int32_t _endTimeInTicks;

    double get_distance() const;
    // Degrees, 0 pointing up, clockwise.
    double get_angle() const;
    // Seconds.
    double get_duration() const;
    std::string toString() const;

    // After a button's step update: a fresh press records the pointer's screen position
    // and the ticks; a fresh release appends a swipe from that press to VxG::swipes.
    static void track(const VxInput& button, const VxPointer& pointer, const VxPoint::Ptr& justPressedPosition,
                      int32_t& justPressedTimeInTicks);
};

}  // namespace vx
