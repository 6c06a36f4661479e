#pragma once
#include <memory>

#include "engine/core/InputManagerStub.h"
#include "platform/display/Sprite.h"

namespace vx {

// Mouse input manager (placeholder until the input services fill it in).
class VxMouse : public InputManagerStub {
public:
    explicit VxMouse(std::weak_ptr<platform::Sprite> cursorContainer) : cursorContainer(std::move(cursorContainer)) {}
    std::string className() const override { return "VxMouse"; }
    // True: the engine leaves the system cursor alone.
    bool useSystemCursor = false;
    std::weak_ptr<platform::Sprite> cursorContainer;
};

}  // namespace vx
