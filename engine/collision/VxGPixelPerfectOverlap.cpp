/*
 * Forwards VxG's overlap test unchanged to VxCollision::pixelPerfectCheck, whose handling of
 * missing sprites, camera and tolerance therefore applies.
 */
#include "engine/collision/VxCollision.h"
#include "engine/core/VxG.h"

namespace vx {

bool VxG::pixelPerfectOverlap(const std::shared_ptr<VxSprite>& sprite1, const std::shared_ptr<VxSprite>& sprite2,
                              int alphaTolerance, const std::shared_ptr<VxCamera>& camera) {
    return VxCollision::pixelPerfectCheck(sprite1, sprite2, alphaTolerance, camera);
}

}  // namespace vx
