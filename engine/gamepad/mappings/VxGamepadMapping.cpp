/*
 * Provides the fallback answers and shared lookups that controller mappings build on. init()
 * stores the attachment and then runs the model's initValues(); after that, models answer through
 * their overrides, which can use the table and stick helpers here. The base label rule calls the
 * virtual getRawID(), so a model that maps an input gets its common label without overriding
 * getInputLabel(). Lookups report a missing entry as -1, ID::NONE or an empty optional.
 */
#include "engine/gamepad/mappings/VxGamepadMapping.h"

#include "engine/gamepad/VxGamepadInputID.h"

namespace vx {

using ID = VxGamepadInputID;

void VxGamepadMapping::init(std::optional<VxGamepadAttachment> value) {
    // The attachment goes first so that an initValues() override can read it; without a value the
    // field keeps what it had, NONE by default.
    if (value) set_attachment(*value);
    initValues();
}

int VxGamepadMapping::getID(int) const { return ID::NONE; }
int VxGamepadMapping::getRawID(int) const { return -1; }
bool VxGamepadMapping::isAxisFlipped(int) const { return false; }
bool VxGamepadMapping::isAxisForMotion(int) const { return false; }

VxGamepadAttachment VxGamepadMapping::set_attachment(VxGamepadAttachment value) { return attachment = value; }

std::optional<std::string> VxGamepadMapping::getInputLabel(int inputID) const { return labelIfMapped(inputID); }

const VxGamepadAnalogStick* VxGamepadMapping::getAnalogStick(int inputID) const {
    // Both pointers stay null unless the model sets them, so callers must test the result.
    if (inputID == ID::LEFT_ANALOG_STICK) return leftStick;
    if (inputID == ID::RIGHT_ANALOG_STICK) return rightStick;
    return nullptr;
}

std::optional<std::string> VxGamepadMapping::commonLabel(int inputID) {
    static constexpr VxLabelEntry labels[] = {
        {ID::A, "a"},
        {ID::B, "b"},
        {ID::X, "x"},
        {ID::Y, "y"},
        {ID::LEFT_SHOULDER, "lb"},
        {ID::RIGHT_SHOULDER, "rb"},
        {ID::BACK, "back"},
        {ID::START, "start"},
        {ID::LEFT_STICK_CLICK, "ls-click"},
        {ID::RIGHT_STICK_CLICK, "rs-click"},
        {ID::GUIDE, "guide"},
        {ID::DPAD_UP, "up"},
        {ID::DPAD_DOWN, "down"},
        {ID::DPAD_LEFT, "left"},
        {ID::DPAD_RIGHT, "right"},
        {ID::LEFT_TRIGGER_BUTTON, "l2-click"},
        {ID::RIGHT_TRIGGER_BUTTON, "r2-click"},
        {ID::LEFT_TRIGGER, "lt"},
        {ID::RIGHT_TRIGGER, "rt"},
        {ID::LEFT_ANALOG_STICK, "ls"},
        {ID::RIGHT_ANALOG_STICK, "rs"},
        {ID::DPAD, "dpad"},
        {ID::LEFT_STICK_DIGITAL_UP, "ls-up"},
        {ID::LEFT_STICK_DIGITAL_RIGHT, "ls-right"},
        {ID::LEFT_STICK_DIGITAL_DOWN, "ls-down"},
        {ID::LEFT_STICK_DIGITAL_LEFT, "ls-left"},
        {ID::RIGHT_STICK_DIGITAL_UP, "rs-up"},
        {ID::RIGHT_STICK_DIGITAL_RIGHT, "rs-right"},
        {ID::RIGHT_STICK_DIGITAL_DOWN, "rs-down"},
        {ID::RIGHT_STICK_DIGITAL_LEFT, "rs-left"},
    };
    // EXTRA, tilt and pointer ids have no row and yield nothing; a model with such a button
    // supplies its own label, as the Joy-Con tables do for EXTRA_0.
    return labelFromTable(labels, inputID);
}

std::optional<std::string> VxGamepadMapping::labelIfMapped(int inputID) const {
    // Without this test a PS Vita mapping would name a button it has no row for: LEFT_STICK_CLICK
    // would give "ls-click".
    if (getRawID(inputID) == -1) return std::nullopt;
    return commonLabel(inputID);
}

int VxGamepadMapping::rawFromTable(std::span<const VxRawEntry> table, int inputID) {
    // The first matching row wins, so a later row with the same input is not reached.
    for (auto& e : table)
        if (e.input == inputID) return e.raw;
    return -1;
}

int VxGamepadMapping::idFromTable(std::span<const VxRawEntry> table, int rawID) {
    // The -1 test keeps an unmapped raw id from matching a row whose raw is also -1. If several
    // inputs share a raw id, the first row with reverse set decides.
    for (auto& e : table)
        if (e.reverse && e.raw == rawID && rawID != -1) return e.input;
    return ID::NONE;
}

std::optional<std::string> VxGamepadMapping::labelFromTable(std::span<const VxLabelEntry> table, int inputID) {
    for (auto& e : table)
        if (e.input == inputID) return std::string(e.label);
    return std::nullopt;
}

int VxGamepadMapping::stickDirectionRaw(const VxGamepadAnalogStick* left, const VxGamepadAnalogStick* right,
                                        int inputID) {
    // An input that matches no case leaves the switch, goes on to the right stick and ends at -1,
    // the same result as for two null sticks.
    if (left) {
        switch (inputID) {
            case ID::LEFT_STICK_DIGITAL_UP: return left->rawUp;
            case ID::LEFT_STICK_DIGITAL_RIGHT: return left->rawRight;
            case ID::LEFT_STICK_DIGITAL_DOWN: return left->rawDown;
            case ID::LEFT_STICK_DIGITAL_LEFT: return left->rawLeft;
        }
    }
    if (right) {
        switch (inputID) {
            case ID::RIGHT_STICK_DIGITAL_UP: return right->rawUp;
            case ID::RIGHT_STICK_DIGITAL_RIGHT: return right->rawRight;
            case ID::RIGHT_STICK_DIGITAL_DOWN: return right->rawDown;
            case ID::RIGHT_STICK_DIGITAL_LEFT: return right->rawLeft;
        }
    }
    return -1;
}

int VxGamepadMapping::stickDirectionID(const VxGamepadAnalogStick* left, const VxGamepadAnalogStick* right, int rawID) {
    // -1 stands for no raw id, so it must not match a stick direction that is itself stored as -1.
    if (rawID == -1) return ID::NONE;
    if (left) {
        if (rawID == left->rawUp) return ID::LEFT_STICK_DIGITAL_UP;
        if (rawID == left->rawDown) return ID::LEFT_STICK_DIGITAL_DOWN;
        if (rawID == left->rawLeft) return ID::LEFT_STICK_DIGITAL_LEFT;
        if (rawID == left->rawRight) return ID::LEFT_STICK_DIGITAL_RIGHT;
    }
    if (right) {
        if (rawID == right->rawUp) return ID::RIGHT_STICK_DIGITAL_UP;
        if (rawID == right->rawDown) return ID::RIGHT_STICK_DIGITAL_DOWN;
        if (rawID == right->rawLeft) return ID::RIGHT_STICK_DIGITAL_LEFT;
        if (rawID == right->rawRight) return ID::RIGHT_STICK_DIGITAL_RIGHT;
    }
    return ID::NONE;
}

}  // namespace vx
