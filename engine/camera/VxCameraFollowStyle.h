#pragma once

namespace vx {

// How a camera follows its target; the dead zone each style sets is in VxCamera::follow.
enum class VxCameraFollowStyle { LOCKON, PLATFORMER, TOPDOWN, TOPDOWN_TIGHT, SCREEN_BY_SCREEN, NO_DEAD_ZONE };

}  // namespace vx
