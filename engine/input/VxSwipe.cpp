/*
 * Turns a button's press and later release into a swipe with distance, angle and duration. On a
 * press, track() stores position and ticks in variables owned by the caller; on the release it
 * reads them back, so the same two variables must be passed for both.
 */
#include "engine/input/VxSwipe.h"

#include <cmath>

#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"
#include "engine/core/VxInput.h"
#include "engine/input/VxPointer.h"
#include "engine/util/VxStringUtil.h"

namespace vx {

namespace {
int32_t ticksNow() { return VxG::game ? VxG::game->ticks : 0; }
}  // namespace

VxSwipe::VxSwipe(int32_t id, VxPoint::Ptr startPosition, VxPoint::Ptr endPosition, int32_t startTimeInTicks)
    : ID(id),
      startPosition(std::move(startPosition)),
      endPosition(std::move(endPosition)),
      _startTimeInTicks(startTimeInTicks),
      _endTimeInTicks(ticksNow()) {}

double VxSwipe::get_distance() const {
    double dx = startPosition->x() - endPosition->x();
    double dy = startPosition->y() - endPosition->y();
    return std::sqrt(dx * dx + dy * dy);
}

double VxSwipe::get_angle() const { return startPosition->angleBetween(*endPosition); }

// Ticks count milliseconds: a press at 1200 and a release at 1700 give 500 / 1000.0 = 0.5.
double VxSwipe::get_duration() const { return (_endTimeInTicks - _startTimeInTicks) / 1000.0; }

std::string VxSwipe::toString() const {
    return VxStringUtil::getDebugString(
        {LabelValuePair::weak("ID", ID), LabelValuePair::weak("start", startPosition->toString()),
         LabelValuePair::weak("end", endPosition->toString()), LabelValuePair::weak("distance", get_distance()),
         LabelValuePair::weak("angle", get_angle()), LabelValuePair::weak("duration", get_duration())});
}

void VxSwipe::track(const VxInput& button, const VxPointer& pointer, const VxPoint::Ptr& justPressedPosition,
                    int32_t& justPressedTimeInTicks) {
    // Both branches need this point: the press writes through it and the release hands it to the
    // swipe.
    if (!justPressedPosition) return;
    if (button.get_justPressed()) {
        justPressedPosition->set(pointer.screenX, pointer.screenY);
        justPressedTimeInTicks = ticksNow();
    } else if (button.get_justReleased()) {
        // The end position is a new pooled point for each swipe, while the start position stays
        // shared with the caller.
        VxG::swipes.push_back(std::make_shared<VxSwipe>(button.ID, justPressedPosition, pointer.getScreenPosition(),
                                                        justPressedTimeInTicks));
    }
}

}  // namespace vx
