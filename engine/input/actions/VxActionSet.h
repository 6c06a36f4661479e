#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/actions/VxAction.h"
#include "engine/util/IVxDestroyable.h"
#include "platform/runtime/Dynamic.h"

namespace vx {

// A named group of digital and analog actions, updated, switched on and off and written
// as JSON as one unit. The set owns its actions. After destroy() the set refuses every
// operation with a trace line.
class VxActionSet : public IVxDestroyable {
public:
    explicit VxActionSet(std::string name, std::vector<std::shared_ptr<VxActionDigital>> digitalActions = {},
                         std::vector<std::shared_ptr<VxActionAnalog>> analogActions = {});
    ~VxActionSet() override = default;

    // Builds a set from a parsed description {"name", "digitalActions": [names],
    // "analogActions": [names]}; the actions get the callbacks and no inputs. Null without a name.
    static std::shared_ptr<VxActionSet> fromJson(const platform::Dynamic& data,
                                                 const VxActionDigital::Callback& callbackDigital = nullptr,
                                                 const VxActionAnalog::Callback& callbackAnalog = nullptr);

    // Into the list its type selects; false when listed already or of neither kind.
    bool add(const std::shared_ptr<VxAction>& action);
    // True when it was listed; then destroyed when asked.
    bool remove(const std::shared_ptr<VxAction>& action, bool destroy = true);
    // While active: every digital, then every analog action is updated.
    virtual void update();
    void destroy() override;
    bool destroyed() const { return destroyed_; }
    // {"name", "digitalActions": [{"steamHandle", "name", "type"}], "analogActions", "active"},
    // tab-indented.
    std::string toJson() const;

    // Adds (attach) or takes away a Steam controller input on every action with a Steam handle.
    void attachSteamController(int32_t handle, bool attach = true);
    void attachSteamControllerSub(int32_t handle, bool attach, VxInputType inputType,
                                  std::vector<std::shared_ptr<VxActionDigital>>* digital,
                                  std::vector<std::shared_ptr<VxActionAnalog>>* analog);

    std::string name;
    std::vector<std::shared_ptr<VxActionDigital>> digitalActions;
    std::vector<std::shared_ptr<VxActionAnalog>> analogActions;
    bool active = true;

private:
    // True (with one trace line per set) when the set was destroyed.
    bool refuseDestroyed(const char* operation);

    bool destroyed_ = false;
    bool reportedDestroyed_ = false;
};

}  // namespace vx
