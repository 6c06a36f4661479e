#pragma once
#include <string>

namespace vx {

// Every UI widget: a sprite (its position, size, visibility and destroy are the sprite's)
// with a name and the flag that lets its user events reach the event bus.
class IVxUIWidget {
public:
    virtual ~IVxUIWidget() = default;

    // The layout's id of the widget; empty when it has none.
    std::string name;
    bool broadcastToVxUI = true;
};

}  // namespace vx
