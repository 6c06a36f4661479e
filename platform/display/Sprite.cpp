/*
 * Allocates the drawing on the first graphics() call; until then the bounds are a default
 * Rectangle.
 */
#include "platform/display/Sprite.h"

namespace platform {

Graphics& Sprite::graphics() {
    if (!graphics_) graphics_ = std::make_unique<Graphics>();
    return *graphics_;
}

Rectangle Sprite::contentBounds() const { return graphics_ ? graphics_->getBounds() : Rectangle{}; }

}  // namespace platform
