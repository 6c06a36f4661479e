#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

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
        if (!hasControl(index)) return;
        values_[index] = value;
        auto& since = since_[index];
        if (since.size() == KEPT_VALUES) since.erase(since.begin());
        since.push_back(value);
    }

    // Calls `visit` with every value a control was given since the last take, oldest first (the
    // newest KEPT_VALUES of them), so a reader polling once per step still sees a press and its
    // release between two reads.
    template <class Visit>
    void takeControlValues(int index, Visit&& visit) {
        if (!hasControl(index)) return;
        auto& since = since_[index];
        for (double value : since) visit(value);
        since.clear();
    }

    bool enabled = false;

private:
    std::string name_;
    static constexpr std::size_t KEPT_VALUES = 16;
    std::array<double, CONTROL_COUNT> values_{};
    std::array<std::vector<double>, CONTROL_COUNT> since_;
};

}  // namespace platform
