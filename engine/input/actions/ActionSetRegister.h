#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/actions/VxInputEnums.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxAction;
class VxActionSet;
using VxActionSetList = std::vector<std::shared_ptr<VxActionSet>>;

// Which set (by index in the manager's list; -1 none) is active for the mouse, the
// keyboard, each gamepad and each Steam controller. An "all" entry overrides the
// per-device entries of its kind.
class ActionSetRegister : public IVxDestroyable {
public:
    ActionSetRegister();

    void activate(int32_t setIndex, VxInputDevice device, int32_t deviceID = VxInputDeviceID::FIRST_ACTIVE) {
        setActivate(setIndex, device, deviceID, true);
    }
    // Writes setIndex (or -1 when doActivate is false) where device and deviceID select.
    void setActivate(int32_t setIndex, VxInputDevice device, int32_t deviceID = VxInputDeviceID::FIRST_ACTIVE,
                     bool doActivate = true);
    // Every set inactive, then the sets assigned to a device active.
    void markActiveSets(const VxActionSetList& sets);
    void syncDevice(VxInputDevice device, const VxActionSetList& sets);
    // Entries equal to setIndex become -1; with -1 every entry does.
    static void clearSetFromArray(int32_t setIndex, std::vector<int32_t>& array);
    void update(const VxActionSetList& sets);
    void destroy() override;

    // A 16-bit checksum (b + 256 a) of the entries; 0 for null.
    static int32_t cheapChecksum(const std::vector<int32_t>* array);
    // Moves a Steam controller from its current set to the set at setIndex.
    static void changeSteamControllerActionSet(int32_t handle, int32_t setIndex, const VxActionSetList* sets);

    void updateSteam(const VxActionSetList&) {}
    void updateSteamInputs(const VxActionSetList&) {}
    void updateAnalogActionOrigins(VxAction&, int32_t, int32_t) {}
    void updateDigitalActionOrigins(VxAction&, int32_t, int32_t) {}
    std::vector<std::shared_ptr<VxAction>> updateSteamOrigins(const VxActionSetList&) { return {}; }

    int32_t mouseSet = -1;
    int32_t keyboardSet = -1;
    int32_t gamepadAllSet = -1;
    int32_t steamControllerAllSet = -1;
    std::vector<int32_t> gamepadSets;
    std::vector<int32_t> steamControllerSets;
};

}  // namespace vx
