#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/sprite/VxSprite.h"

namespace vx {

// The part of a sprite that few sprites need, kept out of the sprite's own memory.
struct VxSprite::Extra {
    struct FacingFlip {
        bool x = false, y = false;
    };
    // The graphic given to the constructor, loaded by postConstruct.
    std::optional<VxGraphicAsset> simpleGraphic;
    // The frame pixels as a graphic of their own (tile mode with frame pixels).
    std::shared_ptr<VxGraphic> frameGraphic;
    std::map<int32_t, FacingFlip> facingFlip;
    double sinAngle = 0;
    double cosAngle = 1;
    bool angleChanged = true;

    // Holds nothing a new one would not.
    bool unused() const { return !simpleGraphic && !frameGraphic && facingFlip.empty() && angleChanged; }
};

}  // namespace vx
