/*
 * Checks the sprite group, a sprite that draws no picture of its own and passes its changes on to
 * its members. Members are stored in world coordinates, so adding, removing and moving them works
 * by adding or subtracting the group's position. Most setters act by comparison with the group's
 * previous value, which makes the order of calls matter: what was set on a member before or after
 * it joined gives different results. The later tests cover bounds, clipping, overlap, drawing and
 * what remains after destroy.
 */
#include "tests/engine_sprite/SpriteFixture.h"

#include "engine/spritegroup/VxTypedSpriteGroup.h"
#include "platform/runtime/Properties.h"

using vx::VxSprite;
using vx::VxSpriteGroup;

namespace {

class SpriteGroupTest : public SpriteTest {
protected:
    // The default maxSize of 0 does not stop members from being added.
    static std::shared_ptr<VxSpriteGroup> group(double x = 0, double y = 0, int maxSize = 0) {
        return VxSprite::create<VxSpriteGroup>(x, y, maxSize);
    }
    // The position is given before the box joins a group, so add treats it as relative to that
    // group.
    static std::shared_ptr<VxSprite> box(double x, double y, int w = 10, int h = 10) {
        auto s = sized(w, h);
        s->set_x(x);
        s->set_y(y);
        return s;
    }
};

TEST_F(SpriteGroupTest, MembersArePlacedRelativeToTheGroup) {
    auto g = group(100, 50);
    auto s = box(10, 10);
    g->add(s);
    EXPECT_DOUBLE_EQ(s->x, 110);
    EXPECT_DOUBLE_EQ(s->y, 60);
    // Members move by the difference: 200 - 100 = 100 takes the member from 110 to 210.
    g->set_x(200);
    EXPECT_DOUBLE_EQ(s->x, 210);
    g->add(s);  // already a member: offset again all the same
    EXPECT_DOUBLE_EQ(s->x, 410);
    EXPECT_EQ(g->get_length(), 1);
    // Removing subtracts the position once. In y the two adds gave 10 + 50 + 50 = 110, and 110 -
    // 50 leaves 60, so the member does not return to its starting 10.
    g->remove(s);
    EXPECT_DOUBLE_EQ(s->x, 210);
    EXPECT_DOUBLE_EQ(s->y, 60);
    EXPECT_EQ(s->get_cameras(), vx::VxCamera::get_defaultCameras());

    // recycle places nothing relative to the group.
    auto made = g->recycle({}, [] { return box(1, 2); });
    EXPECT_DOUBLE_EQ(made->x, 1);
}

TEST_F(SpriteGroupTest, TransformsReachMembersOnlyWhenTheValueChanges) {
    auto g = group();
    auto a = box(0, 0), b = box(20, 0);
    g->add(a);
    g->add(b);
    // Two angles in a row must leave the member at 45 and not at the sum of 75.
    g->set_angle(30);
    g->set_angle(45);
    EXPECT_DOUBLE_EQ(a->angle, 45);
    g->set_flipX(true);
    g->set_blend(platform::BlendMode::ADD);
    g->set_color(0x336699);
    // The points are changed directly, with no setter call on the group, so the group has to hear
    // of changes inside its own points to pass them on.
    g->scale->set(2, 3);
    g->scrollFactor->set_x(0.5);
    g->offset->set(4, 5);
    for (auto& s : {a, b}) {
        EXPECT_TRUE(s->flipX);
        EXPECT_EQ(s->blend, platform::BlendMode::ADD);
        EXPECT_EQ(s->color, 0x336699u);
        EXPECT_DOUBLE_EQ(s->scale->x(), 2);
        EXPECT_DOUBLE_EQ(s->scale->y(), 3);
        EXPECT_DOUBLE_EQ(s->scrollFactor->x(), 0.5);
        EXPECT_DOUBLE_EQ(s->offset->y(), 5);
    }
    // Changes one member behind the group's back, to make visible whether the next call reaches
    // it.
    b->set_color(0xFFFFFF);
    g->set_color(0x336699);  // same colour again: nothing passed on
    EXPECT_EQ(b->color, 0xFFFFFFu);

    EXPECT_TRUE(platform::setProperty(*g, "alpha", platform::Dynamic(0.5)));  // by name, through the setter
    EXPECT_DOUBLE_EQ(b->alpha, 0.5);

    g->set_visible(false);
    EXPECT_FALSE(a->visible);
    g->set_exists(false);
    EXPECT_FALSE(a->exists);
    g->set_x(50);  // a group that does not exist moves nothing but itself
    EXPECT_DOUBLE_EQ(a->x, 0);
    EXPECT_DOUBLE_EQ(g->x, 50);
}

TEST_F(SpriteGroupTest, AlphaScalesMembersOrSetsThemDirectly) {
    struct Case {
        bool direct;
        // The group goes from one alpha to another while the two members start at their own
        // values. Unless direct, each member is multiplied by to / from.
        double from, to, memberA, memberB, expectA, expectB;
    };
    const Case cases[] = {
        {false, 0.5, 1, 0.8, 0, 1, 0.5},  // 0.8 x 2 clamped; 0 becomes 1 / 2
        {true, 0.5, 1, 0.8, 0, 1, 1},
        {false, 1, 0, 0.7, 0.3, 0, 0},
        {false, 0, 0.6, 0.7, 0.3, 0.6, 0.6},  // from 0: direct
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << (c.direct ? " direct" : ""));
        auto g = group();
        g->directAlpha = c.direct;
        g->set_alpha(c.from);
        auto a = box(0, 0), b = box(0, 0);
        g->add(a);
        g->add(b);
        // Set after joining, because add applies the group's alpha to the newcomer and would spoil
        // the starting values.
        a->set_alpha(c.memberA);
        b->set_alpha(c.memberB);
        g->set_alpha(c.to);
        EXPECT_DOUBLE_EQ(a->alpha, c.expectA);
        EXPECT_DOUBLE_EQ(b->alpha, c.expectB);
    }
    auto g = group();
    g->set_alpha(0.5);
    auto s = box(0, 0);
    g->add(s);
    EXPECT_DOUBLE_EQ(s->alpha, 0.5) << "a new member takes the group's alpha";
}

