#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/actions/VxActionSet.h"
#include "sourceQRV/controls/Control.h"
#include "sourceQRV/controls/KeyboardScheme.h"

namespace game {

// Buttons (gamepad input ids) per control, bound in the enum's order.
using ControlButtonMap = std::map<Control, std::vector<int32_t>>;

// The player's action set: seventeen digital actions addressed through nine controls.
// Each direction is read held, just pressed and just released; each command just pressed.
// Every property evaluates its action on demand, once per display frame.
class Controls : public vx::VxActionSet {
public:
    using Action = std::shared_ptr<vx::VxActionDigital>;
    // Called with each action of a control and the trigger state its inputs use.
    using BoundFn = std::function<void(vx::VxActionDigital&, int32_t)>;

    explicit Controls(std::string name, KeyboardScheme scheme = KeyboardScheme::None());

    void update() override { VxActionSet::update(); }

    bool get_UP() { return _up->check(); }
    bool get_LEFT() { return _left->check(); }
    bool get_RIGHT() { return _right->check(); }
    bool get_DOWN() { return _down->check(); }
    bool get_UP_P() { return _upP->check(); }
    bool get_LEFT_P() { return _leftP->check(); }
    bool get_RIGHT_P() { return _rightP->check(); }
    bool get_DOWN_P() { return _downP->check(); }
    bool get_UP_R() { return _upR->check(); }
    bool get_LEFT_R() { return _leftR->check(); }
    bool get_RIGHT_R() { return _rightR->check(); }
    bool get_DOWN_R() { return _downR->check(); }
    bool get_ACCEPT() { return _accept->check(); }
    bool get_BACK() { return _back->check(); }
    bool get_PAUSE() { return _pause->check(); }
    bool get_RESET() { return _reset->check(); }
    bool get_CHEAT() { return _cheat->check(); }

    // The action of that name; false (with a trace line) for a name of no action.
    bool checkByName(const std::string& name);
    // The held action of a direction, the only action of a command.
    Action getActionFromControl(Control control) const;
    // Each action of the control (held, just pressed, just released for a direction).
    void forEachBound(Control control, const BoundFn& func) const;

    void bindKeys(Control control, const std::vector<int32_t>& keys);
    void unbindKeys(Control control, const std::vector<int32_t>& keys);
    void bindButtons(Control control, int32_t id, const std::vector<int32_t>& buttons);
    // gamepadID -1: the buttons of every gamepad.
    void unbindButtons(Control control, int32_t gamepadID, const std::vector<int32_t>& buttons);
    static void addKeys(vx::VxActionDigital& action, const std::vector<int32_t>& keys, int32_t state);
    static void addButtons(vx::VxActionDigital& action, const std::vector<int32_t>& buttons, int32_t state, int32_t id);
    static void removeKeys(vx::VxActionDigital& action, const std::vector<int32_t>& keys);
    static void removeButtons(vx::VxActionDigital& action, int32_t gamepadID, const std::vector<int32_t>& buttons);
    static bool isDevice(const vx::VxActionInput& input, Device device);
    // A gamepad input of that gamepad (any gamepad for -1).
    static bool isGamepad(const vx::VxActionInput& input, int32_t deviceID);

    // Registers a new action manager with the engine's inputs.
    static void init();

    // Keyboard schemes.
    void setKeyboardScheme(KeyboardScheme scheme, bool reset = true);
    void removeKeyboard();
    // The label only: None keeps it; otherwise the scheme when it was None, else Custom.
    void mergeKeyboardScheme(KeyboardScheme scheme);

    // Gamepads and devices.
    void addDefaultGamepad(int32_t id);
    void addGamepad(int32_t id, const ControlButtonMap& buttonMap);
    void addGamepadLiteral(int32_t id, const ControlButtonMap& buttonMap) { addGamepad(id, buttonMap); }
    void removeGamepad(int32_t deviceID = -1);
    void removeDevice(Device device);
    void replaceBinding(Control control, Device device, std::optional<int32_t> toAdd, std::optional<int32_t> toRemove);
    // Shares the other set's input objects (of one device, or all when none is given).
    void copyFrom(const Controls& controls, std::optional<Device> device = std::nullopt);
    void copyTo(Controls& controls, std::optional<Device> device = std::nullopt) const {
        controls.copyFrom(*this, device);
    }
    // Appends the input ids bound to the control's main action for the device to `list`
    // and returns it; without a list, into a new one.
    std::vector<int32_t>& getInputsFor(Control control, Device device, std::vector<int32_t>& list) const;
    std::vector<int32_t> getInputsFor(Control control, Device device) const;
    // "[Z]" for a key, "(A)" for a button: the action's first input; "" (with a trace line)
    // for an action without inputs. Throws "unhandled device: ..." for other devices.
    static std::string getDialogueName(const vx::VxActionDigital& action);
    // The token names a control in any case; throws std::invalid_argument when it names none.
    std::string getDialogueNameFromToken(const std::string& token) const;

    Action _up, _left, _right, _down;
    Action _upP, _leftP, _rightP, _downP;
    Action _upR, _leftR, _rightR, _downR;
    Action _accept, _back, _pause, _reset, _cheat;
    std::map<std::string, Action> byName;
    std::vector<int32_t> gamepadsAdded;
    KeyboardScheme keyboardScheme = KeyboardScheme::None();

private:
    // Every input of every action that `matches`, removed and destroyed.
    void removeInputsWhere(const std::function<bool(const vx::VxActionInput&)>& matches);
};

}  // namespace game
