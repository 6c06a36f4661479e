#pragma once
#include <cstdint>

namespace game {

// The game area for a stage: the zoom that fits the design size into the stage, and
// the area widened or heightened to cover all of it.
struct GameFit {
    double zoom = 1;
    int32_t width = 1280;
    int32_t height = 720;
};

// Fits `design` into a stage of `stageWidth` x `stageHeight`. A stage with no area
// (or a non-finite size) keeps the design size at zoom 1, so nothing divides by zero.
GameFit fitGame(double stageWidth, double stageHeight, int32_t designWidth = 1280, int32_t designHeight = 720);

}  // namespace game
