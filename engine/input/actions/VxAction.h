#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/IVxInput.h"
#include "engine/input/actions/VxActionInput.h"
#include "engine/input/actions/VxInputEnums.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxActionInputAnalog;
class VxActionInputDigital;

// A named question about the player's input, answered by its inputs (triggered when at
// least one is). Inputs are evaluated at most once per display frame; further checks in
// that frame answer from the stored result.
class VxAction : public IVxDestroyable {
public:
    VxAction(VxInputType type, std::string name);
    ~VxAction() override = default;

    // Evaluates the inputs once per display frame (newest first, every live input asked);
    // stores and returns the answer.
    virtual bool check();
    // check() through the virtual slot, answer dropped.
    virtual void update() { check(); }
    // Destroys every input and empties the list.
    void destroy() override;
    virtual std::string toString() const;

    // Appends unless that very object is listed; null is ignored.
    VxAction& addGenericInput(const std::shared_ptr<VxActionInput>& input);
    bool checkExists(const std::shared_ptr<VxActionInput>& input) const;
    // Same name and same Steam handle.
    bool match(const VxAction& other) const;
    // Takes out the first occurrence; destroys the input when asked, listed or not.
    void remove(const std::shared_ptr<VxActionInput>& input, bool destroy = false);
    void removeAll(bool destroy = true);
    std::vector<int32_t>* getSteamOrigins(std::vector<int32_t>* origins = nullptr) { return origins; }
    int32_t getFirstSteamOrigin() const { return 0; }

    VxInputType type;
    std::string name;
    int32_t steamHandle = -1;
    bool triggered = false;
    std::vector<std::shared_ptr<VxActionInput>> inputs;
    // Values of this evaluation, written by analog inputs that answer yes.
    std::optional<double> _x;
    std::optional<double> _y;
    // Display frame of the latest evaluation and its answer.
    uint64_t _timestamp = 0;
    bool _checked = false;
    bool steamOriginsChanged = false;

private:
    // The values of the latest evaluation, given back to later checks in the same frame.
    std::optional<double> checkedX_;
    std::optional<double> checkedY_;
};

// An on/off action.
class VxActionDigital : public VxAction {
public:
    using Callback = std::function<void(VxActionDigital&)>;

    explicit VxActionDigital(std::string name = "", Callback callback = nullptr);

    // The base check, then the callback when the answer is yes.
    bool check() override;
    void destroy() override;

    VxActionDigital& add(const std::shared_ptr<VxActionInputDigital>& input);
    VxActionDigital& addKey(int32_t key, int32_t trigger);
    VxActionDigital& addGamepad(int32_t inputID, int32_t trigger, int32_t gamepadID = VxInputDeviceID::FIRST_ACTIVE);
    VxActionDigital& addMouse(int32_t buttonID, int32_t trigger);
    VxActionDigital& addMouseWheel(bool positive, int32_t trigger);
    VxActionDigital& addInput(std::shared_ptr<const IVxInput> input, int32_t trigger);

    Callback callback;
};

// An action that also carries x and y values from its analog inputs.
class VxActionAnalog : public VxAction {
public:
    using Callback = std::function<void(VxActionAnalog&)>;

    explicit VxActionAnalog(std::string name = "", Callback callback = nullptr);

    bool check() override;
    // Clears the values, then checks.
    void update() override;
    void destroy() override;
    std::string toString() const override;

    double get_x() const { return _x.value_or(0); }
    double get_y() const { return _y.value_or(0); }

    VxActionAnalog& add(const std::shared_ptr<VxActionInputAnalog>& input);
    VxActionAnalog& addGamepad(int32_t inputID, int32_t trigger, int32_t axis = 3,
                               int32_t gamepadID = VxInputDeviceID::FIRST_ACTIVE);
    VxActionAnalog& addMouseMotion(int32_t trigger, int32_t axis = 3, int32_t pixelsPerUnit = 10, double deadZone = 0.1,
                                   bool invertY = false, bool invertX = false);
    VxActionAnalog& addMousePosition(int32_t trigger, int32_t axis = 3);
    VxActionAnalog& addMouseClickAndDragMotion(int32_t buttonID, int32_t trigger, int32_t axis = 3,
                                               int32_t pixelsPerUnit = 10, double deadZone = 0.1, bool invertY = false,
                                               bool invertX = false);

    Callback callback;
};

}  // namespace vx
