// Building each stage: the scenery in drawing order with its assets, positions, scroll
// factors, sizes and animations, the camera zoom, and the objects kept for the events.
#include <cmath>

#include "engine/animation/VxAnimationController.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "tests/game_play_stages/StageFixture.h"

namespace game::test {
namespace {

using StageBuildTest = StageTest;

// One sprite of a stage as built with distractions on. `size` 0: unsized; `anim` "*":
// not checked.
struct Layer {
    // Compared as the tail of the sprite's source path, so a row leaves out the leading folders.
    std::string asset;
    double x, y, scrollX, scrollY;
    // `smooth` must equal the sprite's antialiasing; `still` is the opposite of its active flag,
    // so a true here expects active to be false.
    bool smooth, still;
    // Factor on the frame's width. A 1 is still checked, as for the mall's bottom crowd; a 0 skips
    // the width check instead of asserting that the size is unchanged.
    double size;
    std::string anim;
};

// `chartStage` is the name handed to build and `curStage` the one the state must report; they
// differ only for "halloween", which becomes "spooky".
struct StageCase {
    std::string chartStage;
    std::string curStage;
    double zoom;
    std::vector<Layer> layers;
};

// The order of a stage's rows is the expected drawing order, since they are compared with the
// sprites index by index. Groups have no row: the limousine's dancers and the city's lights are
// members but not sprites, and are checked in their own tests.
const std::vector<StageCase>& cases() {
    static const std::vector<StageCase> table = {
        {"stage", "stage", 0.9,
         {{"shared/images/stageback.png", -600, -200, 0.9, 0.9, true, true, 0, ""},
          {"shared/images/stagefront.png", -650, 600, 0.9, 0.9, true, true, 1.1, ""},
          {"shared/images/stagecurtains.png", -500, -300, 1.3, 1.3, true, true, 0.9, ""}}},
        {"halloween", "spooky", 1.05, {{"week2/images/halloween_bg.png", -200, -100, 1, 1, true, false, 0, "idle"}}},
        {"kent_hs", "kent_hs", 0.49,
         {{"qrvunit/kenths2.png", -1200, -1700, 1, 1, true, true, 0, ""},
          {"qrvunit/copstand.png", -450, 350, 1, 1, false, false, 0, "idle"},
          {"qrvunit/gfstand.png", -250, 350, 1, 1, false, false, 0, "idle"}}},
        {"kent_hs2", "kent_hs2", 0.465,
         {{"qrvunit/kenths2.png", -1200, -1700, 1, 1, true, true, 0, ""},
          {"qrvunit/hot.png", 200, -400, 0.4, 0.4, true, true, 0, ""},
          {"qrvunit/freaks.png", -1200, 270, 1, 1, false, false, 0, "idle"},
          {"qrvunit/tovin.png", -450, 360, 1, 1, false, false, 0, "idle"},
          {"qrvunit/merlo.png", -75, 360, 1, 1, false, false, 0, "idle"}}},
        {"limo", "limo", 0.9,
         {{"limo/limoSunset.png", -120, -50, 0.1, 0.1, false, false, 0, ""},
          {"limo/bgLimo.png", -200, 480, 0.4, 0.4, false, false, 0, "drive"}}},
        {"mall", "mall", 0.8,
         {{"christmas/bgWalls.png", -1000, -500, 0.2, 0.2, true, true, 0.8, ""},
          {"christmas/upperBop.png", -240, -90, 0.33, 0.33, true, false, 0.85, ""},
          {"christmas/bgEscalator.png", -1100, -600, 0.3, 0.3, true, true, 0.9, ""},
          {"christmas/christmasTree.png", 370, -250, 0.4, 0.4, true, false, 0, ""},
          {"christmas/bottomBop.png", -300, 140, 0.9, 0.9, true, false, 1, ""},
          {"christmas/fgSnow.png", -600, 700, 1, 1, true, true, 0, ""},
          {"christmas/santa.png", -840, 150, 1, 1, true, false, 0, ""}}},
        {"mallEvil", "mallEvil", 1.05,
         {{"christmas/evilBG.png", -400, -500, 0.2, 0.2, true, true, 0.8, ""},
          {"christmas/evilTree.png", 300, -300, 0.2, 0.2, true, false, 0, ""},
          {"christmas/evilSnow.png", -200, 700, 1, 1, true, false, 0, ""}}},
        {"philly", "philly", 1.05,
         {{"philly/sky.png", -100, 0, 0.1, 0.1, false, false, 0, ""},
          {"philly/city.png", -10, 0, 0.3, 0.3, false, false, 0.85, ""},
          {"philly/behindTrain.png", -40, 50, 1, 1, false, false, 0, ""},
          {"philly/train.png", 2000, 360, 1, 1, false, false, 0, ""},
          {"philly/street.png", -40, 50, 1, 1, false, false, 0, ""}}},
        {"school", "school", 1.05,
         {{"weeb/weebSky.png", 0, 0, 0.1, 0.1, false, false, 0, ""},
          {"weeb/weebSchool.png", -200, 0, 0.6, 0.9, false, false, 0, ""},
          {"weeb/weebStreet.png", -200, 0, 0.95, 0.95, false, false, 0, ""},
          {"weeb/weebTreesBack.png", -30, 130, 0.9, 0.9, false, false, 0, ""},
          {"weeb/weebTrees.png", -580, -800, 0.85, 0.85, false, false, 0, "treeLoop"},
          {"weeb/petals.png", -200, -40, 0.85, 0.85, false, false, 0, "leaves"},
          {"weeb/bgFreaks.png", -100, 190, 0.9, 0.9, false, false, 0, "*"}}},
        {"schoolEvil", "schoolEvil", 1.05,
         {{"weeb/animatedEvilSchool.png", 400, 200, 0.8, 0.9, false, false, 0, "idle"}}},
    };
    return table;
}

// Keeps the members' order and drops whatever the cast rejects, such as a group or a null. The
// city's six members therefore give five sprites, because its lights are a group.
std::vector<std::shared_ptr<vx::VxSprite>> spritesOf(const PlayState& state) {
    std::vector<std::shared_ptr<vx::VxSprite>> out;
    for (const auto& member : membersOf(state))
        if (auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(member)) out.push_back(sprite);
    return out;
}

// The size test has to come first: with a longer tail the unsigned subtraction would wrap to a
// huge position and compare would throw. An empty tail matches any text.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(StageBuildTest, EveryStageBuildsItsSceneryInDrawingOrder) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.chartStage);
        auto& s = build(c.chartStage);
        EXPECT_EQ(PlayState::curStage, c.curStage);
        EXPECT_DOUBLE_EQ(s.defaultCamZoom, c.zoom);
        auto sprites = spritesOf(s);
        // Stops the test on a mismatch, because the loop below reads the table with the sprite's
        // index and would run past the end of a shorter row list.
        ASSERT_EQ(sprites.size(), c.layers.size());
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const auto& layer = c.layers[i];
            const auto& sprite = *sprites[i];
            SCOPED_TRACE(layer.asset);
            EXPECT_TRUE(endsWith(sourceOf(sprite), layer.asset)) << sourceOf(sprite);
            // Guards the width check below, which an image without frames would pass with 0 equal
            // to 0.
            EXPECT_GT(sprite.frameWidth, 0);
            EXPECT_EQ(sprite.x, layer.x);
            EXPECT_EQ(sprite.y, layer.y);
            EXPECT_EQ(sprite.scrollFactor->x(), layer.scrollX);
            EXPECT_EQ(sprite.scrollFactor->y(), layer.scrollY);
            EXPECT_EQ(sprite.antialiasing, layer.smooth);
            EXPECT_EQ(sprite.active, !layer.still);
            if (layer.size > 0) {
                // The product is cut toward zero, not rounded: a frame 1001 wide with size 0.85
                // gives 850.85 and must be 850.
                EXPECT_EQ(sprite.get_width(), std::trunc(sprite.frameWidth * layer.size));
            }
            if (layer.anim != "*") {
                EXPECT_EQ(animOf(sprite), layer.anim);
            }
        }
        // The next pass builds a fresh state; `s` refers to the one released here, so nothing may
        // read it afterwards.
        state->destroy();
        state = nullptr;
    }
}

