#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/IVxInputManager.h"
#include "engine/core/VxInput.h"

namespace vx {

// One Steam controller's record. Nothing creates one here.
struct VxSteamControllerMetadata {
    int32_t handle = -1;
    int32_t actionSet = -1;
    bool active = false;
    VxInput connected{0};
};

// State of one digital Steam action: down only when both flags are set.
struct DigitalActionData {
    DigitalActionData(bool bActive, bool bState) : bActive(bActive), bState(bState) {}
    bool bActive;
    bool bState;
};

// Values of one analog Steam action; the facade never has any.
struct AnalogActionData {
    bool bActive = false;
    double x = 0;
    double y = 0;
};

// The Steam controller facade. No Steam service runs here, so every query
// answers that there is nothing: no controllers, handles -1, actions neither active nor down.
class VxSteamController {
public:
    static constexpr double CONTROLLER_CONNECT_POLL_TIME = 0.25;
    static constexpr double ORIGIN_DATA_POLL_TIME = 1.0;

    static std::vector<VxSteamControllerMetadata> controllers;
    // Set by an action manager; never called here.
    static std::function<void()> onControllerConnect;
    static std::function<void()> onOriginUpdate;

    static int32_t get_MAX_CONTROLLERS() { return 0; }
    static int32_t get_MAX_ORIGINS() { return 0; }

    static void init() { controllers.clear(); }
    static void clear() {}
    static std::vector<int32_t> getConnectedControllers() { return {}; }
    static int32_t getFirstActiveHandle() { return -1; }
    static int32_t getCurrentActionSet(int32_t) { return -1; }
    static void activateActionSet(int32_t, int32_t) {}
    static int32_t getActionSetHandle(const std::string&) { return -1; }
    static int32_t getDigitalActionHandle(const std::string&) { return -1; }
    static int32_t getAnalogActionHandle(const std::string&) { return -1; }
    static DigitalActionData getDigitalActionData(int32_t, int32_t) { return {false, false}; }
    // No analog data: always none.
    static std::optional<AnalogActionData> getAnalogActionData(int32_t, int32_t) { return std::nullopt; }
};

// An input manager for Steam controllers that has nothing to do.
class VxSteamUpdater : public IVxInputManager {
public:
    std::string className() const override { return "VxSteamUpdater"; }
    void destroy() override {}
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}

    double controllerTime = 0;
    double originTime = 0;
};

}  // namespace vx
