// Stages with moving parts that the beat events drive: the haunted house, the limousine,
// the mall, the city with its train and the school.
#include <string>

#include "engine/animation/VxAnimationController.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageBuilders.h"
#include "sourceQRV/play/stages/StageSprites.h"

namespace game::stages {

namespace {

// The saved flag is read afresh on each call, so its value while a stage is being built decides
// what goes on the screen.
bool distractions() { return GameSave::flag("distractions"); }

// The sprite joins the screen at once and is also returned, so a caller can read its position or
// resize it afterwards. The order of these calls is the drawing order.
vx::VxSprite::Ptr addPicture(PlayState& state, const std::string& key, const Library& library, double x, double y,
                             double scrollX, double scrollY) {
    auto sprite = image(key, library, x, y);
    scroll(*sprite, scrollX, scrollY);
    state.add(sprite);
    return sprite;
}

// A crowd sprite of the mall: a one-shot animation, sized and smoothed, drawn only
// with distractions on.
vx::VxSprite::Ptr mallCrowd(PlayState& state, const std::string& key, double x, double y, double scrollFactor,
                            const std::string& anim, const std::string& prefix, double size) {
    auto sprite = sparrow(key, "week5", x, y);
    scroll(*sprite, scrollFactor, scrollFactor);
    prefixAnim(*sprite, anim, prefix, 24, false, false);
    smooth(*sprite);
    // A size of 0 skips the resizing, as for Santa. With 0.85, a sprite 1000 wide becomes 850 wide
    // and its hitbox follows.
    if (size > 0) sizeBy(*sprite, size);
    if (distractions()) state.add(sprite);
    // The sprite is returned even when it was not added, so the member that keeps it is set with
    // distractions off too.
    return sprite;
}

// Meant for pictures without animation, since the second argument of smooth also turns the
// sprite's active flag off.
vx::VxSprite::Ptr mallPicture(PlayState& state, const std::string& key, double x, double y, double scrollFactor,
                              double size) {
    auto sprite = image(key, "week5", x, y);
    scroll(*sprite, scrollFactor, scrollFactor);
    smooth(*sprite, true);
    sizeBy(*sprite, size);
    state.add(sprite);
    return sprite;
}

}  // namespace

void buildSpooky(PlayState& state) {
    PlayState::curStage = "spooky";
    state.halloweenLevel = true;
    auto background = sparrow("halloween_bg", "week2", -200, -100);
    // Neither clip loops, and neither is started here. The explicit play below starts the idle
    // one, while the lightning one waits for a strike.
    prefixAnim(*background, "idle", "halloweem bg0", 30, true, false);
    prefixAnim(*background, "lightning", "halloweem bg lightning strike", 24, false, false);
    background->animation->play("idle");
    smooth(*background);
    state.add(background);
    state.halloweenBG = background;
    state.isHalloween = true;
}

void buildLimo(PlayState& state) {
    state.defaultCamZoom = 0.9;
    PlayState::curStage = "limo";
    const Library week = "week4";
    addPicture(state, "limo/limoSunset", week, -120, -50, 0.1, 0.1);
    auto bgLimo = sparrow("limo/bgLimo", week, -200, 480);
    prefixAnim(*bgLimo, "drive", "background limo pink", 24);
    scroll(*bgLimo, 0.4, 0.4);
    state.add(bgLimo);
    // With distractions off no group is made, so code that uses grpLimoDancers has to test it for
    // null.
    if (distractions()) {
        state.grpLimoDancers = std::make_shared<vx::VxTypedGroup<BackgroundDancer>>();
        state.add(state.grpLimoDancers);
        for (int i = 0; i < 5; ++i) {
            // The five dancers stand at x 130, 500, 870, 1240 and 1610 and at y 80, which is 400
            // above the background limousine. They share its 0.4 scroll factor so that they stay
            // on it as the camera moves.
            auto dancer = vx::VxSprite::create<BackgroundDancer>(130 + 370 * i, bgLimo->y - 400);
            scroll(*dancer, 0.4, 0.4);
            state.grpLimoDancers->add(dancer);
        }
    }
    // The limousine and the car are made but not added here: their place in the drawing order
    // depends on the singers, who are not part of this scenery.
    state.limo = sparrow("limo/limoDrive", week, -120, 550);
    prefixAnim(*state.limo, "drive", "Limo stage", 24);
    smooth(*state.limo);
    state.fastCar = image("limo/fastCarLol", week, -300, 160);
}

void buildMall(PlayState& state) {
    state.defaultCamZoom = 0.8;
    PlayState::curStage = "mall";
    mallPicture(state, "christmas/bgWalls", -1000, -500, 0.2, 0.8);
    // Made between the walls and the escalator, so the upper crowd is drawn over the first and
    // behind the second.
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

void buildPhilly(PlayState& state) {
    PlayState::curStage = "philly";
    const Library week = "week3";
    addPicture(state, "philly/sky", week, -100, 0, 0.1, 0.1);
    auto city = image("philly/city", week, -10, 0);
    scroll(*city, 0.3, 0.3);
    sizeBy(*city, 0.85);
    state.add(city);
    state.phillyCityLights = std::make_shared<vx::VxTypedGroup<vx::VxSprite>>();
    // The group is created and filled either way, but is drawn only with distractions on.
    if (distractions()) state.add(state.phillyCityLights);
    for (int i = 0; i < 5; ++i) {
        // Each window picture takes the city's x, scroll factor and 0.85 scale, so it stays lined
        // up with the city. A change to one of these has to be made to both.
        auto light = image("philly/win" + std::to_string(i), week, city->x, 0);
        scroll(*light, 0.3, 0.3);
        light->visible = false;
        sizeBy(*light, 0.85);
        smooth(*light);
        state.phillyCityLights->add(light);
    }
    auto behindTrain = addPicture(state, "philly/behindTrain", week, -40, 50, 1, 1);
    // The train is added after behindTrain and before the street, so it passes between the two. It
    // starts far to the right, at x 2000.
    state.phillyTrain = image("philly/train", week, 2000, 360);
    if (distractions()) state.add(state.phillyTrain);
    state.trainSound = std::make_shared<vx::VxSound>();
    // Loaded while the stage is built, so the sound is ready before the first train starts.
    state.trainSound->loadEmbedded(Paths::sound("train_passes", week));
    if (vx::VxG::sound) vx::VxG::sound->list->add(state.trainSound);
    addPicture(state, "philly/street", week, -40, behindTrain->y, 1, 1);
}

void buildSchool(PlayState& state) {
    PlayState::curStage = "school";
    const Library week = "week6";
    auto sky = addPicture(state, "weeb/weebSky", week, 0, 0, 0.1, 0.1);
    auto school = addPicture(state, "weeb/weebSchool", week, -200, 0, 0.6, 0.9);
    auto street = addPicture(state, "weeb/weebStreet", week, -200, 0, 0.95, 0.95);
    auto backTrees = addPicture(state, "weeb/weebTreesBack", week, -30, 130, 0.9, 0.9);
    auto trees = packer("weeb/weebTrees", week, -580, -800);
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
    // The unit was measured before the sky itself is enlarged here; measuring afterwards could
    // count the enlargement twice. A sky 300 wide gives a unit of 1800, trees 2520 wide and back
    // trees 1440 wide.
    for (const auto& sprite : {sky, school, street}) sprite->setGraphicSize(unit);
    trees->setGraphicSize(platform::toInt32(unit * 1.4));
    backTrees->setGraphicSize(platform::toInt32(unit * 0.8));
    petals->setGraphicSize(unit);
    // Setting the graphic size changes the scale alone, so the hitboxes have to be brought up to
    // date once the sizes are final.
    for (const auto& sprite : {backTrees, sky, school, street, trees, petals}) sprite->updateHitbox();

    state.bgGirls = vx::VxSprite::create<BackgroundGirls>(-100, 190);
    scroll(*state.bgGirls, 0.9, 0.9);
    // The title is compared in lower case, so "Roses" matches as well. A missing song skips the
    // test instead of being dereferenced.
    if (PlayState::SONG && vx::toLowerAscii(PlayState::SONG->song()) == "roses" && distractions())
        state.bgGirls->getScared();
    sizeBy(*state.bgGirls, PlayState::daPixelZoom);
    if (distractions()) state.add(state.bgGirls);
}

}  // namespace game::stages
