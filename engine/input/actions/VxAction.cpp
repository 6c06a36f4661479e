/*
 * Answers named actions by polling their inputs and runs a callback when the answer is yes.
 * VxAction::check() polls once per frame serial and stores the answer together with the x and y
 * values; the digital and analog classes wrap it through checkThenCall(). Their add methods build
 * an input of the wanted kind and end in addGenericInput(), which keeps an object from being
 * listed twice. Inputs are held by shared pointer, so one object can serve several actions.
 */
#include "engine/input/actions/VxAction.h"

#include <algorithm>

#include "engine/input/actions/VxActionFrame.h"
#include "engine/input/actions/VxActionInputAnalogs.h"
#include "engine/input/actions/VxActionInputDigitals.h"
#include "platform/runtime/NumberText.h"

namespace vx {

namespace {

// The base evaluation, then the action's callback when it answered yes.
template <class A>
bool checkThenCall(A& action) {
    // Names the base version explicitly; a virtual call would land in the override that called
    // this and recurse without end.
    bool answer = action.VxAction::check();
    // A stored answer counts as well, so two checks in one frame that answer yes run the callback
    // twice.
    if (answer && action.callback) action.callback(action);
    return answer;
}

template <class A>
void destroyWithCallback(A& action) {
    // Dropping the callback releases whatever it captured and keeps later checks from calling it.
    action.callback = nullptr;
    action.VxAction::destroy();
}

}  // namespace

VxAction::VxAction(VxInputType type, std::string name) : type(type), name(std::move(name)) {}

bool VxAction::check() {
    const uint64_t frame = currentActionFrame();
    // _timestamp starts at 0, which is also the serial before the first frame or without a game. A
    // check made then returns the initial false without asking an input.
    if (frame == _timestamp) {
        // The values are restored along with the answer because VxActionAnalog::update() clears
        // them before it calls check().
        _x = checkedX_;
        _y = checkedY_;
        triggered = _checked;
        return _checked;
    }
    _x.reset();
    _y.reset();
    _timestamp = frame;
    _checked = false;
    // Runs from the back so that erasing an entry doesn't shift the ones still to be visited.
    for (std::size_t i = inputs.size(); i-- > 0;) {
        // An input receives this action in check() and could shorten the list, so the index is
        // tested again before use.
        if (i >= inputs.size()) continue;
        // A copy of the pointer keeps the input alive through update() and check(), even if it is
        // taken off the list meanwhile.
        auto input = inputs[i];
        if (!input || input->destroyed) {
            inputs.erase(inputs.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        input->update();
        // There is no early exit after a yes: the remaining inputs still need their update() to
        // keep their own state current, and may have values to write.
        if (input->check(*this)) _checked = true;
    }
    checkedX_ = _x;
    checkedY_ = _y;
    triggered = _checked;
    return _checked;
}

void VxAction::destroy() {
    for (auto& input : inputs)
        if (input) input->destroy();
    inputs.clear();
}

std::string VxAction::toString() const { return "VxAction(" + vx::toString(type) + ") name:" + name; }

VxAction& VxAction::addGenericInput(const std::shared_ptr<VxActionInput>& input) {
    if (input && !checkExists(input)) inputs.push_back(input);
    return *this;
}

// Compares object identity, not settings: calling addKey() twice with the same key creates two
// objects and lists both.
bool VxAction::checkExists(const std::shared_ptr<VxActionInput>& input) const {
    return std::find(inputs.begin(), inputs.end(), input) != inputs.end();
}

bool VxAction::match(const VxAction& other) const { return name == other.name && steamHandle == other.steamHandle; }

void VxAction::remove(const std::shared_ptr<VxActionInput>& input, bool destroy) {
    if (!input) return;
    auto it = std::find(inputs.begin(), inputs.end(), input);
    if (it != inputs.end()) inputs.erase(it);
    if (destroy) input->destroy();
}

// The list never holds one object twice, so each input is destroyed once.
void VxAction::removeAll(bool destroy) {
    // Takes the list away before destroying anything, so code reached from an input's destroy()
    // finds this action already empty.
    auto taken = std::move(inputs);
    inputs.clear();
    if (!destroy) return;
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        if (*it) (*it)->destroy();
}

VxActionDigital::VxActionDigital(std::string name, Callback callback)
    : VxAction(VxInputType::DIGITAL, std::move(name)), callback(std::move(callback)) {}

bool VxActionDigital::check() { return checkThenCall(*this); }

void VxActionDigital::destroy() { destroyWithCallback(*this); }

VxActionDigital& VxActionDigital::add(const std::shared_ptr<VxActionInputDigital>& input) {
    addGenericInput(input);
    return *this;
}

VxActionDigital& VxActionDigital::addKey(int32_t key, int32_t trigger) {
    return add(std::make_shared<VxActionInputDigitalKeyboard>(key, trigger));
}

VxActionDigital& VxActionDigital::addGamepad(int32_t inputID, int32_t trigger, int32_t gamepadID) {
    return add(std::make_shared<VxActionInputDigitalGamepad>(inputID, trigger, gamepadID));
}

VxActionDigital& VxActionDigital::addMouse(int32_t buttonID, int32_t trigger) {
    return add(std::make_shared<VxActionInputDigitalMouse>(buttonID, trigger));
}

VxActionDigital& VxActionDigital::addMouseWheel(bool positive, int32_t trigger) {
    return add(std::make_shared<VxActionInputDigitalMouseWheel>(positive, trigger));
}

VxActionDigital& VxActionDigital::addInput(std::shared_ptr<const IVxInput> input, int32_t trigger) {
    return add(std::make_shared<VxActionInputDigitalIVxInput>(std::move(input), trigger));
}

VxActionAnalog::VxActionAnalog(std::string name, Callback callback)
    : VxAction(VxInputType::ANALOG, std::move(name)), callback(std::move(callback)) {}

bool VxActionAnalog::check() { return checkThenCall(*this); }

void VxActionAnalog::update() {
    // If this frame was already evaluated, check() puts the stored values back, so a second update
    // in the same frame ends with the same x and y.
    _x.reset();
    _y.reset();
    check();
}

void VxActionAnalog::destroy() { destroyWithCallback(*this); }

std::string VxActionAnalog::toString() const {
    // Shows "null" for an axis without a value, which get_x() and get_y() report as 0.
    auto text = [](const std::optional<double>& v) { return v ? platform::numberText(*v) : std::string("null"); };
    return VxAction::toString() + " x/y:" + text(_x) + "," + text(_y);
}

// The parameter type keeps digital inputs out at compile time; addGenericInput() itself accepts
// either kind.
VxActionAnalog& VxActionAnalog::add(const std::shared_ptr<VxActionInputAnalog>& input) {
    addGenericInput(input);
    return *this;
}

VxActionAnalog& VxActionAnalog::addGamepad(int32_t inputID, int32_t trigger, int32_t axis, int32_t gamepadID) {
    return add(std::make_shared<VxActionInputAnalogGamepad>(inputID, trigger, axis, gamepadID));
}

VxActionAnalog& VxActionAnalog::addMouseMotion(int32_t trigger, int32_t axis, int32_t pixelsPerUnit,
                                               double deadZone, bool invertY, bool invertX) {
    return add(
        std::make_shared<VxActionInputAnalogMouseMotion>(trigger, axis, pixelsPerUnit, deadZone, invertY, invertX));
}

VxActionAnalog& VxActionAnalog::addMousePosition(int32_t trigger, int32_t axis) {
    return add(std::make_shared<VxActionInputAnalogMousePosition>(trigger, axis));
}

VxActionAnalog& VxActionAnalog::addMouseClickAndDragMotion(int32_t buttonID, int32_t trigger, int32_t axis,
                                                           int32_t pixelsPerUnit, double deadZone, bool invertY,
                                                           bool invertX) {
    return add(std::make_shared<VxActionInputAnalogClickAndDragMouseMotion>(buttonID, trigger, axis, pixelsPerUnit,
                                                                            deadZone, invertY, invertX));
}

}  // namespace vx
