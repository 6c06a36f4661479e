/*
 * Builds a stick's debug text from its axis ids, direction ids, digital threshold and mode,
 * passing the mode through enumToString() so that it reads as a name and not a number.
 */
#include "engine/gamepad/VxGamepadAnalogStick.h"

#include "engine/util/LabelValuePair.h"
#include "engine/util/VxStringUtil.h"

namespace vx {

std::string VxGamepadAnalogStick::toString() const {
    return VxStringUtil::getDebugString({
        LabelValuePair::weak("x", x),
        LabelValuePair::weak("y", y),
        LabelValuePair::weak("rawUp", rawUp),
        LabelValuePair::weak("rawDown", rawDown),
        LabelValuePair::weak("rawLeft", rawLeft),
        LabelValuePair::weak("rawRight", rawRight),
        LabelValuePair::weak("digitalThreshold", digitalThreshold),
        LabelValuePair::weak("mode", enumToString(mode)),
    });
}

}  // namespace vx
