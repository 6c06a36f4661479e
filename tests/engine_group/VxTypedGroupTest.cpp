/*
 * Exercises a typed group: a list whose members can leave empty slots behind, with or without a
 * maximum size. Plain removal keeps the slot for the next add, while splicing closes the gap, and
 * the rest of the behaviour follows from that: queries, recycling, sorting, iteration and update
 * passes all have to cope with empty or shifting slots. The later tests change the group in the
 * middle of a pass and check who is still visited and how long a removed member lives. VxG is
 * reset around each test so that no global state carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/core/VxTypedGroup.h"
#include "platform/runtime/Properties.h"

using namespace vx;

namespace {

// A member that can be told apart by its tag and counts its destroy calls, which lets the tests
// separate removal from destruction and spot a second destroy.
class Item : public VxBasic {
public:
    explicit Item(int tag = 0) : tag(tag) {}
    std::string className() const override { return "Item"; }
    void destroy() override {
        ++destroyed;
        VxBasic::destroy();
    }
    int tag;
    int destroyed = 0;
};

// Gives the class lookups a subclass, to tell an exact match from an inherited one.
class SpecialItem : public Item {
public:
    std::string className() const override { return "SpecialItem"; }
};

using Group = VxTypedGroup<Item>;

// Not a group, but wraps one (as the sprite group does).
class Holder : public VxBasic, public IVxGroupHolder {
public:
    // The kind is passed separately from the group, so a test can build holders whose kind and
    // content disagree.
    Holder(std::shared_ptr<VxGroupBase> wrapped, int32_t kind) : wrapped(std::move(wrapped)) { vxType = kind; }
    std::shared_ptr<VxGroupBase> memberGroup() const override { return wrapped; }
    std::shared_ptr<VxGroupBase> wrapped;
};

class VxTypedGroupTest : public ::testing::Test {
protected:
    void SetUp() override { VxG::resetForTests(); }
    void TearDown() override { VxG::resetForTests(); }

    // Raw pointers in slot order, with nullptr for an empty slot, so one comparison covers order,
    // gaps and length.
    static std::vector<Item*> slots(const Group& g) {
        std::vector<Item*> out;
        for (auto& m : *g.members) out.push_back(m.get());
        return out;
    }
};

TEST_F(VxTypedGroupTest, SlotsAreReusedAndMaxSizeRefuses) {
    Group g(3);
    auto a = std::make_shared<Item>(), b = std::make_shared<Item>(), c = std::make_shared<Item>();
    auto d = std::make_shared<Item>();
    int added = 0;
    g.get_memberAdded().add([&](std::shared_ptr<Item>) { ++added; });
    g.add(a);
    g.add(b);
    g.add(c);
    // Adding a member again returns it but changes nothing. The full group below also returns the
    // item it turns away, so only the length shows the refusal.
    EXPECT_EQ(g.add(a), a);
    EXPECT_EQ(added, 3) << "a second add dispatches nothing";
    EXPECT_EQ(g.add(d), d);
    EXPECT_EQ(g.length, 3) << "full: d left out";
    EXPECT_EQ(added, 3);

    // Plain removal empties slot 1 and keeps the length at 3. The group has room again even though
    // its length equals the maximum.
    g.remove(b);
    EXPECT_EQ(g.length, 3);
    EXPECT_EQ(g.getFirstNull(), 1);
    g.add(d);
    EXPECT_EQ(slots(g), (std::vector<Item*>{a.get(), d.get(), c.get()})) << "d fills the empty slot";

    // The second argument splices: the slot itself goes and later members move down by one.
    g.remove(a, true);
    EXPECT_EQ(g.length, 2);
    EXPECT_EQ(slots(g), (std::vector<Item*>{d.get(), c.get()}));
    EXPECT_EQ(g.remove(std::make_shared<Item>()), nullptr);
}

TEST_F(VxTypedGroupTest, InsertAndReplace) {
    Group g;
    auto a = std::make_shared<Item>(), b = std::make_shared<Item>(), c = std::make_shared<Item>();
    g.add(a);
    g.add(b);
    g.insert(1, c);
    EXPECT_EQ(slots(g), (std::vector<Item*>{a.get(), c.get(), b.get()}));
    g.remove(c);
    auto d = std::make_shared<Item>();
    // Slot 1 was just emptied, so the item goes straight in and nothing shifts, unlike the first
    // insert, which pushed b from 1 to 2.
    g.insert(1, d);
    EXPECT_EQ(g.length, 3) << "an empty slot at the position is filled";
    auto e = std::make_shared<Item>();
    // A position out of range is not an error: -5 ends up at the front and 99 at the end.
    g.insert(-5, e);
    g.insert(99, std::make_shared<Item>());
    EXPECT_EQ(g.length, 5);
    EXPECT_EQ((*g.members)[0], e);

    // Connected only now, so the adds and removals of the setup are not recorded.
    std::vector<std::string> events;
    g.get_memberRemoved().add([&](std::shared_ptr<Item>) { events.push_back("removed"); });
    g.get_memberAdded().add([&](std::shared_ptr<Item>) { events.push_back("added"); });
    EXPECT_EQ(g.replace(d, c), c);
    EXPECT_EQ(events, (std::vector<std::string>{"removed", "added"}));
    // d has already left the group, so there is nothing to replace and the result is null.
    EXPECT_EQ(g.replace(d, c), nullptr);
}

// Membership and empty slots stay right through every change that moves or empties slots.
TEST_F(VxTypedGroupTest, AddSeesMembershipAndEmptySlotsAfterEveryChange) {
    Group g;
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < 6; ++i) items.push_back(std::make_shared<Item>(i));
    for (auto& item : items) g.add(item);
    auto fresh = [] { return std::make_shared<Item>(); };

    g.remove(items[4]);
    g.remove(items[1], true);  // spliced: the empty slot moves from 4 to 3
    auto x = fresh();
    // The slots are now 0, 2, 3, empty, 5, and x must land at index 3. A remembered position of 4
    // would be out of date after the splice.
    g.add(x);
    EXPECT_EQ(slots(g), (std::vector<Item*>{items[0].get(), items[2].get(), items[3].get(), x.get(), items[5].get()}));

    // Replacing with null empties slot 1, which lies before the slot filled last. A search that
    // starts from there would miss it and append y.
    g.replace(items[2], nullptr);  // an empty slot before the ones seen full
    auto y = fresh();
    g.add(y);
    EXPECT_EQ((*g.members)[1], y);
    // All five slots are taken, so the returning item is appended as the sixth.
    EXPECT_EQ(g.add(items[2]), items[2]);
    EXPECT_EQ(g.length, 6) << "a replaced member can come back";

    g.remove(items[0]);
    // The comparison has to handle null, because sort passes empty slots to it as well. This one
    // puts them last.
    g.sort([](int, const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) { return !a ? 1 : !b ? -1 : 0; });
    EXPECT_EQ(g.getFirstNull(), 5) << "sorting moved the empty slot last";

    // y is now in slots 0 and 1, and the removal empties only slot 0. If the group then took y for
    // a stranger, add would put it in a second time.
    g.replace(items[3], y);  // y now sits twice; one removal leaves it a member
    g.remove(y);
    EXPECT_EQ(g.add(y), y);
    EXPECT_EQ(std::count((*g.members).begin(), (*g.members).end(), y), 1);
    EXPECT_EQ(g.length, 6);

    g.clear();
    EXPECT_EQ(g.add(items[0]), items[0]);
    EXPECT_EQ(g.length, 1) << "a cleared group takes its old members again";
    g.add(items[1]);
    // Shrinking to 1 drops items[1], and a maximum of 0 lifts the limit again. The dropped item
    // must count as a stranger now, or the next add would ignore it.
    g.set_maxSize(1);
    g.set_maxSize(0);
    g.add(items[1]);
    EXPECT_EQ(slots(g), (std::vector<Item*>{items[0].get(), items[1].get()}));
}

TEST_F(VxTypedGroupTest, Queries) {
    Group g;
    // -1 means there was no member to count, as distinct from 0, which means members exist but
    // none match.
    EXPECT_EQ(g.countLiving(), -1);
    EXPECT_EQ(g.countDead(), -1);
    auto a = std::make_shared<Item>(), b = std::make_shared<Item>(), c = std::make_shared<Item>();
    g.add(a);
    g.remove(a);
    EXPECT_EQ(g.countLiving(), -1) << "only empty slots";
    g.add(a);
    g.add(b);
    g.add(c);
    // kill clears both alive and exists, while set_alive(false) leaves exists on. So a is dead and
    // available, b is dead but still exists, and c is alive, which gives each query below a
    // different answer to find.
    a->kill();
    b->set_alive(false);
    EXPECT_EQ(g.countLiving(), 1);
    EXPECT_EQ(g.countDead(), 2);
    EXPECT_EQ(g.getFirstDead(), a);
    EXPECT_EQ(g.getFirstAlive(), c);
    EXPECT_EQ(g.getFirstExisting(), b);
    EXPECT_EQ(g.getFirstAvailable(), a);
    c->kill();
    // Members are present, so the count is 0 and not -1.
    EXPECT_EQ(g.countLiving(), 0);
}

TEST_F(VxTypedGroupTest, RecycleWithMaxSizeIsARing) {
    Group g(2);
    auto a = std::make_shared<Item>(1), b = std::make_shared<Item>(2);
    g.add(a);
    g.add(b);
    a->kill();
    // At full size recycle hands out the slots in turn, wherever its marker stands, whether or not
    // the member is dead. The calls give slots 0, 1, 0 and 1, and the marker wraps around each
    // time it passes the end.
    EXPECT_EQ(g.recycle(), a);
    EXPECT_TRUE(a->exists) << "revived";
    EXPECT_EQ(g.recycle(), b);
    EXPECT_EQ(g.recycle(), a);
    b->kill();
    EXPECT_EQ(g.recycle({}, {}, false, false), b);
    EXPECT_FALSE(b->exists) << "revive off";

    // The marker is back at slot 0, which this removal empties.
    g.remove(a);
    EXPECT_EQ(g.recycle(), nullptr) << "empty slot at the marker: null, no failure";
}

TEST_F(VxTypedGroupTest, RecycleBelowMaxSizeCreatesAndWithoutMaxReusesTheDead) {
    Group limited(5);
    auto live = std::make_shared<Item>(), dead = std::make_shared<Item>();
    limited.add(live);
    limited.add(dead);
    dead->kill();
    // While the group is below its maximum of 5, recycle makes a new member even though a dead one
    // is waiting.
    auto fresh = limited.recycle(VxClassRef<Item>::of<Item>());
    EXPECT_NE(fresh, dead);
    EXPECT_EQ(limited.length, 3);

    Group g;
    auto killed = std::make_shared<Item>(), halfDead = std::make_shared<Item>();
    g.add(halfDead);
    g.add(killed);
    // Dead but still existing, so it is not up for reuse. It stands before the killed item to show
    // that recycle passes over it.
    halfDead->set_alive(false);
    killed->kill();
    EXPECT_EQ(g.recycle(), killed);
    EXPECT_TRUE(killed->alive && killed->exists);
    EXPECT_EQ(g.recycle(), nullptr) << "no dead member, no class, no factory";
    int made = 0;
    // The killed member was revived above, so nothing is free and the factory has to supply one.
    // Its product is added to the group too.
    auto byFactory = g.recycle({}, [&] {
        ++made;
        return std::make_shared<Item>(7);
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(byFactory->tag, 7);
    EXPECT_EQ(g.length, 3);
}

TEST_F(VxTypedGroupTest, RecycleByClassAndForce) {
    Group g;
    auto special = std::make_shared<SpecialItem>();
    g.add(special);
    special->kill();
    EXPECT_EQ(g.getFirstAvailable(VxClassRef<Item>::of<Item>()), special) << "subclasses count";
    EXPECT_EQ(g.getFirstAvailable(VxClassRef<Item>::of<Item>(), true), nullptr) << "force: exact class only";
    // Forcing an exact class without naming one can match nothing.
    EXPECT_EQ(g.getFirstAvailable({}, true), nullptr);
    EXPECT_EQ(g.recycle(VxClassRef<Item>::of<SpecialItem>(), {}, true), special);
}

TEST_F(VxTypedGroupTest, SetMaxSizeShrinksDestroyingTheRest) {
    Group g;
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < 4; ++i) items.push_back(g.add(std::make_shared<Item>(i)));
    std::vector<int> removed;
    // Listeners run before a cut member is destroyed, so they can still read it.
    g.get_memberRemoved().add([&](std::shared_ptr<Item> m) {
        EXPECT_EQ(m->destroyed, 0) << "dispatched before destruction";
        removed.push_back(m->tag);
    });
    g.set_maxSize(2);
    EXPECT_EQ(g.length, 2);
    EXPECT_EQ(removed, (std::vector<int>{2, 3}));
    EXPECT_EQ(items[3]->destroyed, 1);
    // The sign is dropped, -3 becoming 3, and the value returned is the one stored. The group
    // holds 2 members, so nothing is cut.
    EXPECT_EQ(g.set_maxSize(-3), 3);
    // The property route has to run the same cutting code as the setter: tag 1 is removed and
    // reported.
    EXPECT_TRUE(platform::setProperty(g, "maxSize", 1)) << "by name through the setter";
    EXPECT_EQ(g.length, 1);
    EXPECT_EQ(removed, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(platform::getProperty(g, "maxSize").asInt(), 1);
}

TEST_F(VxTypedGroupTest, SortIsStableAndTakesTheOrder) {
    Group g;
    for (int tag : {3, 1, 2, 1}) g.add(std::make_shared<Item>(tag));
    // The two items with tag 1, kept to check that sorting leaves equal members in their earlier
    // order.
    auto second = (*g.members)[1], fourth = (*g.members)[3];
    // Returning order for "smaller first" makes the order argument the direction. The default
    // sorts upwards, and 1 turns it round.
    auto byTag = [](int order, const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) {
        return a->tag < b->tag ? order : a->tag > b->tag ? -order : 0;
    };
    g.sort(byTag);
    std::vector<int> tags;
    for (auto& m : *g.members) tags.push_back(m->tag);
    EXPECT_EQ(tags, (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ((*g.members)[0], second);
    EXPECT_EQ((*g.members)[1], fourth);
    g.sort(byTag, 1);
    EXPECT_EQ((*g.members)[0]->tag, 3);
}

TEST_F(VxTypedGroupTest, ForEachRecursesInnerGroupsFirst) {
    auto outer = std::make_shared<VxGroup>();
    auto inner = std::make_shared<VxGroup>();
    auto a = std::make_shared<Item>(1), b = std::make_shared<Item>(2), c = std::make_shared<Item>(3);
    outer->add(a);
    outer->add(inner);
    inner->add(b);
    inner->add(c);
    // A killed member is still visited by forEach but not by forEachAlive.
    c->kill();
    std::vector<VxBasic*> seen;
    outer->forEach([&](const std::shared_ptr<VxBasic>& m) { seen.push_back(m.get()); }, true);
    EXPECT_EQ(seen, (std::vector<VxBasic*>{a.get(), b.get(), c.get(), inner.get()}));
    seen.clear();
    outer->forEachAlive([&](const std::shared_ptr<VxBasic>& m) { seen.push_back(m.get()); }, true);
    EXPECT_EQ(seen, (std::vector<VxBasic*>{a.get(), b.get(), inner.get()}));
    seen.clear();
    outer->forEachOfType(
        VxClassRef<VxBasic>::of<Item>(), [&](const std::shared_ptr<VxBasic>& m) { seen.push_back(m.get()); }, true);
    // All three items count, the killed one too. The inner group is walked through but is no Item
    // itself.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(VxTypedGroupTest, ResolveGroupSeesThroughGroupHolders) {
    auto group = std::make_shared<VxGroup>();
    auto tagged = std::make_shared<Item>();
    tagged->vxType = VxType::SPRITEGROUP;  // the kind alone gives no member group
    // resolveGroup needs both a sprite-group kind and a wrapped group, except for real groups,
    // which resolve to themselves. Each row leaves out a different part.
    struct Case {
        const char* what;
        std::shared_ptr<VxBasic> object;
        std::shared_ptr<VxGroupBase> expected;
    };
    for (const Case& c :
         {Case{"null", nullptr, nullptr}, Case{"plain object", std::make_shared<Item>(), nullptr},
          Case{"group", group, group}, Case{"holder", std::make_shared<Holder>(group, VxType::SPRITEGROUP), group},
          Case{"destroyed holder", std::make_shared<Holder>(nullptr, VxType::SPRITEGROUP), nullptr},
          Case{"holder of another kind", std::make_shared<Holder>(group, VxType::OBJECT), nullptr},
          Case{"sprite-group kind without a group", tagged, nullptr}})
        EXPECT_EQ(VxGroupBase::resolveGroup(c.object), c.expected) << c.what;

    // Recursive walks go through a holder into its members, then visit the holder.
    auto a = std::make_shared<Item>(1), b = std::make_shared<Item>(2);
    group->add(b);
    auto holder = std::make_shared<Holder>(group, VxType::SPRITEGROUP);
    VxGroup outer;
    outer.add(a);
    outer.add(holder);
    std::vector<VxBasic*> seen;
    outer.forEach([&](const std::shared_ptr<VxBasic>& m) { seen.push_back(m.get()); }, true);
    EXPECT_EQ(seen, (std::vector<VxBasic*>{a.get(), b.get(), holder.get()}));
}

TEST_F(VxTypedGroupTest, IteratorSeesTheLengthItWasMadeWith) {
    Group g;
    auto a = g.add(std::make_shared<Item>(1));
    auto b = g.add(std::make_shared<Item>(2));
    auto c = g.add(std::make_shared<Item>(3));
    g.remove(b);
    // The iterator fixes its end at length 3 but reads the slots live: it sees 4 in the reused
    // slot 1, filters out 3 and stops before 5.
    auto it = g.iterator([](const std::shared_ptr<Item>& m) { return m->tag != 3; });
    g.add(std::make_shared<Item>(4));  // fills b's slot
    g.add(std::make_shared<Item>(5));  // appended: not reached
    std::vector<int> tags;
    while (it.hasNext()) tags.push_back(it.next()->tag);
    EXPECT_EQ(tags, (std::vector<int>{1, 4}));
    // Past the end next returns null, so calling it once too often does no harm.
    EXPECT_EQ(it.next(), nullptr);
}

TEST_F(VxTypedGroupTest, UpdateAndDrawFollowFlagsAndRestoreDefaultCameras) {
    // Its draw logs how many cameras it sees, which tells whether the group's own cameras were in
    // effect at that moment.
    struct Probe : Item {
        std::vector<std::string>* log;
        std::string name;
        void update(double) override { log->push_back(name + ".update"); }
        void draw() override { log->push_back(name + ".draw:" + std::to_string(get_cameras()->size())); }
    };
    std::vector<std::string> log;
    Group g;
    for (const char* name : {"a", "b", "c"}) {
        auto p = std::make_shared<Probe>();
        p->log = &log;
        p->name = name;
        g.add(p);
    }
    (*g.members)[1]->set_active(false);
    (*g.members)[2]->set_visible(false);
    g.update(0.1);
    // The group's cameras act as the defaults only while it draws. They must be put back
    // afterwards, or whatever is drawn next would use them.
    auto saved = VxCamera::get_defaultCameras();
    g.set_cameras(std::make_shared<std::vector<std::shared_ptr<VxCamera>>>(
        std::vector<std::shared_ptr<VxCamera>>{VxCamera::create(), VxCamera::create()}));
    g.draw();
    // Update skips the inactive b but not the invisible c, and draw does the reverse, so the two
    // flags work independently.
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "c.update", "a.draw:2", "b.draw:2"}));
    EXPECT_EQ(VxCamera::get_defaultCameras(), saved);
}

// The pass reads the length after every member: a member appended meanwhile is updated
// in the same pass, and the one that moves into a spliced-out slot waits for the next.
TEST_F(VxTypedGroupTest, UpdateSeesAppendedMembersAndPassesOverTheOneMovedBack) {
    struct Hooked : Item {
        using Item::Item;
        std::vector<int>* log = nullptr;
        std::function<void()> onUpdate;
        void update(double) override {
            log->push_back(tag);
            // exchange empties the hook before running it, so it fires in one update only and may
            // change the group freely.
            if (auto hook = std::exchange(onUpdate, nullptr)) hook();
        }
    };
    std::vector<int> log;
    Group g;
    std::vector<std::shared_ptr<Hooked>> items;
    for (int tag : {0, 1, 2, 3, 9}) {
        items.push_back(std::make_shared<Hooked>(tag));
        items.back()->log = &log;
    }
    // Leaves out the item with tag 9, which joins in the middle of the first pass.
    for (int i = 0; i < 4; ++i) g.add(items[i]);
    items[0]->onUpdate = [&] { g.add(items[4]); };
    g.update(0.1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 9}));
    log.clear();
    // Removing slot 1 during its own visit moves 2 from index 2 to 1. The pass goes on with index
    // 2, which now holds 3.
    items[1]->onUpdate = [&] { g.remove(items[1], true); };
    g.update(0.1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 3, 9})) << "2 moved into slot 1 after it was visited";
    log.clear();
    g.update(0.1);
    EXPECT_EQ(log, (std::vector<int>{0, 2, 3, 9}));
}

// A member only the group holds may take itself out in its own update or draw, however
// it does it: it lives to the end of its call, and is let go once the pass is over.
TEST_F(VxTypedGroupTest, AMemberThatTakesItselfOutLivesToTheEndOfThePass) {
    // Runs its way out of the group first and logs afterwards, so the log line is written at the
    // moment its last owner may already have let go.
    struct Leaving : Item {
        using Item::Item;
        std::function<void(const std::shared_ptr<Item>&)> leave;
        std::vector<std::string>* log = nullptr;
        void update(double) override { run("update"); }
        void draw() override { run("draw"); }
        void run(const char* pass) {
            // The shared pointer passed here is a temporary and ends with this statement. From
            // then on only the running pass can keep the object alive, and the next line logs "
            // gone" if it didn't.
            if (auto f = std::exchange(leave, nullptr)) f(std::static_pointer_cast<Item>(shared_from_this()));
            log->push_back(std::string(pass) + " " + std::to_string(tag) + (weak_from_this().expired() ? " gone" : ""));
        }
    };
    using Leave = std::function<void(Group&, const std::shared_ptr<Item>&)>;
    // Six ways to lose a member during a pass. "cut" works because the leaving item is in slot 1,
    // behind a plain one, so a maximum of 1 drops it.
    const std::pair<const char*, Leave> ways[] = {
        {"remove", [](Group& g, const std::shared_ptr<Item>& self) { g.remove(self); }},
        {"splice", [](Group& g, const std::shared_ptr<Item>& self) { g.remove(self, true); }},
        {"replace", [](Group& g, const std::shared_ptr<Item>& self) { g.replace(self, std::make_shared<Item>(7)); }},
        {"clear", [](Group& g, const std::shared_ptr<Item>&) { g.clear(); }},
        {"cut", [](Group& g, const std::shared_ptr<Item>&) { g.set_maxSize(1); }},
        {"destroy", [](Group& g, const std::shared_ptr<Item>&) { g.destroy(); }},
    };
    for (const auto& [way, leave] : ways)
        for (bool drawing : {false, true}) {
            SCOPED_TRACE(std::string(way) + (drawing ? " in draw" : " in update"));
            std::vector<std::string> log;
            Group g;
            g.add(std::make_shared<Item>(0));
            std::weak_ptr<Leaving> weak;
            {
                // The inner scope ends the test's own reference before the pass, leaving the group
                // as the sole owner. The lambda receives the item as an argument, because
                // capturing it would make the item own itself.
                auto leaving = std::make_shared<Leaving>(1);
                leaving->log = &log;
                leaving->leave = [&g, &leave](const std::shared_ptr<Item>& self) { leave(g, self); };
                weak = leaving;
                g.add(leaving);
            }
            if (drawing)
                g.draw();
            else
                g.update(0.1);
            EXPECT_EQ(log, std::vector<std::string>{std::string(drawing ? "draw" : "update") + " 1"});
            EXPECT_TRUE(weak.expired()) << "let go once the pass is over";
        }
}

TEST_F(VxTypedGroupTest, ClearReportsWithZeroLengthAndDestroyIsFinal) {
    Group g;
    auto a = g.add(std::make_shared<Item>()), b = g.add(std::make_shared<Item>());
    std::vector<int> lengths;
    // Reads the length from inside the listener: clear has already set it to 0 when it reports the
    // first member.
    g.get_memberRemoved().add([&](std::shared_ptr<Item>) { lengths.push_back(g.length); });
    g.clear();
    EXPECT_EQ(lengths, (std::vector<int>{0, 0}));
    EXPECT_EQ(a->destroyed, 0) << "clear destroys nothing";

    g.add(a);
    // kill and revive on the group pass on to its members.
    g.kill();
    EXPECT_FALSE(a->exists);
    g.revive();
    EXPECT_TRUE(a->exists);
    g.destroy();
    // The repeated destroy must not reach the members again, which the count of 1 confirms.
    g.destroy();
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(g.members, nullptr);
    EXPECT_EQ(g.length, 1) << "destroy leaves the count alone";
    // After destroy the member list is null, and calls that would use it return null instead of
    // failing.
    EXPECT_EQ(g.remove(a), nullptr);
    EXPECT_EQ(g.add(b), nullptr);
    EXPECT_EQ(g.recycle(), nullptr);
}

TEST_F(VxTypedGroupTest, GetRandomDrawsWithinTheRange) {
    Group g;
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < 4; ++i) items.push_back(g.add(std::make_shared<Item>(i)));
    std::map<int, int> seen;
    // Restricted by its arguments to the middle two of four members. With 400 even draws, missing
    // one of them by chance is practically impossible, so the check doesn't fail at random.
    for (int i = 0; i < 400; ++i) seen[g.getRandom(1, 2)->tag]++;
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.count(1) && seen.count(2));
    seen.clear();
    for (int i = 0; i < 400; ++i) seen[g.getRandom()->tag]++;
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
