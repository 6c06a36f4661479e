#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/gamepad/VxGamepadButton.h"
#include "engine/gamepad/VxGamepadEnums.h"
#include "engine/gamepad/lists/VxGamepadAnalogLists.h"
#include "engine/gamepad/lists/VxGamepadButtonList.h"
#include "engine/gamepad/mappings/VxGamepadMapping.h"
#include "engine/math/VxPoint.h"
#include "engine/util/IVxDestroyable.h"

namespace platform {
class GameInputDevice;
}

namespace vx {

class VxGamepadManager;

// One connected controller: polls its device once per step into buttons by raw
// id and answers button and axis queries by input id through its model's mapping.
class VxGamepad : public IVxDestroyable {
public:
    static constexpr double DEFAULT_DEAD_ZONE = 0.15;

    // Without a model the XInput layout is used. The attachment only reaches the
    // mapping through set_attachment.
    VxGamepad(int id, std::weak_ptr<VxGamepadManager> manager, std::optional<VxGamepadModel> model = std::nullopt,
              std::optional<VxGamepadAttachment> attachment = std::nullopt);
    VxGamepad(const VxGamepad&) = delete;
    VxGamepad& operator=(const VxGamepad&) = delete;

    // Disconnects: drops the buttons and the manager; queries then answer false or 0.
    void destroy() override;

    std::optional<std::string> get_name() const;
    VxGamepadModel set_model(VxGamepadModel value);
    VxGamepadAttachment set_attachment(VxGamepadAttachment value);
    std::unique_ptr<VxGamepadMapping> createMappingForModel(VxGamepadModel value) const;
    // The manager's global dead zone when it has one, else this gamepad's own.
    double get_deadZone() const;
    double set_deadZone(double value) { return _deadZone = value; }
    void setDevice(const std::shared_ptr<platform::GameInputDevice>& device) { _device = device; }
    std::shared_ptr<platform::GameInputDevice> device() const { return _device.lock(); }

    void update();
    void reset();
    // The button of a raw id, created when missing; null for negative ids.
    VxGamepadButton* getButton(int rawID);
    // The button of a raw id, or null when it does not exist.
    const VxGamepadButton* findButton(int rawID) const;
    std::optional<std::string> getInputLabel(int inputID) const;
    std::string toString() const;

    bool checkStatus(int inputID, int state) const;
    bool checkStatusRaw(int rawID, int state) const;
    bool checkButtonArrayState(std::span<const int> inputIDs, int state) const;
    bool checkButtonArrayStateRaw(std::span<const int> rawIDs, int state) const;
    bool anyPressed(std::span<const int> ids) const { return checkButtonArrayState(ids, VxGamepadButton::PRESSED); }
    bool anyJustPressed(std::span<const int> ids) const {
        return checkButtonArrayState(ids, VxGamepadButton::JUST_PRESSED);
    }
    bool anyJustReleased(std::span<const int> ids) const {
        return checkButtonArrayState(ids, VxGamepadButton::JUST_RELEASED);
    }
    bool anyPressedRaw(std::span<const int> ids) const {
        return checkButtonArrayStateRaw(ids, VxGamepadButton::PRESSED);
    }
    bool anyJustPressedRaw(std::span<const int> ids) const {
        return checkButtonArrayStateRaw(ids, VxGamepadButton::JUST_PRESSED);
    }
    bool anyJustReleasedRaw(std::span<const int> ids) const {
        return checkButtonArrayStateRaw(ids, VxGamepadButton::JUST_RELEASED);
    }
    bool anyButton(int state = VxGamepadButton::PRESSED) const;
    bool anyInput() const;
    int firstPressedRawID() const { return firstRawWith(VxGamepadButton::PRESSED); }
    int firstJustPressedRawID() const { return firstRawWith(VxGamepadButton::JUST_PRESSED); }
    int firstJustReleasedRawID() const { return firstRawWith(VxGamepadButton::JUST_RELEASED); }
    int firstPressedID() const { return mapping->getID(firstPressedRawID()); }
    int firstJustPressedID() const { return mapping->getID(firstJustPressedRawID()); }
    int firstJustReleasedID() const { return mapping->getID(firstJustReleasedRawID()); }

    double getAxisValue(int axisID) const;
    double applyAxisFlip(double value, int axisID) const;
    double getAxisRaw(int axisID) const;
    double getAxis(int inputID) const;
    double getAnalogAxisValueIndependent(int axisID) const { return getAxisRaw(axisID); }
    double getAnalogAxisValueCircular(const VxGamepadAnalogStick* stick, int axisID) const;
    double getXAxisRaw(const VxGamepadAnalogStick* stick) const;
    double getYAxisRaw(const VxGamepadAnalogStick* stick) const;
    double getAnalogXAxisValue(const VxGamepadAnalogStick* stick) const { return getXAxisRaw(stick); }
    double getAnalogYAxisValue(const VxGamepadAnalogStick* stick) const { return getYAxisRaw(stick); }
    double getXAxis(int stickID) const;
    double getYAxis(int stickID) const;
    // A pooled point; the caller puts it back.
    VxPoint::Ptr getAnalogAxes(int stickID) const;
    bool isAxisForAnalogStick(int axisID) const { return getAnalogStickByAxis(axisID) != nullptr; }
    const VxGamepadAnalogStick* getAnalogStickByAxis(int axisID) const;
    void handleAxisMove(int axisID, double newValue, double oldValue);
    void handleAxisMoveSub(const VxGamepadAnalogStick& stick, int axisID, double value, double oldValue,
                           double sign = 1);

    int id;
    VxGamepadModel model;
    VxGamepadModel detectedModel;
    std::unique_ptr<VxGamepadMapping> mapping;
    bool connected = true;
    std::optional<VxGamepadAttachment> attachment;
    VxGamepadDeadZoneMode deadZoneMode = VxGamepadDeadZoneMode::INDEPENDENT_AXES;
    VxGamepadButtonList pressed{VxGamepadButton::PRESSED, *this};
    VxGamepadButtonList released{VxGamepadButton::RELEASED, *this};
    VxGamepadButtonList justPressed{VxGamepadButton::JUST_PRESSED, *this};
    VxGamepadButtonList justReleased{VxGamepadButton::JUST_RELEASED, *this};
    VxGamepadAnalogList analog{*this};
    VxGamepadMotionValueList motion{*this};
    VxGamepadPointerValueList pointer{*this};
    std::array<double, 6> axis{};
    bool axisActive = false;
    std::weak_ptr<VxGamepadManager> manager;
    double _deadZone = DEFAULT_DEAD_ZONE;
    // Buttons by raw id; sparse, since raw ids may be large or negative.
    std::map<int, std::unique_ptr<VxGamepadButton>> buttons;

private:
    int firstRawWith(int state) const;
    // Whether the mapping flips this axis of one of its sticks.
    bool flipsStickAxis(int axisID) const;

    std::weak_ptr<platform::GameInputDevice> _device;
};

}  // namespace vx
