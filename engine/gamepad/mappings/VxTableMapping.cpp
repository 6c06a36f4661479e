/*
 * Answers a model's lookups from its table layout, trying the button rows first and the sticks'
 * digital directions second.
 */
#include "engine/gamepad/mappings/VxTableMapping.h"

#include <algorithm>

#include "engine/gamepad/VxGamepadInputID.h"

namespace vx {

// Until this runs through init(), leftStick and rightStick are null, so getID() finds no stick
// directions.
void VxTableMapping::initValues() {
    leftStick = layout_.left;
    rightStick = layout_.right;
    supportsMotion = layout_.supportsMotion;
    supportsPointer = layout_.supportsPointer;
}

int VxTableMapping::getID(int rawID) const {
    int id = idFromTable(layout_.buttons, rawID);
    return id != VxGamepadInputID::NONE ? id : stickDirectionID(leftStick, rightStick, rawID);
}

int VxTableMapping::getRawID(int inputID) const {
    int raw = rawFromTable(layout_.buttons, inputID);
    return raw != -1 ? raw : stickDirectionRaw(layout_.left, layout_.right, inputID);
}

bool VxTableMapping::isAxisFlipped(int axisID) const {
    return std::find(layout_.flippedAxes.begin(), layout_.flippedAxes.end(), axisID) != layout_.flippedAxes.end();
}

std::optional<std::string> VxTableMapping::getInputLabel(int inputID) const {
    // A model's own label is returned without asking for a raw id; only the common label requires
    // one.
    if (auto own = labelFromTable(layout_.labels, inputID)) return own;
    return labelIfMapped(inputID);
}

}  // namespace vx
