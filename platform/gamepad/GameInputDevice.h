#pragma once
#include <array>
#include <string>
#include <utility>

namespace platform {

// One connected game controller as the engine sees it: a name, an enabled flag and
// a fixed list of controls. Controls 0-5 are the axes (left x, left y, right x,
// right y, left trigger, right trigger), 6 + b is button b for b = 0-14.
class GameInputDevice {
public:
    static constexpr int AXIS_COUNT = 6;
    static constexpr int BUTTON_COUNT = 15;
    static constexpr int CONTROL_COUNT = AXIS_COUNT + BUTTON_COUNT;

    explicit GameInputDevice(std::string name) : name_(std::move(name)) {}
    GameInputDevice(const GameInputDevice&) = delete;
    GameInputDevice& operator=(const GameInputDevice&) = delete;

    const std::string& name() const { return name_; }
    int numControls() const { return CONTROL_COUNT; }
    bool hasControl(int index) const { return index >= 0 && index < CONTROL_COUNT; }
    // 0 for an index outside the controls.
    double controlValue(int index) const { return hasControl(index) ? values_[index] : 0.0; }
    // Ignored for an index outside the controls.
    void setControlValue(int index, double value) {
        if (hasControl(index)) values_[index] = value;
    }

    bool enabled = false;

private:
    std::string name_;
    std::array<double, CONTROL_COUNT> values_{};
};

}  // namespace platform
