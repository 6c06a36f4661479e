#pragma once

namespace game {

// Size of the game area in pixels.
struct GameDimensions {
    static constexpr int width = 1280;
    static constexpr int height = 720;
};

}  // namespace game
