#pragma once
#include "engine/gamepad/mappings/VxGamepadMapping.h"

namespace vx {

// What a controller model without attachments is made of.
struct VxTableLayout {
    std::span<const VxRawEntry> buttons;
    std::span<const VxLabelEntry> labels;
    const VxGamepadAnalogStick* left = nullptr;
    const VxGamepadAnalogStick* right = nullptr;
    bool supportsMotion = false;
    bool supportsPointer = false;
    std::span<const int> flippedAxes = {};
};

// A mapping read from a fixed layout: the button table both ways, the sticks'
// direction buttons, the model's own labels before the common ones.
class VxTableMapping : public VxGamepadMapping {
public:
    explicit VxTableMapping(const VxTableLayout& layout) : layout_(layout) {}

    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int inputID) const override;
    bool isAxisFlipped(int axisID) const override;
    std::optional<std::string> getInputLabel(int inputID) const override;

private:
    const VxTableLayout& layout_;
};

}  // namespace vx