TEST_F(SpriteGroupTest, SetPositionSkipsMembersThatDoNotExist) {
    auto g = group();
    auto live = box(0, 0), gone = box(0, 0);
    g->add(live);
    g->add(gone);
    gone->set_exists(false);
    // Skips the member that does not exist, which therefore stays at 0 while the other one moves.
    g->setPosition(10, 20);
    EXPECT_DOUBLE_EQ(live->x, 10);
    EXPECT_DOUBLE_EQ(live->y, 20);
    EXPECT_DOUBLE_EQ(gone->x, 0);
    // The x setter shifts by 15 - 10 = 5, and the skipped member moves from 0 to 5. It stays 10
    // behind the other, since a shift does not repair the missed move.
    g->set_x(15);
    EXPECT_DOUBLE_EQ(gone->x, 5) << "assigning x moves every member";

    // Reset places members anew and brings them back to life. A mere shift of 5 - 20 would have
    // left the skipped member at y = -15.
    g->reset(5, 5);
    EXPECT_DOUBLE_EQ(live->x, 5);
    EXPECT_DOUBLE_EQ(gone->y, 5);
    EXPECT_TRUE(gone->exists);
}

TEST_F(SpriteGroupTest, SizeIsTheBoundsOfTheMembers) {
    auto g = group();
    EXPECT_DOUBLE_EQ(g->get_width(), 0);
    // Across, the members reach from -5 to 30 + 10 = 40, which makes 45. Down, they reach from 0
    // to 6 + 4 = 10.
    auto a = box(0, 0, 10, 4), b = box(30, 6, 10, 4), c = box(-5, 1, 2, 2);
    for (auto& s : {a, b, c}) g->add(s);
    EXPECT_DOUBLE_EQ(g->get_width(), 45);
    EXPECT_DOUBLE_EQ(g->get_height(), 10);
    g->set_width(500);  // ignored
    EXPECT_DOUBLE_EQ(g->get_width(), 45);
    // Removal leaves empty slots, so the length stays at 3 and the bounds have to step over null
    // members.
    for (auto& s : {a, b, c}) g->remove(s);
    EXPECT_EQ(g->get_length(), 3);
    EXPECT_DOUBLE_EQ(g->get_width(), 0);

    // A member sized below zero still counts: the far edge minus the near one.
    auto flipped = group();
    auto d = box(0, 0);
    d->set_width(-5);
    flipped->add(d);
    EXPECT_DOUBLE_EQ(flipped->get_width(), -5);
}

TEST_F(SpriteGroupTest, ClipRectIsMovedIntoEachMembersFrame) {
    auto g = group(100, 0);
    auto s = box(10, 0);
    g->add(s);  // at 110
    // The rectangle is relative to the group, so its left edge lies at 105 in the world. Seen from
    // the member at 110 that is 5 + 100 - 110 = -5.
    g->set_clipRect(vx::VxRect::get(5, 0, 20, 10));
    ASSERT_TRUE(s->clipRect);
    EXPECT_DOUBLE_EQ(s->clipRect->x, -5);
    s->set_clipRect(nullptr);
    // Unlike colour, the clip is passed on even when it is the same object, so changing its fields
    // and assigning it again works.
    g->set_clipRect(g->clipRect);  // the same rectangle again is applied again
    ASSERT_TRUE(s->clipRect);
    auto later = box(0, 0);
    g->add(later);
    ASSERT_TRUE(later->clipRect);
    // The new member stands at the group's own position, so the rectangle's 5 carries over
    // unchanged.
    EXPECT_DOUBLE_EQ(later->clipRect->x, 5);
}

