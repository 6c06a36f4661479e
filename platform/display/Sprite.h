#pragma once
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/graphics/Graphics.h"

namespace platform {

// Container with its own vector drawing (created on first use), drawn below the children.
class Sprite : public DisplayObjectContainer {
public:
    std::string className() const override { return "Sprite"; }

    Graphics& graphics();
    // Null until graphics() is first called.
    const Graphics* graphicsIfAny() const { return graphics_.get(); }

    Rectangle contentBounds() const override;

private:
    std::unique_ptr<Graphics> graphics_;
};

}  // namespace platform