// Stage names match exactly and with case: "Limo" and "HALLOWEEN" differ from known names only in
// capitals, yet they fall back just as the empty and the unknown name do.
TEST_F(StageBuildTest, UnknownMissingOrMiscasedNamesBuildTheDefaultStage) {
    for (const std::string name : {"Limo", "", "nowhere", "HALLOWEEN"}) {
        SCOPED_TRACE(name);
        auto& s = build(name);
        EXPECT_EQ(PlayState::curStage, "stage");
        EXPECT_DOUBLE_EQ(s.defaultCamZoom, 0.9);
        EXPECT_EQ(spritesOf(s).size(), 3u);
        EXPECT_FALSE(s.isHalloween);
        state->destroy();
        state = nullptr;
    }
}

TEST_F(StageBuildTest, TheHauntedHouseHasItsLightningAnimation) {
    auto& s = build("halloween");
    EXPECT_TRUE(s.isHalloween);
    EXPECT_TRUE(s.halloweenLevel);
    ASSERT_TRUE(s.halloweenBG);
    auto lightning = s.halloweenBG->animation->getByName("lightning");
    ASSERT_TRUE(lightning);
    EXPECT_FALSE(lightning->looped);
    EXPECT_EQ(lightning->get_frameRate(), 24);
    EXPECT_GT(lightning->get_numFrames(), 1);
}

