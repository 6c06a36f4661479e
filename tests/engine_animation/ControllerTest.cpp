/*
 * Exercises the controller as a registry and player of named animations over a recording sprite.
 * Frames are chosen by prefix, number, text or full name and stored as lists of indices into the
 * sprite's frames; play then picks one list, and updates or direct index writes push a frame to
 * the sprite. Later tests cover removal, copying to a second controller and baked rotation, where
 * the sprite's angle picks the frame instead of time.
 */
#include "FakeSprite.h"

using namespace vx;

TEST_F(AnimationTest, PrefixOrdersByTheNumberAfterIt) {
    makeSprite({"idle0002", "idle0000", "idle-alt0000", "idle0001", "dance10.png", "dance9.png", "dance.png"});
    // The number decides, not the text: 9 comes before 10, and "dance.png" without a number counts
    // as 0.
    controller->addByPrefix("idle", "idle");
    // The other group holds no number after the prefix: it sorts as 0, in list order.
    EXPECT_EQ(indicesOf("idle"), (std::vector<int>{1, 2, 3, 0}));
    controller->addByPrefix("dance", "dance");
    EXPECT_EQ(indicesOf("dance"), (std::vector<int>{6, 5, 4}));
    controller->addByPrefix("none", "missing");
    // When no frame matches, no animation is added at all.
    EXPECT_FALSE(controller->getByName("none"));
}

TEST_F(AnimationTest, IndicesMatchTheNumberNotTheText) {
    makeSprite({"dance0030", "dance0000", "dance30", "dance0001", "step01.png", "stepx"});
    // For 30 both "dance0030" and "dance30" match and the first in the frame list wins. 7 has no
    // frame and is skipped, while the repeated 30 is kept.
    controller->addByIndices("d", "dance", {30, 0, 1, 7, 30}, "");
    EXPECT_EQ(indicesOf("d"), (std::vector<int>{0, 1, 3, 0}));
    controller->addByIndices("s", "step", {1, 0}, ".png");
    EXPECT_EQ(indicesOf("s"), (std::vector<int>{4}));
    // Here the text must match exactly, so "30" and "0030" find different frames.
    controller->addByStringIndices("t", "dance", {"30", "0030", "9"}, "");
    EXPECT_EQ(indicesOf("t"), (std::vector<int>{2, 0}));
    controller->addByNames("n", {"stepx", "nothing", "dance0000"});
    EXPECT_EQ(indicesOf("n"), (std::vector<int>{5, 1}));
    controller->appendByIndices("n", "dance", {1}, "");
    EXPECT_EQ(indicesOf("n"), (std::vector<int>{5, 1, 3}));
}

TEST_F(AnimationTest, AddDropsIndicesPastTheFrameCount) {
    makeSprite({"a", "b", "c"});
    auto list = std::make_shared<std::vector<int>>(std::vector<int>{0, 5, 1});
    // Index 5 is dropped from a copy, so the caller's list keeps its three entries.
    controller->add("x", list);
    EXPECT_EQ(indicesOf("x"), (std::vector<int>{0, 1}));
    EXPECT_EQ(*list, (std::vector<int>{0, 5, 1}));
    controller->add("x", std::vector<int>{7});
    // With 7 dropped nothing remains, so the earlier "x" stays as it was.
    EXPECT_EQ(indicesOf("x"), (std::vector<int>{0, 1}));
    auto kept = std::make_shared<std::vector<int>>(std::vector<int>{2, -1});
    controller->add("y", kept);
    // Nothing had to be dropped, so the animation shares the caller's list. Only indices past the
    // end are removed; -1 stays.
    EXPECT_EQ(controller->getByName("y")->frames, kept);
    controller->append("y", {0, 3});
    // Appending writes into that shared list, so the caller sees the 0; the 3 is past the last
    // frame and is left out.
    EXPECT_EQ(*kept, (std::vector<int>{2, -1, 0}));
}

