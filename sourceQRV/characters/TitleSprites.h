#pragma once
#include <memory>

#include "engine/sprite/VxSprite.h"

namespace game {

// The title's logo at (200, -200), playing "bump".
std::shared_ptr<vx::VxSprite> makeTitleLogo();
// The title's dancing girlfriend, with "danceLeft" and "danceRight" (not looped).
std::shared_ptr<vx::VxSprite> makeTitleDancer();

}  // namespace game
