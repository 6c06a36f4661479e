// Health icons: grid cells per name, mirroring, smoothing and following a sprite.
#include "engine/animation/VxAnimationController.h"
#include "engine/graphics/frames/VxFrame.h"
#include "platform/runtime/Factory.h"
#include "sourceQRV/characters/CharacterClasses.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "tests/game_characters/PackFixture.h"

namespace game::test {
namespace {

using HealthIconTest = PackTest;

// The grid cell shown: frames are cut row by row, so the index is the cell.
int shownCell(const HealthIcon& icon) { return icon.animation->get_frameIndex(); }

TEST_F(HealthIconTest, EachNameShowsItsTwoCells) {
    // The cells shown at frame 0 and frame 1 of the icon's animation. Both numbers are equal for a
    // name with a single face, such as "gf" with 16 and 16.
    struct Case {
        const char* name;
        int ordinary;
        int losing;
        bool antialiasing;
    };
    // Several names share cells, and smoothing goes by name, not by cell: "gf" and "gf-pixel" both
    // show 16, but the pixel one is not smoothed.
    const Case cases[] = {
        {"bf", 0, 1, true},
        {"bf-car", 0, 1, true},
        {"bf-christmas", 0, 1, true},
        {"bf-pixel", 21, 21, false},
        {"spooky", 2, 3, true},
        {"pico", 4, 5, true},
        {"mom", 6, 7, true},
        {"mom-car", 6, 7, true},
        {"tankman", 8, 9, true},
        {"face", 10, 11, true},
        {"dad", 12, 13, true},
        {"senpai", 22, 22, false},
        {"senpai-angry", 22, 22, false},
        {"spirit", 23, 23, false},
        {"bf-old", 14, 15, true},
        {"gf", 16, 16, true},
        {"gf-christmas", 16, 16, true},
        {"gf-pixel", 16, 16, false},
        {"parents-christmas", 17, 18, true},
        {"monster", 19, 20, true},
        {"monster-christmas", 19, 20, true},
        {"drell-content", 24, 25, true},
        {"drell-serious", 26, 27, true},
    };
    for (const Case& want : cases) {
        SCOPED_TRACE(want.name);
        auto icon = vx::VxSprite::create<HealthIcon>(want.name);
        ASSERT_TRUE(icon->animation->get_curAnim());
        // The animation carries the icon's name. The assertion before it matters, as an icon
        // without an animation would give a null pointer here.
        EXPECT_EQ(*icon->animation->get_curAnim()->name, want.name);
        EXPECT_EQ(shownCell(*icon), want.ordinary);
        icon->animation->get_curAnim()->set_curFrame(1);  // one-frame faces stay on their cell
        EXPECT_EQ(shownCell(*icon), want.losing);
        // Five seconds is ample for a running animation to move on, so the face can change only
        // when the frame is set from outside.
        icon->update(5);
        EXPECT_EQ(shownCell(*icon), want.losing) << "a face never changes by itself";
        EXPECT_EQ(icon->antialiasing, want.antialiasing);
        EXPECT_EQ(icon->frameWidth, HealthIcon::kCellSize);
        EXPECT_EQ(icon->frameHeight, HealthIcon::kCellSize);
        EXPECT_EQ(icon->scrollFactor->x(), 0);
        EXPECT_EQ(icon->scrollFactor->y(), 0);
    }
}

TEST_F(HealthIconTest, ThePlayersIconIsMirrored) {
    auto opponent = vx::VxSprite::create<HealthIcon>();
    EXPECT_FALSE(opponent->checkFlipX());
    auto player = vx::VxSprite::create<HealthIcon>("bf", true);
    EXPECT_TRUE(player->checkFlipX());
    // The mirroring has to hold for the losing face too, not just for the frame the icon starts
    // on.
    player->animation->get_curAnim()->set_curFrame(1);
    EXPECT_EQ(shownCell(*player), 1);
    EXPECT_TRUE(player->checkFlipX());
    EXPECT_FALSE(player->flipX) << "the animation mirrors, not the sprite";
}

// No animation is found for the name, yet the icon still draws cell 0, keeps its smoothing and can
// be updated.
TEST_F(HealthIconTest, AnUnknownNameShowsTheFirstCellWithoutAnimation) {
    auto icon = vx::VxSprite::create<HealthIcon>("nobody");
    EXPECT_FALSE(icon->animation->get_curAnim());
    EXPECT_EQ(shownCell(*icon), 0);
    EXPECT_TRUE(icon->antialiasing);
    icon->update(1);
}

TEST_F(HealthIconTest, FollowsItsTrackerAndStopsWhenReleased) {
    auto icon = vx::VxSprite::create<HealthIcon>("dad");
    auto text = vx::VxSprite::create(100, 200);
    text->makeGraphic(25, 10);
    text->scale->set(2, 1);
    text->updateHitbox();  // 50 wide
    icon->sprTracker = text;
    icon->update(0.016);
    // x is the tracker's right edge plus 10: 100 + 50 + 10 = 160. y is 30 above its top: 200 - 30
    // = 170.
    EXPECT_EQ(icon->x, 160);
    EXPECT_EQ(icon->y, 170);
    // Moved before the release, so an icon that still followed would land on 300 + 50 + 10 = 360
    // instead of staying at 160.
    text->set_x(300);
    icon->sprTracker.reset();
    icon->update(0.016);
    EXPECT_EQ(icon->x, 160);
    // The tracker is not owned: it can go while the icon lives.
    icon->sprTracker = text;
    // Drops the last owning pointer, so the sprite is gone by the next update. The icon must
    // notice that and stay where it is.
    text.reset();
    icon->update(0.016);
    EXPECT_EQ(icon->x, 160);
}

TEST_F(HealthIconTest, IsMadeByName) {
    registerCharacterClasses();
    // The arguments are the name and the player side; pico's ordinary face is cell 4.
    auto icon = std::dynamic_pointer_cast<HealthIcon>(
        platform::Factory::create("HealthIcon", {platform::Dynamic("pico"), platform::Dynamic(true)}));
    ASSERT_TRUE(icon);
    EXPECT_EQ(shownCell(*icon), 4);
    EXPECT_TRUE(icon->checkFlipX());
    // Without arguments the icon is that of "bf".
    auto plain = std::dynamic_pointer_cast<HealthIcon>(platform::Factory::create("HealthIcon", {}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain->animation->get_curAnim()->name, "bf");
}

}  // namespace
}  // namespace game::test