TEST_F(AnimationTest, PlayByName) {
    makeSprite({"a0", "a1", "b0", "b1"});
    controller->addByPrefix("idle", "a", 10);
    controller->addByPrefix("flipped", "b", 10, true, true);
    controller->play("idle");
    controller->play("missing");
    // An unknown name leaves the current animation playing.
    EXPECT_EQ(controller->get_name(), "idle");
    controller->update(0.11);
    controller->play("idle");
    // Playing the running animation again without force does not rewind it.
    EXPECT_EQ(controller->get_curAnim()->get_curFrame(), 1);

    EXPECT_FALSE(sprite->dirty);
    controller->play("flipped");
    // Changing to an animation with a flip marks the sprite for redrawing, and the one played
    // before is ended.
    EXPECT_TRUE(sprite->dirty);
    EXPECT_TRUE(controller->getByName("idle")->finished);
    sprite->dirty = false;
    controller->play("flipped", true);
    EXPECT_TRUE(sprite->dirty);  // the same name remembers no flips

    controller->play(std::nullopt);
    EXPECT_FALSE(controller->get_curAnim());
    // With no current animation the controller counts as finished but not as paused.
    EXPECT_TRUE(controller->get_finished());
    EXPECT_FALSE(controller->get_paused());
}

TEST_F(AnimationTest, FinishedAnimationRestartsOnPlay) {
    makeSprite({"a0", "a1"});
    controller->addByPrefix("once", "a", 10, false);
    controller->play("once");
    controller->update(0.11);
    // The timer holds 0.01 from the first step, so this one passes the delay again at the last
    // position and ends the animation.
    controller->update(0.11);
    EXPECT_TRUE(controller->get_finished());
    EXPECT_EQ(finishes, (std::vector<std::string>{"once"}));
    // No force is needed here, because a finished animation starts over.
    controller->play("once");
    EXPECT_FALSE(controller->get_finished());
    EXPECT_EQ(controller->get_curAnim()->get_curFrame(), 0);
}

TEST_F(AnimationTest, FrameIndexWrapsAndCallsBack) {
    makeSprite({"f0", "f1", "f2", "f3", "f4"});
    // 7 % 5 = 2. No animation is playing, so the callback carries no name and the index stands in
    // for the position too.
    EXPECT_EQ(controller->set_frameIndex(7), 2);
    EXPECT_EQ(sprite->frame, sprite->frames->getByIndex(2));
    EXPECT_EQ(frameCalls.back(), std::make_tuple(std::string("<none>"), 2, 2));
    // The remainder keeps its sign, -1 % 5 = -1, and the sprite ends up on frame 0.
    EXPECT_EQ(controller->set_frameIndex(-1), -1);
    EXPECT_EQ(sprite->frame, sprite->frames->getByIndex(0));
    controller->set_frameName("f3");
    EXPECT_EQ(controller->get_frameIndex(), 3);
    EXPECT_EQ(controller->get_frameName(), "f3");

    sprite->frames = nullptr;
    frameCalls.clear();
    // Without frames there is nothing to wrap by: the old index 3 is returned and no callback is
    // sent.
    EXPECT_EQ(controller->set_frameIndex(1), 3);
    EXPECT_TRUE(frameCalls.empty());
}

TEST_F(AnimationTest, WritingThePositionOfAnotherAnimationLeavesTheSprite) {
    makeSprite({"a0", "a1", "b0", "b1"});
    controller->addByPrefix("a", "a");
    controller->addByPrefix("b", "b");
    controller->play("a");
    int sets = sprite->frameSets;
    controller->getByName("b")->set_curFrame(1);
    // Position 1 of "b" is index 3 in the frame list. Only the playing animation may write to the
    // sprite.
    EXPECT_EQ(controller->getByName("b")->get_curIndex(), 3);
    EXPECT_EQ(sprite->frameSets, sets);
}

