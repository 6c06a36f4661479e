#pragma once
#include <memory>
#include <optional>
#include <string_view>

namespace vx {
class VxSprite;
}

namespace game {
class PlayState;
}

namespace game::stages {

struct Shift {
    double x = 0, y = 0;
};

// One stage: its builder, which sets `curStage` and the camera's rest zoom where the
// stage has one, makes its scenery in drawing order, adds it to the screen and keeps the
// event objects; its work on each beat and each frame, null where it has none; and the
// facts the song screen reads of it.
struct Stage {
    std::string_view chartName;  // the chart's "stage" (case matters)
    std::string_view name;       // the `curStage` its builder sets
    void (*build)(PlayState& state);
    void (*beatHit)(PlayState& state) = nullptr;
    void (*update)(PlayState& state, double elapsed) = nullptr;
    // How far the singers stand from their places on the default stage.
    Shift gfShift{}, boyfriendShift{}, dadShift{};
    // Work once the singers are placed, before they are added (the fast car, the trail).
    void (*afterPlacing)(PlayState& state) = nullptr;
    // A layer drawn between the girlfriend and the opponent.
    std::shared_ptr<vx::VxSprite> PlayState::*betweenSingers = nullptr;
    // Where the camera looks on the player's turns, from his midpoint, where the stage
    // sets it: in place of the default and the follow offsets.
    std::optional<double> playerCameraX{}, playerCameraY{};
    // The pixel-art stages: pixel countdown, ratings, receptors and hold ends.
    bool pixel = false;
};

// Each is defined in the stage's own file.
extern const Stage defaultStage, spooky, kentHs, kentHs2, limo, mall, mallEvil, philly, school, schoolEvil;

// The stage whose builder set `curStage`; null when none did.
const Stage* current();
// Whether the current stage is a pixel-art one; for a name no stage has (a script may set
// one), whether it begins with "school".
bool pixelStage();

// The haunted house's lightning: a chance on each beat of a song flagged `isHalloween`.
void lightningOnBeat(PlayState& state);

}  // namespace game::stages
