/*
 * Pins down the behaviour of the engine's base objects: ids and life cycle, camera lists, overlap,
 * motion, contacts, destruction, and the same members reached by property name. The fixture resets
 * the engine around each of its tests because ids, cameras and pools are shared state. The matrix
 * checks need none of that and stand outside the fixture. Many cases call destroy and then keep
 * using the object, since destroyed objects have defined answers here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/camera/VxObject.h"
#include "engine/core/VxG.h"
#include "engine/core/VxTypedGroup.h"
#include "engine/math/VxMatrix.h"
#include "platform/runtime/Properties.h"

using namespace vx;

namespace {

// The reset before each test is what lets a test expect the first id to be 0, whatever ran earlier
// in the same process.
class VxObjectTest : public ::testing::Test {
protected:
    void SetUp() override { VxG::resetForTests(); }
    void TearDown() override { VxG::resetForTests(); }
};

TEST_F(VxObjectTest, BasicIdsFlagsAndText) {
    auto a = std::make_shared<VxBasic>();
    auto b = std::make_shared<VxObject>();
    // Both classes draw from one counter in order of creation, so the VxObject gets 1 and not a 0
    // of its own.
    EXPECT_EQ(a->ID, 0);
    EXPECT_EQ(b->ID, 1);
    EXPECT_EQ(a->toString(), "(active: true | visible: true | alive: true | exists: true)");
    a->set_active(false);
    a->kill();
    a->revive();
    EXPECT_FALSE(a->active) << "kill and revive leave active alone";
    EXPECT_TRUE(a->alive && a->exists);
    a->destroy();
    a->destroy();
    EXPECT_FALSE(a->exists);
    // destroy clears exists but not alive, so alive alone does not tell whether an object was
    // destroyed.
    EXPECT_TRUE(a->alive);
}

TEST_F(VxObjectTest, BasicCameraAccessors) {
    auto basic = std::make_shared<VxBasic>();
    EXPECT_EQ(basic->get_camera(), nullptr) << "no own and no default camera";
    auto defaultCam = VxCamera::create();
    VxG::cameras->add(defaultCam);
    EXPECT_EQ(basic->get_camera(), defaultCam);
    EXPECT_EQ(basic->get_cameras(), VxCamera::get_defaultCameras());

    basic->set_cameras(std::make_shared<std::vector<std::shared_ptr<VxCamera>>>());
    EXPECT_TRUE(basic->get_cameras()->empty()) << "an own empty list is kept";
    // The two getters treat an own empty list differently: get_cameras returns it as it is, while
    // get_camera finds no first entry and falls back to the default camera.
    EXPECT_EQ(basic->get_camera(), defaultCam);

    auto c1 = VxCamera::create(), c2 = VxCamera::create(), c3 = VxCamera::create();
    basic->set_cameras(
        std::make_shared<std::vector<std::shared_ptr<VxCamera>>>(std::vector<std::shared_ptr<VxCamera>>{c1, c2}));
    // Replaces only the first entry of the own list: {c1, c2} becomes {c3, c2}.
    basic->set_camera(c3);
    EXPECT_EQ(*basic->get_cameras(), (std::vector<std::shared_ptr<VxCamera>>{c3, c2}));
    // Null drops the own list, unlike an empty list, so the defaults apply again.
    basic->set_cameras(nullptr);
    EXPECT_EQ(basic->get_cameras(), VxCamera::get_defaultCameras());
}

// Here a spans 0 to 10 on both axes. b starts at x 10, and a shared edge is no overlap; c starts
// at 9.5 and reaches 0.5 into a. overlapsAt tests a as if it stood at x 1, spanning 1 to 11, which
// reaches into b. For points the left edge 0 is inside and the right edge 10 outside.
TEST_F(VxObjectTest, OverlapsAreStrictAndPointsHalfOpen) {
    auto a = std::make_shared<VxObject>(0, 0, 10, 10);
    auto b = std::make_shared<VxObject>(10, 0, 10, 10);
    auto c = std::make_shared<VxObject>(9.5, 9.5, 10, 10);
    EXPECT_FALSE(a->overlaps(b));
    EXPECT_TRUE(a->overlaps(c));
    EXPECT_TRUE(a->overlapsAt(1, 0, b));
    EXPECT_TRUE(a->overlapsPoint(*VxPoint::weak(0, 0)));
    EXPECT_FALSE(a->overlapsPoint(*VxPoint::weak(10, 0)));

    // One overlapping member is enough for a group: b alone gives false, adding c gives true.
    auto group = std::make_shared<VxGroup>();
    group->add(b);
    EXPECT_FALSE(a->overlaps(group));
    group->add(c);
    EXPECT_TRUE(a->overlaps(group));
}

// getBoundingBox answers in one rectangle of the object's own, given back on destroy.
TEST_F(VxObjectTest, BoundingBoxReusesItsOwnRectangle) {
    auto camera = VxCamera::create(0, 0, 100, 100);
    VxG::cameras->reset(camera);
    camera->scroll.x = 5;
    auto a = std::make_shared<VxObject>(20, 30, 10, 4);
    // The box is in camera space: x is 20 minus the scroll of 5, so 15.
    auto box = a->getBoundingBox(camera);
    EXPECT_EQ(box->toString(), "(x: 15 | y: 30 | w: 10 | h: 4)");
    a->set_x(40);
    EXPECT_EQ(a->getBoundingBox(camera), box);
    // The pointer from the first call now reads 40 - 5 = 35. A caller that needs the earlier box
    // must copy it before asking again.
    EXPECT_EQ(box->x, 35);

    // Starting from an empty pool makes the count exact: the first destroy gives back one
    // rectangle, and the second must not give it back again.
    VxRect::pool().clear();
    a->destroy();
    a->destroy();
    EXPECT_EQ(VxRect::pool().get_length(), 1);
    EXPECT_EQ(a->getBoundingBox(camera)->toString(), "(x: 0 | y: 0 | w: 0 | h: 0)") << "destroyed: a blank rectangle";
}

TEST_F(VxObjectTest, ScreenSpaceTestsReturnTheirPooledPoints) {
    VxG::cameras->reset(VxCamera::create(0, 0, 100, 100));
    auto a = std::make_shared<VxObject>(0, 0, 10, 10);
    auto b = std::make_shared<VxObject>(5, 5, 10, 10);
    int spareBefore = VxPoint::pool().get_length();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(a->overlaps(b, true));
    // With no spare point at the start, the first call makes one and the later calls reuse it,
    // hence at least 1. A point kept by a call would lower the count or leave it at 0, and one
    // returned twice would raise it.
    EXPECT_EQ(VxPoint::pool().get_length(), std::max(spareBefore, 1)) << "every point taken went back";
}

TEST_F(VxObjectTest, HalfStepMotion) {
    struct Case {
        double velocity, acceleration, drag, max, elapsed;
        double newVelocity, dx;
    };
    // The distance is the elapsed time times the mean of old and new velocity. Row one: 100 * 0.5
    // gives 50, mean 25, distance 12.5. Row two: drag could take 150 but stops at 0 instead of
    // reversing, so the mean is 50 and the distance 25. Row three: a maximum of 0 means no limit.
    // Row four: the velocity is capped at 200 before the mean is taken, giving 100.
    for (const Case& c : {Case{0, 100, 0, 10000, 0.5, 50, 12.5}, Case{100, 0, 300, 10000, 0.5, 0, 25},
                          Case{0, 1000, 0, 0, 1, 1000, 500}, Case{0, 1000, 0, 200, 1, 200, 100}}) {
        // The same rule on both axes and on the angle, each from its own values.
        auto o = std::make_shared<VxObject>();
        // The y axis gets half of every input, so it must give half of every result. An axis that
        // read the other's values would show up.
        o->velocity->set(c.velocity, c.velocity / 2);
        o->acceleration->set(c.acceleration, c.acceleration / 2);
        o->drag->set(c.drag, c.drag / 2);
        o->maxVelocity->set(c.max, c.max / 2);
        o->angularVelocity = c.velocity;
        o->angularAcceleration = c.acceleration;
        o->angularDrag = c.drag;
        o->maxAngular = c.max;
        o->updateMotion(c.elapsed);
        EXPECT_DOUBLE_EQ(o->velocity->x(), c.newVelocity);
        EXPECT_DOUBLE_EQ(o->x, c.dx);
        EXPECT_DOUBLE_EQ(o->velocity->y(), c.newVelocity / 2);
        EXPECT_DOUBLE_EQ(o->y, c.dx / 2);
        EXPECT_DOUBLE_EQ(o->angularVelocity, c.newVelocity);
        EXPECT_DOUBLE_EQ(o->angle, c.dx);
    }
}

TEST_F(VxObjectTest, ScreenPositionAndCentre) {
    // No game runs here to set the screen size, and screenCenter below needs it.
    VxG::width = 1280;
    VxG::height = 720;
    auto cam = VxCamera::create(0, 0, 1280, 720);
    cam->scroll = {0.5, 0};
    auto o = std::make_shared<VxObject>(10.7, 3.2, 100, 20);
    o->pixelPerfectPosition = true;
    auto p = o->getScreenPosition(nullptr, cam);
    // The position is rounded down before the scroll is subtracted: 10.7 becomes 10, less 0.5 is
    // 9.5. Rounding after the subtraction would give 10.
    EXPECT_DOUBLE_EQ(p->x(), 9.5);
    EXPECT_DOUBLE_EQ(p->y(), 3);
    o->pixelPerfectPosition = false;
    // A scroll factor of 0 pins the object to the screen, so the scroll of 300 and 40 set next has
    // no effect on the result.
    o->scrollFactor->set(0, 0);
    cam->scroll = {300, 40};
    // Writes into the point passed in, so p is read again without a new one being taken.
    o->getScreenPosition(p, cam);
    EXPECT_DOUBLE_EQ(p->x(), 10.7);
    o->screenCenter(VxAxes::X);
    // (1280 - 100) / 2 = 590; with VxAxes::X the y position stays as it was.
    EXPECT_DOUBLE_EQ(o->x, 590);
    EXPECT_DOUBLE_EQ(o->y, 3.2);
}

TEST_F(VxObjectTest, ContactsResetHurtAndSolid) {
    auto o = std::make_shared<VxObject>(1, 2, 10, 10);
    o->touching = VxObject::FLOOR;
    EXPECT_TRUE(o->justTouched(VxObject::FLOOR));
    // update moves the current contacts into wasTouching. Setting FLOOR again afterwards stands
    // for a contact that lasts, which isTouching reports and justTouched does not.
    o->update(0);
    o->touching = VxObject::FLOOR;
    EXPECT_FALSE(o->justTouched(VxObject::FLOOR));
    EXPECT_TRUE(o->isTouching(VxObject::FLOOR));

    o->velocity->set(5, 5);
    o->kill();
    // Revives the object and sets last together with the position, so the jump does not look like
    // movement. Velocity and both contact fields are cleared too.
    o->reset(5, 6);
    EXPECT_TRUE(o->alive && o->exists);
    EXPECT_EQ((std::vector<double>{o->x, o->y, o->last->x(), o->last->y(), o->velocity->x()}),
              (std::vector<double>{5, 6, 5, 6, 0}));
    EXPECT_EQ(o->touching | o->wasTouching, 0);

    o->allowCollisions = VxObject::FLOOR;
    o->set_solid(false);
    EXPECT_FALSE(o->get_solid());
    // Turning solid back on gives ANY, not the earlier FLOOR: a one-sided setting is lost once
    // solid has been switched.
    o->set_solid(true);
    EXPECT_EQ(o->allowCollisions, VxObject::ANY);

    // Health starts at 1, so the first hit leaves 0.5 and the second exactly 0, which already
    // kills.
    o->hurt(0.5);
    EXPECT_TRUE(o->alive);
    o->hurt(0.5);
    EXPECT_FALSE(o->alive);
}

TEST_F(VxObjectTest, DestroyReturnsPointsAndStaysSafe) {
    auto o = std::make_shared<VxObject>(0, 0, 10, 10);
    o->destroy();
    EXPECT_EQ(o->velocity, nullptr);
    EXPECT_EQ(o->last, nullptr);
    o->destroy();
    // The points are null by now, so update must not reach for velocity or last.
    o->update(1);
    EXPECT_FALSE(o->isOnScreen(VxCamera::create(0, 0, 10, 10)));
}

// A quarter turn only swaps and negates entries, so exact comparison works without a tolerance.
// Going through the sine and cosine of a rounded angle would leave small errors that these checks
// would catch.
TEST(VxMatrixTest, QuarterTurnsAreExact) {
    VxMatrix m(1.5, 0.25, -2, 3, 7, -4);
    VxMatrix twice = m;
    twice.rotateByPositive90().rotateByPositive90();
    VxMatrix half = m;
    half.rotateBy180();
    EXPECT_EQ(twice, half);
    VxMatrix four = m;
    four.rotateByPositive90().rotateByPositive90().rotateByPositive90().rotateByPositive90();
    EXPECT_EQ(four, m);
    VxMatrix trig = m, quarter = m;
    // The arguments are cosine, then sine: 0 and 1 describe a turn of 90 degrees.
    EXPECT_EQ(trig.rotateWithTrig(0, 1), quarter.rotateByPositive90());
    VxMatrix back = m;
    back.rotateByPositive90().rotateByNegative90();
    EXPECT_EQ(back, m);

    VxMatrix id;
    id.rotateByPositive90();
    // The positive turn takes the x axis to the y axis: (1, 0) becomes (0, 1).
    EXPECT_EQ(id.transformX(1, 0), 0);
    EXPECT_EQ(id.transformY(1, 0), 1);
    // The last two arguments are the translation, so (2, 3) goes to (2 + 10, 3 + 20).
    VxMatrix t(1, 0, 0, 1, 10, 20);
    EXPECT_EQ(t.transformX(2, 3), 12);
    EXPECT_EQ(t.transformY(2, 3), 23);
}

}  // namespace

namespace {

// Counts calls to its x setter and passes the value on, which tells a write through the setter
// from a direct write to the field.
class Routed : public vx::VxObject {
public:
    std::string className() const override { return "Routed"; }
    double set_x(double value) override {
        ++setterCalls;
        return VxObject::set_x(value);
    }
    int setterCalls = 0;
};

TEST_F(VxObjectTest, PropertiesByNameGoThroughSetters) {
    // The name must equal what className() returns; VxObject is named as the parent because x,
    // solid, visible and health are inherited.
    platform::Properties::registerClass("Routed", "VxObject");
    auto o = std::make_shared<Routed>();
    EXPECT_TRUE(platform::setProperty(*o, "x", 12.5));
    EXPECT_EQ(o->setterCalls, 1);
    EXPECT_EQ(o->x, 12.5);
    EXPECT_TRUE(platform::setProperty(*o, "solid", false));
    // solid has no value of its own here; writing it by name changes allowCollisions, as set_solid
    // does.
    EXPECT_EQ(o->allowCollisions, 0);
    EXPECT_TRUE(platform::setProperty(*o, "visible", false));
    EXPECT_FALSE(o->visible);
    EXPECT_EQ(platform::getProperty(*o, "health").asFloat(), 1);
}

TEST_F(VxObjectTest, MotionPointsRenderSwitchAndStaticsByName) {
    auto o = std::make_shared<vx::VxObject>(3, 4);
    o->velocity->set(1, 2);
    o->maxVelocity->set(5, 6);
    struct Case {
        const char* path;
        // Borrowed from the object, so it is valid only until the destroy at the end of the test.
        vx::VxPoint* point;
        double x, y;
    };
    // Each row holds the values before the write: set above for velocity and maxVelocity, 1 for
    // scrollFactor, the constructor's position for last, and 0 for the rest.
    for (const Case& c : {Case{"velocity", o->velocity.get(), 1, 2}, Case{"acceleration", o->acceleration.get(), 0, 0},
                          Case{"drag", o->drag.get(), 0, 0}, Case{"maxVelocity", o->maxVelocity.get(), 5, 6},
                          Case{"scrollFactor", o->scrollFactor.get(), 1, 1}, Case{"last", o->last.get(), 3, 4}}) {
        // Made a std::string because adding ".x" to a plain character pointer would not compile.
        const std::string path = c.path;
        EXPECT_EQ(platform::getProperty(*o, path + ".x").asFloat(), c.x) << c.path;
        EXPECT_EQ(platform::getProperty(*o, path + ".y").asFloat(), c.y) << c.path;
        EXPECT_TRUE(platform::setProperty(*o, path + ".y", 9.5)) << c.path;
        EXPECT_EQ(c.point->y(), 9.5) << c.path << ": the object's own point is written";
    }

    EXPECT_TRUE(platform::getProperty(*o, "pixelPerfectRender").isNull()) << "unset: the camera decides";
    EXPECT_TRUE(platform::setProperty(*o, "pixelPerfectRender", true));
    EXPECT_EQ(o->pixelPerfectRender, std::optional<bool>(true));
    EXPECT_EQ(platform::getProperty(*o, "pixelPerfectRender").asBool(), true);

    EXPECT_EQ(platform::getProperty(*o, "SEPARATE_BIAS").asFloat(), 4);
    // A static written through one instance; objects built afterwards take it as their starting
    // value, as the new object below shows.
    EXPECT_TRUE(platform::setProperty(*o, "defaultPixelPerfectPosition", true));
    EXPECT_TRUE(vx::VxObject::defaultPixelPerfectPosition);
    EXPECT_TRUE(std::make_shared<vx::VxObject>()->pixelPerfectPosition);

    o->destroy();
    EXPECT_TRUE(platform::getProperty(*o, "velocity").isNull()) << "a destroyed object has no points";
    // A path through a missing point reports failure instead of writing.
    EXPECT_FALSE(platform::setProperty(*o, "velocity.x", 1));
}

}  // namespace

namespace {

TEST_F(VxObjectTest, BasicCamerasAndCounterByName) {
    auto basic = std::make_shared<VxBasic>();
    auto defaultCam = VxCamera::create();
    VxG::cameras->add(defaultCam);
    auto own = VxCamera::create();
    EXPECT_EQ(platform::getProperty(*basic, "camera").objectRef(), defaultCam);
    // The object had no own list, so this gives it one holding just this camera, as the size of 1
    // below confirms.
    EXPECT_TRUE(platform::setProperty(*basic, "camera", platform::Dynamic(own)));
    EXPECT_EQ(basic->get_camera(), own);

    platform::Dynamic list = platform::getProperty(*basic, "cameras");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0).objectRef(), own);
    EXPECT_TRUE(platform::setProperty(*basic, "cameras", platform::Dynamic::array()));
    EXPECT_TRUE(basic->get_cameras()->empty()) << "an own empty list";
    // A null value drops the own list and brings the defaults back, while the empty array above
    // counts as a list of its own.
    EXPECT_TRUE(platform::setProperty(*basic, "cameras", platform::Dynamic()));
    EXPECT_EQ(basic->get_cameras(), VxCamera::get_defaultCameras());

    const int next = VxBasic::idEnumerator;
    EXPECT_EQ(platform::getProperty(*basic, "idEnumerator").asInt(), next);
    // The counter holds the next id to hand out, so the object made after writing 40 gets 40
    // itself, not 41.
    EXPECT_TRUE(platform::setProperty(*basic, "idEnumerator", 40));
    EXPECT_EQ(std::make_shared<VxBasic>()->ID, 40);
}

}  // namespace
