#pragma once
#include <memory>

#include "engine/input/mouse/VxMouse.h"

namespace vx {

// The mouse the UI cursor installs: a pointer position the cursor set survives the step's
// own update while `updateGlobalScreenPosition` is false.
class VxUIMouse : public VxMouse {
public:
    explicit VxUIMouse(std::weak_ptr<platform::Sprite> cursorContainer);
    std::string className() const override { return "VxUIMouse"; }

    bool updateGlobalScreenPosition = true;

    void update() override;
};

}  // namespace vx
