#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/IVxInputManager.h"
#include "engine/gamepad/VxGamepad.h"
#include "engine/gamepad/VxGamepadEnums.h"
#include "engine/signal/VxSignal.h"
#include "platform/gamepad/GameInput.h"

namespace vx {

// Turns the platform's game controllers into gamepads, polls them every step and
// answers queries across all of them.
class VxGamepadManager : public IVxInputManager {
public:
    struct Key {
    private:
        Key() = default;
        friend class VxGamepadManager;
    };

    // A manager listening to the given device list (the process-wide one by default), with
    // every device already listed made a gamepad.
    static std::shared_ptr<VxGamepadManager> create(
        std::shared_ptr<platform::GameInput> gameInput = platform::GameInput::shared());
    // Through create(): the gamepads need the manager's shared reference.
    VxGamepadManager(Key, std::shared_ptr<platform::GameInput> gameInput);
    ~VxGamepadManager() override;

    std::string className() const override { return "VxGamepadManager"; }

    void addGamepad(const std::shared_ptr<platform::GameInputDevice>& device);
    std::shared_ptr<VxGamepad> createByID(int id, VxGamepadModel model);
    void removeByID(int id);
    void removeGamepad(const std::shared_ptr<platform::GameInputDevice>& device);
    // The platform's "deviceAdded" and "deviceRemoved" events.
    void onDeviceAdded(const std::shared_ptr<platform::GameInputDevice>& device) { addGamepad(device); }
    void onDeviceRemoved(const std::shared_ptr<platform::GameInputDevice>& device) { removeGamepad(device); }
    int findGamepadIndex(const std::shared_ptr<platform::GameInputDevice>& device) const;
    static VxGamepadModel getModelFromDeviceName(const std::optional<std::string>& name);

    int get_numActiveGamepads() const;
    // The entry of the active list at that position; null for a hole or outside the list.
    std::shared_ptr<VxGamepad> getByID(int index) const;
    std::shared_ptr<VxGamepad> getFirstActiveGamepad() const;
    int getFirstActiveGamepadID() const;
    std::vector<std::shared_ptr<VxGamepad>>& getActiveGamepads(std::vector<std::shared_ptr<VxGamepad>>& out) const;
    std::vector<std::shared_ptr<VxGamepad>> getActiveGamepads() const;
    std::vector<int>& getActiveGamepadIDs(std::vector<int>& out) const;
    std::vector<int> getActiveGamepadIDs() const;
    bool anyButton(int state = VxGamepadButton::PRESSED) const;
    bool anyInput() const;
    bool anyHasState(int buttonID, int state) const;
    bool anyPressed(int buttonID) const { return anyHasState(buttonID, VxGamepadButton::PRESSED); }
    bool anyJustPressed(int buttonID) const { return anyHasState(buttonID, VxGamepadButton::JUST_PRESSED); }
    bool anyJustReleased(int buttonID) const { return anyHasState(buttonID, VxGamepadButton::JUST_RELEASED); }
    double anyMovedXAxis(const VxGamepadAnalogStick* stick) const;
    double anyMovedYAxis(const VxGamepadAnalogStick* stick) const;

    void update() override;
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    // Destroys every gamepad and stops listening; safe to call twice.
    void destroy() override;

    std::shared_ptr<VxGamepad> firstActive;
    std::shared_ptr<VxGamepad> lastActive;
    std::optional<double> globalDeadZone;
    VxSignal1<std::shared_ptr<VxGamepad>> deviceConnected;
    VxSignal1<std::shared_ptr<VxGamepad>> deviceDisconnected;
    // By gamepad id (the device's slot); null where no gamepad has that id.
    std::vector<std::shared_ptr<VxGamepad>> _gamepads;
    // In creation order; a removed gamepad leaves a hole the next one fills.
    std::vector<std::shared_ptr<VxGamepad>> _activeGamepads;

private:
    std::shared_ptr<platform::GameInput> _gameInput;
    platform::GameInputListenerToken _addedListener;
    platform::GameInputListenerToken _removedListener;
};

}  // namespace vx