TEST_F(AnimationTest, RemovingThePlayingAnimationDropsIt) {
    makeSprite({"a0", "a1"});
    controller->addByPrefix("a", "a", 10);
    controller->play("a");
    // This reference keeps the animation alive after removal, so its cleared frame list can be
    // checked.
    auto removed = controller->get_curAnim();
    controller->remove("a");
    EXPECT_FALSE(controller->get_curAnim());
    EXPECT_FALSE(removed->frames);
    // These calls must cope with having no current animation.
    controller->update(1);
    controller->pause();
    controller->set_finished(true);
    EXPECT_TRUE(controller->get_finished());
    controller->destroy();
    controller->destroy();
}

TEST_F(AnimationTest, CopyFromAnotherController) {
    makeSprite({"a0", "a1", "a2"});
    controller->addByPrefix("a", "a", 12, false);
    controller->play("a");
    // Written directly, so that copying has to carry over the index as well as the animation.
    controller->set_frameIndex(2);

    auto other = std::make_shared<FakeSprite>();
    other->frames = sprite->frames;
    other->baked = 10;
    auto copy = std::make_shared<VxAnimationController>(other);
    EXPECT_EQ(copy->copyFrom(controller), copy);
    ASSERT_TRUE(copy->getByName("a"));
    // The index list is shared between the two controllers, not duplicated.
    EXPECT_EQ(copy->getByName("a")->frames, controller->getByName("a")->frames);
    EXPECT_EQ(copy->get_name(), "a");
    EXPECT_EQ(copy->get_frameIndex(), 2);
    EXPECT_EQ(copy->getByName("a")->get_frameRate(), 12);

    sprite->baked = 10;
    // Baked rotation replaces the named animations, and copying it clears them in the target too.
    controller->createPrerotated();
    EXPECT_FALSE(controller->getByName("a"));
    copy->copyFrom(controller);
    EXPECT_FALSE(copy->getByName("a"));
    EXPECT_TRUE(copy->prerotated());
    // TearDown destroys only the fixture's own controller.
    copy->destroy();
}

TEST_F(AnimationTest, PrerotatedFramesFollowTheAngle) {
    std::vector<std::string> names;
    for (int i = 0; i < 36; ++i) names.push_back("r" + std::to_string(i));
    makeSprite(names);
    // 360 / 10 gives 36 rotations, one for each frame made above.
    sprite->baked = 10;
    sprite->angle = 14.9;
    controller->createPrerotated();
    EXPECT_EQ(controller->get_frameIndex(), 1);
    struct Case {
        double angle;
        int index;
    };
    // The angle is brought into one turn and rounded to the nearest step. 355 gives 35.5, rounds
    // to 36 and wraps to 0; 725 is 5 past two turns, so 0.5 rounds up to 1; -351 is 9 and gives 1.
    for (Case c : {Case{355, 0}, Case{-5, 0}, Case{725, 1}, Case{0, 0}, Case{14.9, 1}, Case{-351, 1}}) {
        sprite->angle = c.angle;
        controller->update(0);
        EXPECT_EQ(controller->get_frameIndex(), c.index) << c.angle;
    }
    int sets = sprite->frameSets;
    sprite->angle = 12;
    controller->update(0);
    EXPECT_EQ(sprite->frameSets, sets);  // same index: the sprite is not touched
    sprite->angle = std::nan("");
    // A NaN angle is refused before anything is stored, so the angle 12 and index 1 survive.
    EXPECT_THROW(controller->update(0), std::runtime_error);
    EXPECT_EQ(controller->prerotated()->get_angle(), 12);
    EXPECT_EQ(controller->prerotated()->get_curIndex(), 1);

    // A step of 800 is larger than a full turn and leaves 0 rotations, which set_angle would have
    // to divide by.
    auto wide = std::make_shared<VxPrerotatedAnimation>(controller, 800);
    EXPECT_EQ(wide->rotations, 0);
    try {
        wide->set_angle(1);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
}
