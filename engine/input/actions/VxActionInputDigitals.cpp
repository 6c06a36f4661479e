/*
 * Answers whether a key, button, wheel direction or button-like object is in the state its trigger
 * asks for. Keyboard, mouse button and object inputs read the source's own state inside check().
 * Gamepad and wheel inputs copy their source into a private button in update() and compare that in
 * check(), so for them update() has to run first.
 */
#include "engine/input/actions/VxActionInputDigitals.h"

#include "engine/core/VxG.h"
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/input/mouse/VxMouse.h"

namespace vx {

namespace {

// Held counts as pressed: a source that went down in this step is pressed too.
bool pressedOrJust(const auto& ask) { return ask(VxInputState::PRESSED) || ask(VxInputState::JUST_PRESSED); }

// Moves `input` after a source: a source pressed afresh while `input` is held presses it afresh.
void follow(VxInput& input, const auto& ask) {
    // A button already held would take the new press as mere holding, so it is released first.
    // With ALL, one pad may hold the button while a second presses it: the source is then just
    // pressed again although it never came up.
    if (ask(VxInputState::JUST_PRESSED) && input.get_pressed()) input.release();
    pressedOrJust(ask) ? input.press() : input.release();
}

}  // namespace

bool VxActionInputDigitalKeyboard::check(VxAction&) {
    if (!VxG::keys) return false;
    auto ask = [this](int32_t state) { return VxG::keys->checkStatus(inputID, state); };
    switch (trigger) {
        case VxInputState::PRESSED: return pressedOrJust(ask);
        // checkStatus is asked for one state at a time, so the step in which the key goes up has
        // to be asked for separately to count as released.
        case VxInputState::RELEASED: return ask(VxInputState::RELEASED) || ask(VxInputState::JUST_RELEASED);
        case VxInputState::JUST_PRESSED:
        case VxInputState::JUST_RELEASED: return ask(trigger);
        default: return false;
    }
}

void VxActionInputDigitalGamepad::update() {
    auto& pads = VxG::gamepads;
    if (!pads) {
        input.release();
        return;
    }
    // ALL needs no particular pad: the state is looked for across all of them, so this case is
    // settled before a pad is chosen.
    if (deviceID == VxInputDeviceID::ALL) {
        follow(input, [&](int32_t s) { return pads->anyHasState(inputID, s); });
        return;
    }
    std::shared_ptr<VxGamepad> pad;
    if (deviceID == VxInputDeviceID::FIRST_ACTIVE)
        pad = pads->getFirstActiveGamepad();
    else if (deviceID >= 0)
        pad = pads->getByID(deviceID);
    // A pad that is gone releases what it held, so an unplugged pad leaves no direction stuck.
    if (!pad) {
        input.release();
        return;
    }
    // Here the test runs the other way round: the private button is released as soon as the pad
    // reports any released button, even if others are held, and is pressed only when it reports
    // none.
    if (inputID == VxGamepadInputID::ANY && trigger == VxInputState::RELEASED) {
        pad->released.ANY() ? input.release() : input.press();
        return;
    }
    follow(input, [&](int32_t s) { return pad->checkStatus(inputID, s); });
}

bool VxActionInputDigitalGamepad::check(VxAction&) { return compareState(trigger, input.current); }

std::string VxActionInputDigitalGamepad::toString() const {
    return "VxActionInputDigitalGamepad{inputID:" + std::to_string(inputID) + ",trigger:" + std::to_string(trigger) +
           ",deviceID:" + std::to_string(deviceID) + ",device:" + vx::toString(device) +
           ",type:" + vx::toString(type) + "}";
}

bool VxActionInputDigitalMouse::check(VxAction&) {
    // An id that yields no button answers no for every trigger, RELEASED included.
    auto button = VxMouseButton::getByID(inputID);
    return button && compareState(trigger, button->current);
}

void VxActionInputDigitalMouseWheel::update() {
    int32_t wheel = VxG::mouse ? VxG::mouse->wheel : 0;
    // The product is positive only when the wheel turns this input's way: wheel -3 with sign -1
    // gives 3 and presses, wheel 0 releases both directions. The wider type is needed because the
    // lowest int32_t times -1 does not fit in 32 bits.
    static_cast<int64_t>(wheel) * sign > 0 ? input.press() : input.release();
}

bool VxActionInputDigitalMouseWheel::check(VxAction&) { return compareState(trigger, input.current); }

bool VxActionInputDigitalIVxInput::check(VxAction&) {
    if (!input) return false;
    switch (trigger) {
        case VxInputState::JUST_PRESSED: return input->get_justPressed();
        case VxInputState::PRESSED: return input->get_pressed() || input->get_justPressed();
        // The step in which the object goes up counts as released, just as the step in which it
        // goes down counts as pressed above.
        case VxInputState::RELEASED: return !input->get_pressed() || input->get_justReleased();
        case VxInputState::JUST_RELEASED: return input->get_justReleased();
        default: return false;
    }
}

void VxActionInputDigitalIVxInput::destroy() {
    VxActionInputDigital::destroy();
    // Only this reference is dropped; other owners keep the object. The null pointer is what makes
    // check() answer no afterwards.
    input = nullptr;
}

}  // namespace vx
