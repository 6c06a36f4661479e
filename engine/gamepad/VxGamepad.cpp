/*
 * Turns a device's control values into button states and answers queries about them. update()
 * reads the controls, passes stick axes through handleAxisMove so they can also act as digital
 * buttons, presses or releases each control's own button against the dead zone, and steps the
 * buttons last. Button queries read that stored state, while axis queries read the device
 * directly. Queries by input id first go through the mapping to a raw id, so model and mapping
 * must change together, as set_model does.
 */
#include "engine/gamepad/VxGamepad.h"

#include <cmath>

#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/gamepad/mappings/JoyconMappings.h"
#include "engine/gamepad/mappings/StandardMappings.h"
#include "engine/gamepad/mappings/WiiMappings.h"
#include "engine/util/LabelValuePair.h"
#include "engine/util/VxStringUtil.h"
#include "platform/gamepad/GameInputDevice.h"

namespace vx {

using Button = VxGamepadButton;

VxGamepad::VxGamepad(int id, std::weak_ptr<VxGamepadManager> manager, std::optional<VxGamepadModel> model,
                     std::optional<VxGamepadAttachment>)
    : id(id), model(model.value_or(VxGamepadModel::XINPUT)), manager(std::move(manager)) {
    mapping = createMappingForModel(this->model);
    detectedModel = this->model;
}

void VxGamepad::destroy() {
    connected = false;
    buttons.clear();
    axis.fill(0);
    manager.reset();
}

std::optional<std::string> VxGamepad::get_name() const {
    auto d = device();
    if (!d) return std::nullopt;
    return d->name();
}

// Leaves detectedModel alone, so the model chosen at construction stays known after an override.
// The new mapping takes over the stored attachment.
VxGamepadModel VxGamepad::set_model(VxGamepadModel value) {
    model = value;
    mapping = createMappingForModel(value);
    return value;
}

VxGamepadAttachment VxGamepad::set_attachment(VxGamepadAttachment value) {
    // Stored as well as passed on, because a later set_model() builds a fresh mapping from this
    // member.
    attachment = value;
    mapping->set_attachment(value);
    return value;
}

std::unique_ptr<VxGamepadMapping> VxGamepad::createMappingForModel(VxGamepadModel value) const {
    using Model = VxGamepadModel;
    switch (value) {
        case Model::OUYA: return VxGamepadMapping::create<OUYAMapping>(attachment);
        case Model::PS4: return VxGamepadMapping::create<PS4Mapping>(attachment);
        case Model::PSVITA: return VxGamepadMapping::create<PSVitaMapping>(attachment);
        case Model::MAYFLASH_WII_REMOTE: return VxGamepadMapping::create<MayflashWiiRemoteMapping>(attachment);
        case Model::WII_REMOTE: return VxGamepadMapping::create<WiiRemoteMapping>(attachment);
        case Model::MFI: return VxGamepadMapping::create<MFiMapping>(attachment);
        case Model::SWITCH_PRO: return VxGamepadMapping::create<SwitchProMapping>(attachment);
        case Model::SWITCH_JOYCON_LEFT: return VxGamepadMapping::create<SwitchJoyconLeftMapping>(attachment);
        case Model::SWITCH_JOYCON_RIGHT: return VxGamepadMapping::create<SwitchJoyconRightMapping>(attachment);
        // The platform hands every pad over in one control order, which the Logitech table
        // (buttons and axes sharing raw ids) cannot express: such pads read that order.
        case Model::LOGITECH:
        case Model::XINPUT:
        case Model::UNKNOWN: break;
    }
    return VxGamepadMapping::create<XInputMapping>(attachment);
}

double VxGamepad::get_deadZone() const {
    // The lock fails once the manager is gone, and the pad then falls back to its own dead zone.
    if (auto m = manager.lock(); m && m->globalDeadZone) return *m->globalDeadZone;
    return _deadZone;
}

void VxGamepad::update() {
    auto d = device();
    if (!d || !connected) return;
    const int count = d->numControls();
    const double deadZone = get_deadZone();
    for (int i = 0; i < count; ++i) {
        Button* button = getButton(i);
        d->takeControlValues(i, [&](double value) {
            // Must run before button->value is overwritten, since that is the old value by which a
            // threshold crossing is judged.
            if (isAxisForAnalogStick(i)) handleAxisMove(i, value, button->value);
            button->value = value;
            const double magnitude = std::fabs(value);
            // With the default dead zone of 0.15, -0.20 presses, 0.10 releases and exactly 0.15
            // leaves the button as it is.
            if (magnitude < deadZone)
                button->releaseBetweenSteps();
            else if (magnitude > deadZone)
                button->pressBetweenSteps();
        });
        // A control held through a reset reads as pressed again.
        if (std::fabs(button->value) > deadZone) button->pressBetweenSteps();
    }
    // Comes after the presses and releases of this step. It walks the whole map, so digital stick
    // buttons are stepped too, even where their raw ids lie beyond the control count.
    for (auto& [raw, button] : buttons) button->update();
}

void VxGamepad::reset() {
    for (auto& [raw, button] : buttons) button->reset();
    axis.fill(0);
}

VxGamepadButton* VxGamepad::getButton(int rawID) {
    if (rawID < 0) return nullptr;
    // operator[] adds a null slot for a new id, which is filled at once. The button itself lives
    // on the heap, so the returned pointer stays valid while the map grows, until destroy() clears
    // it.
    auto& slot = buttons[rawID];
    if (!slot) slot = std::make_unique<Button>(rawID);
    return slot.get();
}

const VxGamepadButton* VxGamepad::findButton(int rawID) const {
    auto it = buttons.find(rawID);
    return it == buttons.end() ? nullptr : it->second.get();
}

std::optional<std::string> VxGamepad::getInputLabel(int inputID) const { return mapping->getInputLabel(inputID); }

std::string VxGamepad::toString() const {
    return VxStringUtil::getDebugString({
        LabelValuePair::weak("id", id),
        LabelValuePair::weak("model", enumToString(model)),
        LabelValuePair::weak("deadZone", get_deadZone()),
    });
}

bool VxGamepad::checkStatus(int inputID, int state) const {
    if (!connected) return false;  // a disconnected pad answers false, to NONE too
    if (inputID == VxGamepadInputID::ANY) return anyButton(state);
    if (inputID == VxGamepadInputID::NONE) return !anyButton(state);
    return checkStatusRaw(mapping->getRawID(inputID), state);
}

bool VxGamepad::checkStatusRaw(int rawID, int state) const {
    if (rawID < 0) return false;
    const Button* button = findButton(rawID);
    // A button that was never created has no entry and answers false to every state, released
    // included.
    return button && button->hasState(state);
}

bool VxGamepad::checkButtonArrayState(std::span<const int> inputIDs, int state) const {
    for (int inputID : inputIDs)
        if (checkStatus(inputID, state)) return true;
    return false;
}

bool VxGamepad::checkButtonArrayStateRaw(std::span<const int> rawIDs, int state) const {
    for (int rawID : rawIDs)
        if (checkStatusRaw(rawID, state)) return true;
    return false;
}

bool VxGamepad::anyButton(int state) const {
    for (auto& [raw, button] : buttons)
        if (button->hasState(state)) return true;
    return false;
}

bool VxGamepad::anyInput() const {
    if (anyButton(Button::PRESSED)) return true;
    for (double a : axis)
        if (a != 0) return true;
    return false;
}

// The map is ordered by raw id, so of several matching buttons the lowest id wins; -1 means none.
int VxGamepad::firstRawWith(int state) const {
    for (auto& [raw, button] : buttons)
        if (button->hasState(state)) return button->ID;
    return -1;
}

bool VxGamepad::flipsStickAxis(int axisID) const {
    return isAxisForAnalogStick(axisID) && mapping->isAxisFlipped(axisID);
}

// Reads the device at the moment of the call and applies no dead zone; the callers do that. An id
// past the device's controls gives 0.
double VxGamepad::getAxisValue(int axisID) const {
    if (axisID == -1) return 0;
    auto d = device();
    if (!d || !d->enabled || axisID < 0 || axisID >= d->numControls()) return 0;
    const double value = d->controlValue(axisID);
    return flipsStickAxis(axisID) ? -value : value;
}

double VxGamepad::applyAxisFlip(double value, int axisID) const {
    return mapping->isAxisFlipped(axisID) ? -value : value;
}

// Judges each axis alone. A value equal to the dead zone counts as 0, and larger ones pass
// unscaled, so the result jumps from 0 to just above the dead zone.
double VxGamepad::getAxisRaw(int axisID) const {
    const double value = getAxisValue(axisID);
    return std::fabs(value) > get_deadZone() ? value : 0.0;
}

double VxGamepad::getAxis(int inputID) const { return getAxisRaw(mapping->getRawID(inputID)); }

// Judges the stick by its distance from the centre. With x = y = 0.12 and a dead zone of 0.15 the
// length is about 0.17, so both axes pass, where the independent mode returns 0 for each.
double VxGamepad::getAnalogAxisValueCircular(const VxGamepadAnalogStick* stick, int axisID) const {
    if (!stick) return 0;
    const double length = std::hypot(getAxisValue(stick->x), getAxisValue(stick->y));
    return length > get_deadZone() ? getAxisValue(axisID) : 0.0;
}

double VxGamepad::getXAxisRaw(const VxGamepadAnalogStick* stick) const {
    if (!stick) return 0;
    return deadZoneMode == VxGamepadDeadZoneMode::CIRCULAR ? getAnalogAxisValueCircular(stick, stick->x)
                                                           : getAnalogAxisValueIndependent(stick->x);
}

double VxGamepad::getYAxisRaw(const VxGamepadAnalogStick* stick) const {
    if (!stick) return 0;
    return deadZoneMode == VxGamepadDeadZoneMode::CIRCULAR ? getAnalogAxisValueCircular(stick, stick->y)
                                                           : getAnalogAxisValueIndependent(stick->y);
}

double VxGamepad::getXAxis(int stickID) const { return getXAxisRaw(mapping->getAnalogStick(stickID)); }

double VxGamepad::getYAxis(int stickID) const { return getYAxisRaw(mapping->getAnalogStick(stickID)); }

VxPoint::Ptr VxGamepad::getAnalogAxes(int stickID) const { return VxPoint::get(getXAxis(stickID), getYAxis(stickID)); }

const VxGamepadAnalogStick* VxGamepad::getAnalogStickByAxis(int axisID) const {
    for (const VxGamepadAnalogStick* stick : {mapping->leftStick, mapping->rightStick})
        if (stick && (axisID == stick->x || axisID == stick->y)) return stick;
    return nullptr;
}

void VxGamepad::handleAxisMove(int axisID, double newValue, double oldValue) {
    // Both values are flipped together, so the crossing test still compares like with like.
    if (mapping->isAxisFlipped(axisID)) {
        newValue = -newValue;
        oldValue = -oldValue;
    }
    const VxGamepadAnalogStick* stick = getAnalogStickByAxis(axisID);
    if (!stick || stick->mode == VxAnalogToDigitalMode::ONLY_ANALOG) return;
    // Both directions are checked because one move can cross from side to side: with a threshold
    // of 0.5, going from -0.8 to 0.9 on the x axis presses rawRight in the first call and releases
    // rawLeft in the second.
    handleAxisMoveSub(*stick, axisID, newValue, oldValue, 1);
    handleAxisMoveSub(*stick, axisID, newValue, oldValue, -1);
}

void VxGamepad::handleAxisMoveSub(const VxGamepadAnalogStick& stick, int axisID, double value, double oldValue,
                                  double sign) {
    int raw = -1;
    if (axisID == stick.x)
        raw = sign < 0 ? stick.rawLeft : stick.rawRight;
    else if (axisID == stick.y)
        raw = sign < 0 ? stick.rawUp : stick.rawDown;
    Button* button = getButton(raw);
    if (!button) return;
    const double t = stick.digitalThreshold;
    const double v = sign * value;
    const double o = sign * oldValue;
    // Acts only on a crossing: with a threshold of 0.5, a move from 0.6 to 0.9 changes nothing.
    if (v > t && o <= t)
        button->pressBetweenSteps();
    else if (v <= t && o > t)
        button->releaseBetweenSteps();
}

}  // namespace vx
