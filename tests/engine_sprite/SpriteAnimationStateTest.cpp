// A sprite skips its animation controller while the controller has nothing to play; every
// way of giving it something to play again must reach the sprite's update and draw.
#include "tests/engine_sprite/SpriteFixture.h"

#include "engine/animation/VxAnimationController.h"
#include "engine/graphics/frames/VxFramesCollection.h"

using vx::VxAnimationController;
using vx::VxSprite;

class SpriteAnimationTest : public SpriteTest {
protected:
    // A sprite of four 10 x 10 frames with a looping four-frame animation "walk" at 10 fps.
    static std::shared_ptr<VxSprite> walker() {
        auto s = sprite();
        s->loadGraphic(solid(40, 10), true, 10, 10);
        s->animation->add("walk", VxAnimationController::Indices{0, 1, 2, 3}, 10);
        return s;
    }
};

TEST_F(SpriteAnimationTest, AnimationsStartedAgainAreUpdatedWhateverStoppedThem) {
    struct Case {
        const char* name;
        void (*stop)(VxSprite&);
        void (*start)(VxSprite&);
    };
    auto play = [](VxSprite& s) { s.animation->play(std::string("walk")); };
    const Case cases[] = {
        {"play", [](VxSprite& s) { s.animation->play(std::nullopt); }, play},
        {"randomFrame", [](VxSprite& s) { s.animation->randomFrame(); }, play},
        {"curAnim", [](VxSprite& s) { s.animation->set_curAnim(nullptr); },
         [](VxSprite& s) { s.animation->set_curAnim(s.animation->getByName("walk")); }},
        {"re-added", [](VxSprite& s) { s.animation->remove("walk"); },
         [](VxSprite& s) {
             s.animation->add("walk", VxAnimationController::Indices{0, 1, 2, 3}, 10);
             s.animation->play(std::string("walk"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = walker();
        play(*s);
        s->update(0.15);
        EXPECT_EQ(s->animation->get_frameIndex(), 1);
        c.stop(*s);
        int stoppedAt = s->animation->get_frameIndex();
        s->update(0.5);
        EXPECT_EQ(s->animation->get_frameIndex(), stoppedAt) << "nothing plays";
        c.start(*s);
        s->update(0.15);
        EXPECT_EQ(s->animation->get_frameIndex(), 1) << "the animation runs again";
    }
}

TEST_F(SpriteAnimationTest, AControllerPutInPlaceOfTheSpritesOwnIsUpdatedAndDrawn) {
    auto s = walker();
    auto donor = walker();
    donor->animation->add("back", VxAnimationController::Indices{3, 2}, 10, true, true);
    donor->animation->play(std::string("back"));
    s->animation = donor->animation;  // still attached to the donor: it shows there
    s->update(0.15);
    EXPECT_EQ(donor->animation->get_frameIndex(), 2);
    EXPECT_EQ(drawOnce(*s)->transforms[0], -1) << "the borrowed animation's flip is drawn";

    // Back to an idle controller of its own: no flip, nothing advances.
    s->animation = std::make_shared<VxAnimationController>(std::weak_ptr<vx::IVxAnimatedSprite>(s));
    EXPECT_EQ(drawOnce(*s)->transforms[0], 1);
}

// Whatever a subclass's constructor did to `animation`, the made sprite has a controller
// that plays on it.
TEST_F(SpriteAnimationTest, EveryMadeSpriteHasItsOwnBoundController) {
    struct Shaped : VxSprite {
        explicit Shaped(int how) {
            if (how == 1) animation = nullptr;
            if (how == 2) animation = std::make_shared<VxAnimationController>(std::weak_ptr<vx::IVxAnimatedSprite>());
        }
    };
    for (int how : {0, 1, 2}) {
        SCOPED_TRACE(how);
        auto s = VxSprite::create<Shaped>(how);
        ASSERT_NE(s->animation, nullptr);
        s->loadGraphic(solid(40, 10), true, 10, 10);
        s->animation->add("walk", VxAnimationController::Indices{0, 1, 2, 3}, 10);
        s->animation->play(std::string("walk"));
        s->update(0.15);
        EXPECT_EQ(s->animation->get_frameIndex(), 1);
        EXPECT_EQ(s->frame, s->frames->getByIndex(1));
    }
}

// The points and the controller of a sprite stay usable in other hands after it is gone.
TEST_F(SpriteAnimationTest, PointsAndControllerHeldElsewhereOutliveTheSprite) {
    auto s = walker();
    s->animation->play(std::string("walk"));
    auto controller = s->animation;
    auto scale = s->scale;
    auto last = s->last;
    std::weak_ptr<VxSprite> gone = s;
    s.reset();
    ASSERT_TRUE(gone.expired());
    scale->set(2, 3);
    last->add(1, 1);
    EXPECT_EQ(scale->x() + scale->y() + last->x() + last->y(), 7);
    controller->update(0.15);
    controller->play(std::nullopt);
    controller->destroy();
    EXPECT_EQ(controller->get_curAnim(), nullptr);
}