// The members are the sunset, the rear limousine and the dancers' group, in that order. The front
// limousine and the car exist on the state but are not among them, so an event test has to add the
// car itself.
TEST_F(StageBuildTest, TheLimousineKeepsItsCarAndLimoForLaterAndFiveDancersInAGroup) {
    auto& s = build("limo");
    auto members = membersOf(s);
    ASSERT_EQ(members.size(), 3u);
    ASSERT_TRUE(s.grpLimoDancers);
    EXPECT_EQ(members[2], s.grpLimoDancers);
    ASSERT_EQ(s.grpLimoDancers->length, 5);
    for (int i = 0; i < 5; ++i) {
        const auto& dancer = *s.grpLimoDancers->members->at(i);
        // The dancers stand 370 apart: 130, 500, 870, 1240 and 1610.
        EXPECT_EQ(dancer.x, 130 + 370 * i);
        EXPECT_EQ(dancer.y, 80);
        EXPECT_EQ(dancer.scrollFactor->x(), 0.4);
    }
    ASSERT_TRUE(s.limo && s.fastCar);
    EXPECT_EQ(animOf(*s.limo), "drive");
    EXPECT_TRUE(s.limo->antialiasing);
    EXPECT_EQ(s.limo->x, -120);
    EXPECT_EQ(s.limo->y, 550);
    EXPECT_TRUE(endsWith(sourceOf(*s.fastCar), "limo/fastCarLol.png"));
    EXPECT_EQ(s.fastCar->x, -300);
    EXPECT_EQ(s.fastCar->y, 160);
}

// The lights' group sits at index 2, right after the city and before the scenery behind the train,
// so from there on the indexes are one higher than in the stage table.
TEST_F(StageBuildTest, TheCityHasFiveHiddenLightsOnTheResizedCityAndAnIdleTrainSound) {
    auto& s = build("philly");
    auto members = membersOf(s);
    ASSERT_EQ(members.size(), 6u);
    EXPECT_EQ(members[2], s.phillyCityLights);
    ASSERT_EQ(s.phillyCityLights->length, 5);
    const auto city = std::dynamic_pointer_cast<vx::VxSprite>(members[1]);
    for (int i = 0; i < 5; ++i) {
        const auto& light = *s.phillyCityLights->members->at(i);
        EXPECT_TRUE(endsWith(sourceOf(light), "philly/win" + std::to_string(i) + ".png"));
        EXPECT_FALSE(light.visible);
        EXPECT_EQ(light.x, city->x);
        EXPECT_EQ(light.get_width(), std::trunc(light.frameWidth * 0.85));
        EXPECT_TRUE(light.antialiasing);
    }
    EXPECT_EQ(members[4], s.phillyTrain);
    ASSERT_TRUE(s.trainSound);
    EXPECT_FALSE(s.trainSound->get_playing());
    // The train enters only once this sound reaches its 4700 mark, so a sound that ended earlier
    // would leave it waiting.
    EXPECT_GT(s.trainSound->get_length(), 4700);
    bool listed = false;
    vx::VxG::sound->list->forEach([&](const auto& sound) { listed = listed || sound == s.trainSound; });
    EXPECT_TRUE(listed);
}

