#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/IVxInputManager.h"
#include "engine/input/actions/ActionSetRegister.h"
#include "engine/input/actions/VxAction.h"
#include "engine/input/actions/VxActionSet.h"
#include "engine/signal/VxSignal.h"
#include "engine/signal/VxSignalToken.h"
#include "platform/runtime/Dynamic.h"

namespace vx {

class VxGamepad;

// What a screen change removes: nothing, every set, or only the set addAction made itself.
enum class ResetPolicy { NONE, ALL_SETS, DEFAULT_SET_ONLY };

// An input manager of action sets: one active set per device kind and per gamepad,
// every set updated each step (only active ones evaluate), JSON export and import,
// and gamepad arrivals and departures passed on as its own signals.
class VxActionManager : public IVxInputManager {
public:
    // Listens to the gamepads' device signals and to screen switches until destroy().
    VxActionManager();
    ~VxActionManager() override;
    std::string className() const override { return "VxActionManager"; }

    int32_t get_numSets() const { return static_cast<int32_t>(sets.size()); }
    // -1 when listed already; else its index.
    int32_t addSet(const std::shared_ptr<VxActionSet>& set);
    bool removeSet(const std::shared_ptr<VxActionSet>& set, bool destroy = true);
    std::shared_ptr<VxActionSet> getSet(int32_t index) const;
    std::string getSetName(int32_t index) const;
    int32_t getSetIndex(const std::string& name) const;
    // The first action of an empty manager creates the set "default", active for every device.
    bool addAction(const std::shared_ptr<VxAction>& action, int32_t setIndex = 0);
    bool addActions(const std::vector<std::shared_ptr<VxAction>>& actions, int32_t setIndex = 0);
    bool removeAction(const std::shared_ptr<VxAction>& action, int32_t setIndex);
    void activateSet(int32_t setIndex, VxInputDevice device, int32_t deviceID);
    void deactivateSet(int32_t setIndex, int32_t deviceID = VxInputDeviceID::ALL);
    std::shared_ptr<VxActionSet> getSetActivatedForDevice(VxInputDevice device,
                                                          int32_t deviceID = VxInputDeviceID::ALL) const;
    // {"actionSets": [{"name", "analogActions": [names], "digitalActions": [names]}]}, tab-indented.
    std::string exportToJson() const;
    // Adds the sets the parsed data describes (none activated); returns how many.
    int32_t initFromJson(const platform::Dynamic& data, const VxActionDigital::Callback& callbackDigital = nullptr,
                         const VxActionAnalog::Callback& callbackAnalog = nullptr);

    void update() override;
    void reset() override {}
    void onFocus() override {}
    void onFocusLost() override {}
    // Destroys every set and the register and stops listening; safe twice.
    void destroy() override;

    void onDeviceConnected(const std::shared_ptr<VxGamepad>& gamepad);
    void onDeviceDisconnected(const std::shared_ptr<VxGamepad>& gamepad);
    void onSteamConnected(int32_t handle);
    void onSteamDisconnected(int32_t handle);
    void onStateSwitched();
    void onChange();
    void updateSteamControllers() {}
    void updateSteamOrigins() {}

    VxActionSetList sets;
    // Named so because "register" is a keyword; null after destroy().
    std::shared_ptr<ActionSetRegister> setRegister = std::make_shared<ActionSetRegister>();
    std::shared_ptr<VxActionSet> defaultSet;
    // Device kind, device id, model name in lower case ("" for a Steam controller).
    VxSignal3<VxInputDevice, int32_t, std::string> deviceDisconnected;
    VxSignal3<VxInputDevice, int32_t, std::string> deviceConnected;
    VxSignal1<std::vector<std::shared_ptr<VxAction>>> inputsChanged;
    ResetPolicy resetOnStateSwitch = ResetPolicy::DEFAULT_SET_ONLY;

private:
    std::vector<VxSignalToken> engineListeners_;
};

}  // namespace vx
