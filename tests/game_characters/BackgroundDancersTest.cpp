// The limousine dancer and the school girls: a forced sway per dance, and the scare.
#include "engine/animation/VxAnimationController.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/characters/CharacterClasses.h"
#include "tests/game_characters/PackFixture.h"

namespace game::test {
namespace {

using BackgroundDancersTest = PackTest;

// A sprite that plays nothing has no animation name; it reads as an empty string here.
std::string current(const vx::VxSprite& s) { return s.animation->get_name().value_or(""); }

// The frame numbers after the prefix, in play order.
std::vector<int> numbers(const vx::VxSprite& s, const std::string& anim, const std::string& prefix) {
    // Cuts the prefix off each frame name and reads the rest as a number: "bg dancer sketch
    // PINK0014" gives 14. A wrong prefix is reported but doesn't stop the loop.
    std::vector<int> out;
    for (const auto& name : frameNames(s, anim)) {
        EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
        out.push_back(std::stoi(name.substr(prefix.size())));
    }
    return out;
}

// Both ends are included: span(0, 14) has 15 numbers.
std::vector<int> span(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

// Expects a dancer that has not danced since it was created: on the left side with danceDir false.
// Each dance() flips danceDir, where true means right, and plays that side from its start. The
// updates in between move the animation past frame 0; without them the check for a restart at
// frame 0 would prove nothing. The dancer is left on the left side again.
template <class Dancer>
void expectSway(Dancer& dancer) {
    EXPECT_EQ(current(dancer), "danceLeft");
    EXPECT_FALSE(dancer.danceDir);
    dancer.dance();
    EXPECT_EQ(current(dancer), "danceRight");
    EXPECT_TRUE(dancer.danceDir);
    dancer.update(0.1);
    EXPECT_GT(dancer.animation->get_curAnim()->get_curFrame(), 0);
    dancer.dance();
    EXPECT_EQ(current(dancer), "danceLeft");
    EXPECT_EQ(dancer.animation->get_curAnim()->get_curFrame(), 0);
    dancer.update(0.1);
    dancer.dance();
    dancer.dance();  // forced: the running side restarts from its first frame
    EXPECT_EQ(current(dancer), "danceLeft");
    EXPECT_EQ(dancer.animation->get_curAnim()->get_curFrame(), 0);
}

TEST_F(BackgroundDancersTest, TheLimousineDancerSwaysOverThirtyFrames) {
    // Has to come before the dancer is made, as the constructor looks up its atlas in the current
    // level's folder.
    Paths::setCurrentLevel("week4");
    auto dancer = vx::VxSprite::create<BackgroundDancer>(130, -400);
    ASSERT_TRUE(dancer->frames);
    EXPECT_EQ(numbers(*dancer, "danceLeft", "bg dancer sketch PINK"), span(0, 14));
    EXPECT_EQ(numbers(*dancer, "danceRight", "bg dancer sketch PINK"), span(15, 29));
    EXPECT_FALSE(dancer->animation->getByName("danceLeft")->looped);
    EXPECT_TRUE(dancer->antialiasing);
    EXPECT_EQ(dancer->x, 130);
    expectSway(*dancer);
}

TEST_F(BackgroundDancersTest, TheSchoolGirlsSkipFrameFourteenAndCanBeScared) {
    Paths::setCurrentLevel("week6");
    auto girls = vx::VxSprite::create<BackgroundGirls>(-100, 190);
    ASSERT_TRUE(girls->frames);
    EXPECT_FALSE(girls->antialiasing);
    // Frame 14 is in neither side: the left ends at 13 and the right starts at 15, unlike the
    // limousine dancer, whose left side includes it.
    EXPECT_EQ(numbers(*girls, "danceLeft", "BG girls group"), span(0, 13));
    EXPECT_EQ(numbers(*girls, "danceRight", "BG girls group"), span(15, 29));
    expectSway(*girls);

    auto scared = vx::VxSprite::create<BackgroundGirls>();
    // Swaps both sides to the scared frames and dances at once. A new girl stands on the left, so
    // this one dance puts her on the right with danceDir true.
    scared->getScared();
    EXPECT_EQ(current(*scared), "danceRight");
    EXPECT_TRUE(scared->danceDir);
    EXPECT_EQ(numbers(*scared, "danceRight", "BG fangirls dissuaded"), span(15, 29));
    EXPECT_EQ(numbers(*scared, "danceLeft", "BG fangirls dissuaded"), span(0, 13));
    scared->dance();
    EXPECT_EQ(current(*scared), "danceLeft");
    // Compares the frame on show, not just the animation's name, so the swap is seen to reach the
    // picture.
    EXPECT_EQ(frameNames(*scared, "danceLeft").front(), scared->frame->name.value_or(""));
}

TEST_F(BackgroundDancersTest, AMissingAtlasLeavesADancerWithoutFrames) {
    auto dancer = vx::VxSprite::create<BackgroundDancer>();  // no level: the sheet is not found
    EXPECT_FALSE(dancer->frames);
    dancer->dance();
    dancer->update(0.1);
    // The direction flips even with nothing to play, so dance() and update() can be called on a
    // dancer without an atlas.
    EXPECT_TRUE(dancer->danceDir);
}

TEST_F(BackgroundDancersTest, AreMadeAndReadByName) {
    // The factory knows these classes by name only after this call.
    registerCharacterClasses();
    Paths::setCurrentLevel("week6");
    // Only x is passed; the other constructor arguments may be left out.
    auto girls = platform::Factory::create("BackgroundGirls", {platform::Dynamic(5)});
    ASSERT_TRUE(std::dynamic_pointer_cast<BackgroundGirls>(girls));
    EXPECT_EQ(std::dynamic_pointer_cast<BackgroundGirls>(girls)->x, 5);
    EXPECT_FALSE(platform::getProperty(*girls, "danceDir").asBool());
    Paths::setCurrentLevel("week4");
    auto dancer = platform::Factory::create("BackgroundDancer", {});
    ASSERT_TRUE(std::dynamic_pointer_cast<BackgroundDancer>(dancer));
    // Written by name, then seen through behaviour: from true the next dance flips to false and
    // plays the left side, so the value reached the field that dance() uses.
    EXPECT_TRUE(platform::setProperty(*dancer, "danceDir", platform::Dynamic(true)));
    std::dynamic_pointer_cast<BackgroundDancer>(dancer)->dance();
    EXPECT_EQ(current(*std::dynamic_pointer_cast<BackgroundDancer>(dancer)), "danceLeft");
}

}  // namespace
}  // namespace game::test
