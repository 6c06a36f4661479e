// Stages whose scenery has no beat events: the default stage, the two school halls,
// the evil mall and the evil school.
#include "engine/sprite/VxSprite.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageBuilders.h"
#include "sourceQRV/play/stages/StageSprites.h"

namespace game::stages {

namespace {

// A still, smoothed picture added to the screen.
vx::VxSprite::Ptr addBackdrop(PlayState& state, const std::string& key, const Library& library, double x, double y,
                              double scrollFactor = 1) {
    // The scroll factor applies to both axes, and the default of 1 ties the picture fully to the
    // world. The sprite is made inactive, so it should have no animation.
    auto sprite = image(key, library, x, y);
    scroll(*sprite, scrollFactor, scrollFactor);
    smooth(*sprite, true);
    state.add(sprite);
    return sprite;
}

// A looping figure of a TexturePacker atlas, added to the screen.
void addFigure(PlayState& state, const std::string& key, double x, double y, const std::string& prefix) {
    // The animation is named "idle" whatever the prefix is; the prefix only selects the frames in
    // the atlas.
    auto sprite = packerJson(key, x, y);
    prefixAnim(*sprite, "idle", prefix, 24);
    state.add(sprite);
}

}  // namespace

void buildDefault(PlayState& state) {
    state.defaultCamZoom = 0.9;
    PlayState::curStage = "stage";
    // Back wall and floor share the factor 0.9, so they do not slide against each other.
    addBackdrop(state, "stageback", std::nullopt, -600, -200, 0.9);
    auto floor = image("stagefront", std::nullopt, -650, 600);
    // Sizing works from the current width: a floor 1000 wide becomes 1100 wide, and its hitbox is
    // updated with it.
    sizeBy(*floor, 1.1);
    scroll(*floor, 0.9, 0.9);
    smooth(*floor, true);
    state.add(floor);
    auto curtains = image("stagecurtains", std::nullopt, -500, -300);
    sizeBy(*curtains, 0.9);
    // A factor above 1 moves the curtains faster than the camera, so they seem nearer than the
    // singers. They are added last to cover the rest of the scenery.
    scroll(*curtains, 1.3, 1.3);
    smooth(*curtains, true);
    state.add(curtains);
}

// The hall goes in first because the figures have to be drawn over it.
void buildKentHs(PlayState& state) {
    state.defaultCamZoom = 0.49;
    PlayState::curStage = "kent_hs";
    addBackdrop(state, "qrvunit/kenths2", std::nullopt, -1200, -1700);
    addFigure(state, "qrvunit/copstand", -450, 350, "dance");
    addFigure(state, "qrvunit/gfstand", -250, 350, "dance");
}

void buildKentHs2(PlayState& state) {
    state.defaultCamZoom = 0.465;
    PlayState::curStage = "kent_hs2";
    addBackdrop(state, "qrvunit/kenths2", std::nullopt, -1200, -1700);
    // The factor 0.4 makes this picture lag behind the hall as the camera moves.
    addBackdrop(state, "qrvunit/hot", std::nullopt, 200, -400, 0.4);
    addFigure(state, "qrvunit/freaks", -1200, 270, "creepin");
    addFigure(state, "qrvunit/tovin", -450, 360, "teamup");
    addFigure(state, "qrvunit/merlo", -75, 360, "teamup");
}

// Sets no rest zoom, so the one already in PlayState stays.
void buildMallEvil(PlayState& state) {
    PlayState::curStage = "mallEvil";
    const Library week = "week5";
    auto background = image("christmas/evilBG", week, -400, -500);
    scroll(*background, 0.2, 0.2);
    smooth(*background, true);
    sizeBy(*background, 0.8);
    state.add(background);
    auto tree = image("christmas/evilTree", week, 300, -300);
    // The tree has the background's factor of 0.2, so the two move as one layer, while the snow
    // keeps the sprite's own factor.
    scroll(*tree, 0.2, 0.2);
    smooth(*tree);
    state.add(tree);
    auto snow = image("christmas/evilSnow", week, -200, 700);
    smooth(*snow);
    state.add(snow);
}

void buildSchoolEvil(PlayState& state) {
    PlayState::curStage = "schoolEvil";
    auto background = sparrow("weeb/animatedEvilSchool", "week6", 400, 200);
    prefixAnim(*background, "idle", "background 2", 24);
    // The factors differ by axis: the background follows the camera a little less sideways than up
    // and down.
    scroll(*background, 0.8, 0.9);
    // Scaled without a hitbox update: the hitbox stays the unscaled frame's.
    background->scale->set(6, 6);
    state.add(background);
}

}  // namespace game::stages
