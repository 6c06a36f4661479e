/*
 * Translates raw button numbers of a Wii Remote into engine input ids and back, and supplies the
 * Wii names of buttons. The plain remote and the Mayflash adapter differ mainly in their layout,
 * three button tables plus sticks, while the lookup code sits in their common base class. The
 * current attachment picks the table on each call, and set_attachment must have run before a raw
 * stick direction can turn into an id. A nunchuk or classic lookup that finds no row goes on to
 * the stick directions; the bare remote stops at its table.
 */
#include "engine/gamepad/mappings/WiiMappings.h"

#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/gamepad/id/WiiIDs.h"

namespace vx {

namespace {
using ID = VxGamepadInputID;
using W = WiiRemoteID;
using M = MayflashWiiRemoteID;

constexpr VxRawEntry wiiRemote[] = {
    {ID::A, W::REMOTE_A},
    {ID::B, W::REMOTE_B},
    {ID::X, W::REMOTE_ONE},
    {ID::Y, W::REMOTE_TWO},
    {ID::BACK, W::REMOTE_MINUS},
    {ID::START, W::REMOTE_PLUS},
    {ID::GUIDE, W::REMOTE_HOME},
    {ID::DPAD_UP, W::REMOTE_DPAD_UP},
    {ID::DPAD_DOWN, W::REMOTE_DPAD_DOWN},
    {ID::DPAD_LEFT, W::REMOTE_DPAD_LEFT},
    {ID::DPAD_RIGHT, W::REMOTE_DPAD_RIGHT},
    {ID::TILT_PITCH, W::REMOTE_TILT_PITCH, false},
    {ID::TILT_ROLL, W::REMOTE_TILT_ROLL, false},
};
// C and Z act as the left shoulder and left trigger. RIGHT_SHOULDER and RIGHT_TRIGGER have no row,
// so asking for their raw number goes on to the stick lookup.
constexpr VxRawEntry wiiNunchuk[] = {
    {ID::A, W::NUNCHUK_A},
    {ID::B, W::NUNCHUK_B},
    {ID::X, W::NUNCHUK_ONE},
    {ID::Y, W::NUNCHUK_TWO},
    {ID::LEFT_SHOULDER, W::NUNCHUK_C},
    {ID::BACK, W::NUNCHUK_MINUS},
    {ID::START, W::NUNCHUK_PLUS},
    {ID::GUIDE, W::NUNCHUK_HOME},
    {ID::DPAD_UP, W::NUNCHUK_DPAD_UP},
    {ID::DPAD_DOWN, W::NUNCHUK_DPAD_DOWN},
    {ID::DPAD_LEFT, W::NUNCHUK_DPAD_LEFT},
    {ID::DPAD_RIGHT, W::NUNCHUK_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, W::NUNCHUK_Z},
    {ID::TILT_PITCH, W::NUNCHUK_TILT_PITCH, false},
    {ID::TILT_ROLL, W::NUNCHUK_TILT_ROLL, false},
};
// The face buttons cross over: raw CLASSIC_B gives ID::A and raw CLASSIC_A gives ID::B, with X and
// Y swapped likewise. ZL and ZR land on the shoulders, L and R on the triggers. A change here
// needs the same change in labelsClassic, or a button would be shown under another one's name.
constexpr VxRawEntry wiiClassic[] = {
    {ID::A, W::CLASSIC_B},
    {ID::B, W::CLASSIC_A},
    {ID::X, W::CLASSIC_Y},
    {ID::Y, W::CLASSIC_X},
    {ID::LEFT_SHOULDER, W::CLASSIC_ZL},
    {ID::RIGHT_SHOULDER, W::CLASSIC_ZR},
    {ID::BACK, W::CLASSIC_SELECT},
    {ID::START, W::CLASSIC_START},
    {ID::GUIDE, W::CLASSIC_HOME},
    {ID::DPAD_UP, W::CLASSIC_DPAD_UP},
    {ID::DPAD_DOWN, W::CLASSIC_DPAD_DOWN},
    {ID::DPAD_LEFT, W::CLASSIC_DPAD_LEFT},
    {ID::DPAD_RIGHT, W::CLASSIC_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, W::CLASSIC_L},
    {ID::RIGHT_TRIGGER, W::CLASSIC_R},
    {ID::EXTRA_0, W::CLASSIC_ONE},
    {ID::EXTRA_1, W::CLASSIC_TWO},
};
// Mappings keep a reference to this layout, and the layout itself holds only spans and pointers.
// The tables and sticks therefore have to live as long as the program, as these namespace-scope
// objects do.
const VxWiiLayout wii{
    wiiRemote, wiiNunchuk, wiiClassic, &W::REMOTE_DPAD, &W::LEFT_ANALOG_STICK, &W::RIGHT_ANALOG_STICK};

// Has no tilt rows, unlike wiiRemote, so the tilt ids find no raw number in this table.
constexpr VxRawEntry mayflashRemote[] = {
    {ID::A, M::REMOTE_A},
    {ID::B, M::REMOTE_B},
    {ID::X, M::REMOTE_ONE},
    {ID::Y, M::REMOTE_TWO},
    {ID::BACK, M::REMOTE_MINUS},
    {ID::START, M::REMOTE_PLUS},
    {ID::GUIDE, M::REMOTE_HOME},
    {ID::DPAD_UP, M::REMOTE_DPAD_UP},
    {ID::DPAD_DOWN, M::REMOTE_DPAD_DOWN},
    {ID::DPAD_LEFT, M::REMOTE_DPAD_LEFT},
    {ID::DPAD_RIGHT, M::REMOTE_DPAD_RIGHT},
};
// The pointer axes have rows only in this table; with the bare remote or the classic controller
// the adapter's lookups find none for them.
constexpr VxRawEntry mayflashNunchuk[] = {
    {ID::A, M::NUNCHUK_A},
    {ID::B, M::NUNCHUK_B},
    {ID::X, M::NUNCHUK_ONE},
    {ID::Y, M::NUNCHUK_TWO},
    {ID::LEFT_SHOULDER, M::NUNCHUK_C},
    {ID::BACK, M::NUNCHUK_MINUS},
    {ID::START, M::NUNCHUK_PLUS},
    {ID::GUIDE, M::NUNCHUK_HOME},
    {ID::DPAD_UP, M::NUNCHUK_DPAD_UP},
    {ID::DPAD_DOWN, M::NUNCHUK_DPAD_DOWN},
    {ID::DPAD_LEFT, M::NUNCHUK_DPAD_LEFT},
    {ID::DPAD_RIGHT, M::NUNCHUK_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, M::NUNCHUK_Z},
    {ID::POINTER_X, M::NUNCHUK_POINTER_X, false},
    {ID::POINTER_Y, M::NUNCHUK_POINTER_Y, false},
};
// CLASSIC_ONE and CLASSIC_TWO are -1 on the adapter: no rows for EXTRA_0 and EXTRA_1.
constexpr VxRawEntry mayflashClassic[] = {
    {ID::A, M::CLASSIC_B},
    {ID::B, M::CLASSIC_A},
    {ID::X, M::CLASSIC_Y},
    {ID::Y, M::CLASSIC_X},
    {ID::LEFT_SHOULDER, M::CLASSIC_ZL},
    {ID::RIGHT_SHOULDER, M::CLASSIC_ZR},
    {ID::BACK, M::CLASSIC_SELECT},
    {ID::START, M::CLASSIC_START},
    {ID::GUIDE, M::CLASSIC_HOME},
    {ID::DPAD_UP, M::CLASSIC_DPAD_UP},
    {ID::DPAD_DOWN, M::CLASSIC_DPAD_DOWN},
    {ID::DPAD_LEFT, M::CLASSIC_DPAD_LEFT},
    {ID::DPAD_RIGHT, M::CLASSIC_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, M::CLASSIC_L},
    {ID::RIGHT_TRIGGER, M::CLASSIC_R},
};
const VxWiiLayout mayflash{mayflashRemote,  mayflashNunchuk,       mayflashClassic,
                           &M::REMOTE_DPAD, &M::LEFT_ANALOG_STICK, &M::RIGHT_ANALOG_STICK};

constexpr VxLabelEntry labelsDefault[] = {
    {ID::X, "1"}, {ID::Y, "2"}, {ID::BACK, "minus"}, {ID::START, "plus"}, {ID::GUIDE, "home"},
};
// BACK, START and GUIDE can be left out because getWiiInputLabel answers them before it reaches
// this table.
constexpr VxLabelEntry labelsNunchuk[] = {
    {ID::X, "1"},
    {ID::Y, "2"},
    {ID::LEFT_SHOULDER, "c"},
    {ID::LEFT_TRIGGER, "z"},
};
// Follows the swaps of the classic button tables: a press of CLASSIC_B arrives as ID::A, and ID::A
// is labelled "b" here, so the label matches the button under the thumb.
constexpr VxLabelEntry labelsClassic[] = {
    {ID::A, "b"},
    {ID::B, "a"},
    {ID::X, "y"},
    {ID::Y, "x"},
    {ID::LEFT_SHOULDER, "zl"},
    {ID::RIGHT_SHOULDER, "zr"},
    {ID::LEFT_TRIGGER, "l"},
    {ID::RIGHT_TRIGGER, "r"},
    {ID::EXTRA_0, "1"},
    {ID::EXTRA_1, "2"},
};
}  // namespace

VxGamepadAttachment VxWiiFamilyMapping::set_attachment(VxGamepadAttachment value) {
    // A bare remote uses its d-pad as the left stick; both attachments bring a real left stick.
    // The sticks are replaced on every change, so none is left over from the previous attachment.
    leftStick = value == VxGamepadAttachment::NONE ? layout_.remoteDpad : layout_.left;
    // Only the classic controller has a right stick. Null makes the other cases explicit.
    rightStick = value == VxGamepadAttachment::WII_CLASSIC_CONTROLLER ? layout_.right : nullptr;
    return VxGamepadMapping::set_attachment(value);
}

int VxWiiFamilyMapping::getID(int rawID) const {
    switch (attachment) {
        case VxGamepadAttachment::WII_NUNCHUCK: return getIDNunchuk(rawID);
        case VxGamepadAttachment::WII_CLASSIC_CONTROLLER: return getIDClassicController(rawID);
        case VxGamepadAttachment::NONE: break;
    }
    // Reached for NONE and for a value the switch does not name, so an unknown attachment is read
    // as a bare remote.
    return getIDDefault(rawID);
}

int VxWiiFamilyMapping::getRawID(int inputID) const {
    switch (attachment) {
        case VxGamepadAttachment::WII_NUNCHUCK: return getRawNunchuk(inputID);
        case VxGamepadAttachment::WII_CLASSIC_CONTROLLER: return getRawClassicController(inputID);
        case VxGamepadAttachment::NONE: break;
    }
    return getRawDefault(inputID);
}

std::optional<std::string> VxWiiFamilyMapping::getInputLabel(int inputID) const {
    // The Mayflash adapter takes this path too, so both families share one set of Wii labels. An
    // id without one, such as ID::A on a bare remote, goes on to labelIfMapped.
    if (auto label = WiiRemoteMapping::getWiiInputLabel(inputID, attachment)) return label;
    return labelIfMapped(inputID);
}

// No stick fallback here: the remote's d-pad directions already have rows of their own in the
// table.
int VxWiiFamilyMapping::getIDDefault(int rawID) const { return idFromTable(layout_.remote, rawID); }

int VxWiiFamilyMapping::getIDNunchuk(int rawID) const {
    int id = idFromTable(layout_.nunchuk, rawID);
    // The table wins over the stick. The stick is the one set_attachment stored, and the null
    // stands for the right stick a nunchuk lacks.
    return id != ID::NONE ? id : stickDirectionID(leftStick, nullptr, rawID);
}

int VxWiiFamilyMapping::getIDClassicController(int rawID) const {
    int id = idFromTable(layout_.classic, rawID);
    return id != ID::NONE ? id : stickDirectionID(leftStick, rightStick, rawID);
}

int VxWiiFamilyMapping::getRawDefault(int inputID) const { return rawFromTable(layout_.remote, inputID); }

int VxWiiFamilyMapping::getRawNunchuk(int inputID) const {
    int raw = rawFromTable(layout_.nunchuk, inputID);
    // -1 means no row was found. This direction reads the left stick from the layout, not from
    // leftStick, so it does not depend on set_attachment having stored one.
    return raw != -1 ? raw : stickDirectionRaw(layout_.left, nullptr, inputID);
}

int VxWiiFamilyMapping::getRawClassicController(int inputID) const {
    int raw = rawFromTable(layout_.classic, inputID);
    // Same order as the nunchuk lookup, with both sticks: an id such as ID::A is settled by its
    // row, and only an id without a row is tried as a stick direction.
    return raw != -1 ? raw : stickDirectionRaw(layout_.left, layout_.right, inputID);
}

WiiRemoteMapping::WiiRemoteMapping() : VxWiiFamilyMapping(wii) {}

void WiiRemoteMapping::initValues() {
    supportsMotion = true;
    supportsPointer = false;
}

// REMOTE_NULL_AXIS is the only axis reported as flipped; the tilt axes are not.
bool WiiRemoteMapping::isAxisFlipped(int axisID) const { return axisID == W::REMOTE_NULL_AXIS; }

bool WiiRemoteMapping::isAxisForMotion(int axisID) const {
    // The tilt axis numbers count as motion only while the remote itself or a nunchuk is in use;
    // with the classic controller the same numbers are refused.
    if (attachment == VxGamepadAttachment::WII_CLASSIC_CONTROLLER) return false;
    return axisID == W::REMOTE_TILT_PITCH || axisID == W::REMOTE_TILT_ROLL;
}

std::optional<std::string> WiiRemoteMapping::getWiiInputLabel(int inputID, VxGamepadAttachment attachment) {
    // These three names hold for every attachment, so they are settled before the switch. The
    // remaining ids depend on it: ID::X is "1" on the remote and with a nunchuk, but "y" on the
    // classic controller.
    if (inputID == ID::BACK) return "minus";
    if (inputID == ID::START) return "plus";
    if (inputID == ID::GUIDE) return "home";
    switch (attachment) {
        case VxGamepadAttachment::WII_NUNCHUCK: return getLabelNunchuk(inputID);
        case VxGamepadAttachment::WII_CLASSIC_CONTROLLER: return getLabelClassicController(inputID);
        case VxGamepadAttachment::NONE: break;
    }
    return getLabelDefault(inputID);
}

std::optional<std::string> WiiRemoteMapping::getLabelDefault(int inputID) {
    return labelFromTable(labelsDefault, inputID);
}
std::optional<std::string> WiiRemoteMapping::getLabelNunchuk(int inputID) {
    return labelFromTable(labelsNunchuk, inputID);
}
std::optional<std::string> WiiRemoteMapping::getLabelClassicController(int inputID) {
    return labelFromTable(labelsClassic, inputID);
}

MayflashWiiRemoteMapping::MayflashWiiRemoteMapping() : VxWiiFamilyMapping(mayflash) {}

// Sets only the pointer flag; supportsMotion is left as the base class has it.
void MayflashWiiRemoteMapping::initValues() { supportsPointer = true; }

}  // namespace vx
