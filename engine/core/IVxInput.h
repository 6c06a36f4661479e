#pragma once

namespace vx {

// Read-only view of one button's state.
class IVxInput {
public:
    virtual ~IVxInput() = default;
    virtual bool get_justReleased() const = 0;
    virtual bool get_released() const = 0;
    virtual bool get_pressed() const = 0;
    virtual bool get_justPressed() const = 0;
};

}  // namespace vx
