#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/graphics/Graphics.h"

namespace platform {

// Vector drawing only: no children, never a pointer-event target itself.
class Shape : public DisplayObject {
public:
    std::string className() const override { return "Shape"; }

    Graphics& graphics() { return graphics_; }

    Rectangle contentBounds() const override { return graphics_.getBounds(); }

private:
    Graphics graphics_;
};

}  // namespace platform