TEST_F(SpriteGroupTest, GraphicLoadersAreIgnoredEvenThroughASpriteReference) {
    auto g = group(0, 0);
    auto source = box(0, 0, 8, 8);
    // The calls go through the base type on purpose: they are ignored only if the loaders are
    // virtual and the group overrides them. Each still returns the sprite, so chained calls keep
    // working.
    VxSprite& asSprite = *g;
    EXPECT_EQ(&asSprite.makeGraphic(64, 64), &asSprite);
    asSprite.loadGraphic(source->graphic, true, 4, 4);
    asSprite.loadRotatedGraphic(source->graphic, 8);
    asSprite.loadGraphicFromSprite(*source);
    EXPECT_EQ(g->graphic, nullptr);
    EXPECT_EQ(g->frames, nullptr);
    EXPECT_DOUBLE_EQ(g->bakedRotationAngle, 0);
    EXPECT_EQ(source->graphic->get_useCount(), 1) << "nothing took a share of the source's graphic";
}

TEST_F(SpriteGroupTest, GroupWalksAndOverlapTestsReachTheMembers) {
    auto g = group(0, 0);
    auto left = box(0, 0), right = box(30, 0);
    g->add(left);
    g->add(right);
    EXPECT_EQ(vx::VxGroupBase::resolveGroup(g), g->group);

    // The probe lies between the members: inside the group's bounds, on no member.
    auto probe = box(15, 0, 5, 5);
    EXPECT_FALSE(probe->overlaps(g));
    // Now spans 32..37 and lies over the right member, which covers 30..40.
    probe->set_x(32);
    EXPECT_TRUE(probe->overlaps(g));

    // A plain group holding the sprite group walks into its members.
    vx::VxGroup outer;
    // The group is both a sprite and a holder of members, so the recursive walk has to visit its
    // members as well as the group itself, members first.
    outer.add(g);
    std::vector<vx::VxBasic*> seen;
    outer.forEach([&](const std::shared_ptr<vx::VxBasic>& m) { seen.push_back(m.get()); }, true);
    EXPECT_EQ(seen, (std::vector<vx::VxBasic*>{left.get(), right.get(), g.get()}));

    g->destroy();
    // A destroyed group no longer resolves to a member list, so an overlap test against it finds
    // nothing even though the probe still lies where it hit before.
    EXPECT_EQ(vx::VxGroupBase::resolveGroup(g), nullptr);
    EXPECT_FALSE(probe->overlaps(g));
}

TEST_F(SpriteGroupTest, DrawQueuesOnlyTheMembers) {
    auto g = group(0, 0);
    EXPECT_EQ(drawOnce(*g), nullptr) << "an empty group draws nothing";
    auto a = box(0, 0), b = box(20, 0);
    // Without a shared graphic the quads could not go into a single item, and the count of 2 on
    // the first item would not hold.
    b->loadGraphic(a->graphic);  // one graphic: one batch
    g->add(a);
    g->add(b);
    auto* item = drawOnce(*g);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->quadCount(), 2);
}

TEST_F(SpriteGroupTest, CloneAndDestroy) {
    auto g = group(7, 0, 4);
    g->add(box(1, 0));
    auto copy = std::static_pointer_cast<VxSpriteGroup>(g->clone());
    EXPECT_EQ(copy->get_maxSize(), 4);
    ASSERT_EQ(copy->get_length(), 1);
    // A sprite's clone starts at (0, 0): it lands on the new group's position.
    EXPECT_DOUBLE_EQ((*copy->get_members())[0]->x, 7);

    // Holds the member itself, so it can still be looked at after the group has let go of it.
    auto member = (*g->get_members())[0];
    g->destroy();
    g->destroy();
    EXPECT_EQ(g->group, nullptr);
    EXPECT_FALSE(member->exists);
    // Setters, size and iteration must cope with the missing inner group: they pass nothing on,
    // measure 0 and find no members.
    g->set_x(3);
    g->set_alpha(0.2);
    EXPECT_DOUBLE_EQ(g->get_width(), 0);
    EXPECT_FALSE(g->iterator().hasNext());
}

}  // namespace
