#pragma once
#include "platform/geom/ColorTransform.h"
#include "tools/assetgen/art/Figure.h"

namespace assetgen::art {

enum class Move { Idle, Sing, Miss, Hey, Dies, DeadLoop, DeadConfirm, Shake, Cheer, Sad, Fear, Dance, HairBlow, HairLand };
enum Dir { LEFT = 0, DOWN = 1, UP = 2, RIGHT = 3 };

// One frame of one animation: `frame` of `count`.
struct Step {
    Move move = Move::Idle;
    int dir = LEFT;
    int frame = 0;
    int count = 1;
};

// The pose of a single standing (or, for `sitting`, seated) figure at a step.
Pose poseFor(const Look& look, const Step& step, bool sitting = false);
// Colour of the whole frame: darker for misses, greyer while dying, a flash on retry.
platform::ColorTransform tintFor(const Step& step);

}  // namespace assetgen::art
