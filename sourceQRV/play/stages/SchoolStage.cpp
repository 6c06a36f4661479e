// The school: sky, school, street, trees and petals in units of six sky widths, and the
// background girls who dance on the beat.
#include "engine/animation/VxAnimationController.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageSprites.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game::stages {

namespace {

void build(PlayState& state) {
    PlayState::curStage = "school";
    const Library week = "week6";
    auto sky = addPicture(state, "weeb/weebSky", week, 0, 0, 0.1, 0.1);
    auto school = addPicture(state, "weeb/weebSchool", week, -200, 0, 0.6, 0.9);
    auto street = addPicture(state, "weeb/weebStreet", week, -200, 0, 0.95, 0.95);
    // Added before the larger trees, so it is drawn behind them although its size is set later.
    auto backTrees = addPicture(state, "weeb/weebTreesBack", week, -30, 130, 0.9, 0.9);
    auto trees = packer("weeb/weebTrees", week, -580, -800);
    // This sheet's frames are chosen by number, not by a name prefix as for the petals.
    trees->animation->add("treeLoop", CoolUtil::numberArray(19), 12);
    trees->animation->play("treeLoop");
    scroll(*trees, 0.85, 0.85);
    state.add(trees);
    auto petals = sparrow("weeb/petals", week, -200, -40);
    scroll(*petals, 0.85, 0.85);
    prefixAnim(*petals, "leaves", "PETALS ALL", 24);
    state.add(petals);

    // Everything is drawn in units of six sky widths.
    const int unit = platform::toInt32(sky->get_width() * 6);
    // Sky, school and street get the same width, so they cover the same span. With a sky 300 wide
    // the unit is 1800.
    for (const auto& sprite : {sky, school, street}) sprite->setGraphicSize(unit);
    // The same example gives 2520 for the trees and 1440 for the back trees.
    trees->setGraphicSize(platform::toInt32(unit * 1.4));
    backTrees->setGraphicSize(platform::toInt32(unit * 0.8));
    petals->setGraphicSize(unit);
    // Runs after the last resize, since the hitboxes have to be taken from the final scales.
    for (const auto& sprite : {backTrees, sky, school, street, trees, petals}) sprite->updateHitbox();

    state.bgGirls = vx::VxSprite::create<BackgroundGirls>(-100, 190);
    scroll(*state.bgGirls, 0.9, 0.9);
    // A null song is tested first, and lowering the title makes the match ignore case. The scared
    // look applies to this one song.
    if (PlayState::SONG && vx::toLowerAscii(PlayState::SONG->song()) == "roses" && distractions())
        state.bgGirls->getScared();
    sizeBy(*state.bgGirls, PlayState::daPixelZoom);
    // The girls are created in either case, but are drawn only with distractions on.
    if (distractions()) state.add(state.bgGirls);
}

// The null test matters because the girls exist only once build has run.
void beatHit(PlayState& state) {
    if (distractions() && state.bgGirls) state.bgGirls->dance();
}

}  // namespace

// gfShift, boyfriendShift and the camera offsets equal those of the evil school, so the singers
// keep their places between the two.
const Stage school{.chartName = "school",
                   .name = "school",
                   .build = build,
                   .beatHit = beatHit,
                   .gfShift = {180, 300},
                   .boyfriendShift = {200, 220},
                   .playerCameraX = -200,
                   .playerCameraY = -200,
                   .pixel = true};

}  // namespace game::stages
