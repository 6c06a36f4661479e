#pragma once
#include <string_view>

namespace game {
class PlayState;
}

namespace game::stages {

// One stage: its builder, which sets `curStage` and the camera's rest zoom where the
// stage has one, makes its scenery in drawing order, adds it to the screen and keeps the
// event objects; and its work on each beat and each frame, null where it has none.
struct Stage {
    std::string_view chartName;  // the chart's "stage" (case matters)
    std::string_view name;       // the `curStage` its builder sets
    void (*build)(PlayState& state);
    void (*beatHit)(PlayState& state) = nullptr;
    void (*update)(PlayState& state, double elapsed) = nullptr;
};

// Each is defined in the stage's own file.
extern const Stage defaultStage, spooky, kentHs, kentHs2, limo, mall, mallEvil, philly, school, schoolEvil;

// The haunted house's lightning: a chance on each beat of a song flagged `isHalloween`.
void lightningOnBeat(PlayState& state);

}  // namespace game::stages
