// The mall: walls, escalator and tree, and the crowds and Santa who bop on the beat.
#include "engine/animation/VxAnimationController.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageSprites.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game::stages {

namespace {

// A crowd sprite of the mall: a one-shot animation, sized and smoothed, drawn only
// with distractions on.
vx::VxSprite::Ptr mallCrowd(PlayState& state, const std::string& key, double x, double y, double scrollFactor,
                            const std::string& anim, const std::string& prefix, double size) {
    auto sprite = sparrow(key, "week5", x, y);
    scroll(*sprite, scrollFactor, scrollFactor);
    prefixAnim(*sprite, anim, prefix, 24, false, false);
    smooth(*sprite);
    // A size of 0 means the sprite keeps its own size, as for Santa. A size of 1 still goes
    // through sizeBy, which also refreshes the hitbox.
    if (size > 0) sizeBy(*sprite, size);
    // The crowd is left off the screen with distractions off, yet it is still returned and kept.
    if (distractions()) state.add(sprite);
    return sprite;
}

vx::VxSprite::Ptr mallPicture(PlayState& state, const std::string& key, double x, double y, double scrollFactor,
                              double size) {
    auto sprite = image(key, "week5", x, y);
    scroll(*sprite, scrollFactor, scrollFactor);
    // The true argument also turns the active flag off, which suits a picture with nothing to
    // animate.
    smooth(*sprite, true);
    sizeBy(*sprite, size);
    state.add(sprite);
    return sprite;
}

// Statement order is drawing order: walls, upper crowd, escalator, tree, lower crowd, snow, Santa.
// Moving a line changes what covers what.
void build(PlayState& state) {
    state.defaultCamZoom = 0.8;
    PlayState::curStage = "mall";
    mallPicture(state, "christmas/bgWalls", -1000, -500, 0.2, 0.8);
    state.upperBoppers = mallCrowd(state, "christmas/upperBop", -240, -90, 0.33, "bop", "Upper Crowd Bob", 0.85);
    mallPicture(state, "christmas/bgEscalator", -1100, -600, 0.3, 0.9);
    auto tree = image("christmas/christmasTree", "week5", 370, -250);
    scroll(*tree, 0.4, 0.4);
    smooth(*tree);
    state.add(tree);
    state.bottomBoppers = mallCrowd(state, "christmas/bottomBop", -300, 140, 0.9, "bop", "Bottom Level Boppers", 1);
    auto snow = image("christmas/fgSnow", "week5", -600, 700);
    smooth(*snow, true);
    state.add(snow);
    state.santa = mallCrowd(state, "christmas/santa", -840, 150, 1, "idle", "santa idle in fear", 0);
}

void beatHit(PlayState& state) {
    // The flag is read on every beat, so switching distractions off stops the bopping from the
    // next beat.
    if (!distractions()) return;
    // The clips do not loop, so the crowds move again only because each beat plays them anew. The
    // null test covers a beat that comes without this stage's sprites.
    for (const auto& crowd : {state.upperBoppers, state.bottomBoppers})
        if (crowd) crowd->animation->play("bop", true);
    if (state.santa) state.santa->animation->play("idle", true);
}

}  // namespace

// The clip names played in beatHit must match those given to mallCrowd in build.
const Stage mall{.chartName = "mall",
                 .name = "mall",
                 .build = build,
                 .beatHit = beatHit,
                 .boyfriendShift = {200, 0},
                 .playerCameraY = -200};

}  // namespace game::stages
