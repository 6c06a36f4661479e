#pragma once
#include <memory>

#include "engine/core/VxTypedGroup.h"

namespace vx {

class VxCamera;
class VxSprite;
class VxTileblock;

// Pixel-exact overlap of sprites by their alpha, and walls around a camera's view.
class VxCollision {
public:
    VxCollision() = delete;

    // True when some pixel inside the overlap of the two sprites' screen bounds has an
    // alpha of at least `tolerance` in both. Rotated sprites are tested inside a square
    // around their origin; scale plays no part. Missing sprites or pixels: false.
    static bool pixelPerfectCheck(const std::shared_ptr<VxSprite>& contact, const std::shared_ptr<VxSprite>& target,
                                  int tolerance = 1, std::shared_ptr<VxCamera> camera = nullptr);
    // True when the world point lies on a pixel of the target (edges of its box
    // included) whose alpha, times the target's alpha in tile mode, reaches `tolerance`.
    static bool pixelPerfectPointCheck(int pointX, int pointY, const std::shared_ptr<VxSprite>& target,
                                       int tolerance = 1);
    // Four immovable walls (left, right, top, bottom) `thickness` thick around the
    // camera's view, outside or inside it; optionally the world bounds follow.
    static std::shared_ptr<VxTypedGroup<VxTileblock>> createCameraWall(const std::shared_ptr<VxCamera>& camera,
                                                                       bool placeOutside = true, int thickness = 0,
                                                                       bool adjustWorldBounds = false);
};

}  // namespace vx