TEST_F(StageBuildTest, TheSchoolIsDrawnInUnitsOfSixSkyWidths) {
    auto& s = build("school");
    auto sprites = spritesOf(s);
    ASSERT_EQ(sprites.size(), 7u);
    // The sky's frame width times six, cut to a whole number, is the base for the other scenery
    // too. Both tree factors are applied to that number and cut again: a frame of 301 gives 1806,
    // then 1444 from 1444.8 and 2528 from 2528.4.
    const double unit = std::trunc(sprites[0]->frameWidth * 6);
    const std::vector<double> widths = {unit, unit, unit, std::trunc(unit * 0.8), std::trunc(unit * 1.4), unit};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sprites[i]->get_width(), widths[i]);
        EXPECT_EQ(sprites[i]->scale->x(), sprites[i]->scale->y());
    }
    // The looping trees show the packer atlas's first nineteen frames at twelve per second.
    auto trees = sprites[4]->animation->getByName("treeLoop");
    ASSERT_TRUE(trees);
    EXPECT_EQ(trees->get_numFrames(), 19);
    EXPECT_EQ(trees->get_frameRate(), 12);
    EXPECT_TRUE(trees->looped);
    ASSERT_TRUE(s.bgGirls);
    EXPECT_EQ(sprites[6], s.bgGirls);
    // Unlike the scenery, the girls are scaled from their own frame width.
    EXPECT_EQ(s.bgGirls->get_width(), std::trunc(s.bgGirls->frameWidth * 6));
}

// Only the scale is six; the width stays that of the frame because the hitbox was not recomputed.
// The stage table therefore gives this sprite no size.
TEST_F(StageBuildTest, TheEvilSchoolIsScaledWithoutAHitboxUpdate) {
    auto& s = build("schoolEvil");
    auto sprite = spritesOf(s).at(0);
    EXPECT_EQ(sprite->scale->x(), 6);
    EXPECT_EQ(sprite->scale->y(), 6);
    EXPECT_EQ(sprite->get_width(), sprite->frameWidth);
}

TEST_F(StageBuildTest, RosesScaresTheSchoolGirlsOnlyWithDistractions) {
    // Looks at the first frame of "danceLeft" only. The animation holds indexes into the atlas, so
    // the index is looked up there for the frame's name; a missing animation, an empty frame list
    // or an unnamed frame counts as not scared.
    auto scaredFrames = [](const BackgroundGirls& girls) {
        auto left = girls.animation->getByName("danceLeft");
        return left && left->frames && !left->frames->empty() &&
               girls.frames->frames.at(left->frames->front())->name.value_or("").find("dissuaded") != std::string::npos;
    };
    EXPECT_TRUE(scaredFrames(*build("school", "Roses").bgGirls));
    state->destroy();
    EXPECT_FALSE(scaredFrames(*build("school", "Senpai").bgGirls));
    state->destroy();
    // Set before the build, which reads it when it chooses the girls' frames.
    GameSave::set("distractions", false);
    EXPECT_FALSE(scaredFrames(*build("school", "roses").bgGirls));
}

TEST_F(StageBuildTest, WithoutDistractionsTheEventPartsAreKeptButNotDrawn) {
    GameSave::set("distractions", false);
    auto& limo = build("limo");
    // The dancers are not even created, whereas the limousine and the car are.
    EXPECT_FALSE(limo.grpLimoDancers);
    EXPECT_EQ(membersOf(limo).size(), 2u);
    EXPECT_TRUE(limo.limo && limo.fastCar);
    state->destroy();

    auto& mall = build("mall");
    EXPECT_TRUE(mall.upperBoppers && mall.bottomBoppers && mall.santa);
    EXPECT_EQ(mall.upperBoppers->get_width(), std::trunc(mall.upperBoppers->frameWidth * 0.85));
    // Seven rows in the stage table, less the two crowds and Santa.
    EXPECT_EQ(membersOf(mall).size(), 4u);
    for (const auto& member : membersOf(mall))
        EXPECT_TRUE(member != mall.upperBoppers && member != mall.bottomBoppers && member != mall.santa);
    state->destroy();

    auto& philly = build("philly");
    ASSERT_TRUE(philly.phillyCityLights && philly.phillyTrain && philly.trainSound);
    EXPECT_EQ(philly.phillyCityLights->length, 5);
    // The six members less the lights' group and the train.
    EXPECT_EQ(membersOf(philly).size(), 4u);
    for (const auto& member : membersOf(philly))
        EXPECT_TRUE(member != philly.phillyCityLights && member != philly.phillyTrain);
    state->destroy();

    auto& school = build("school");
    ASSERT_TRUE(school.bgGirls);
    EXPECT_EQ(membersOf(school).size(), 6u);
}

}  // namespace
}  // namespace game::test
