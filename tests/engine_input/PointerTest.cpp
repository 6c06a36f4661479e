/*
 * Checks how a pointer turns a raw stage position into screen, world and camera-view coordinates,
 * how it decides that it overlaps an object or a group, and what a swipe computes from two points.
 * The tests place the pointer with setGlobalScreenPositionUnsafe, then read its integer fields or
 * ask for a point. The fields are worked out from VxG::camera and the scale mode, so both have to
 * be set up before that call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "InputFixture.h"
#include "engine/camera/VxObject.h"
#include "engine/core/BaseScaleMode.h"
#include "engine/core/VxTypedGroup.h"
#include "engine/input/VxPointer.h"
#include "engine/input/VxSwipe.h"

using vx::VxCamera;
using vx::VxPoint;

namespace {

class PointerTest : public vxtest::InputFixture {
protected:
    static std::shared_ptr<VxCamera> camera(double x, int width, double zoom, double initialZoom) {
        auto c = VxCamera::create(x, 0, width, 720, zoom);
        c->initialZoom = initialZoom;
        return c;
    }
    vx::VxPointer pointer;
};

}  // namespace

// The rows fit screen = (global - camera x + width / 2 * (zoom - initialZoom)) / zoom. For global
// 0, width 1280, zoom 2 and initialZoom 1 that is (0 + 640) / 2 = 320. The integer field is cut
// towards zero: -0.5 gives 0 and -1.5 gives -1, where rounding down would give -1 and -2.
TEST_F(PointerTest, ScreenPositionZoomsAboutTheCameraCentre) {
    struct Row {
        double cameraX;
        int width;
        double zoom, initialZoom;
        double globalX, screenX;
        int32_t truncated;
    };
    const Row rows[] = {
        {50, 640, 1.5, 1.5, 200, 100, 100},  // zoom equal to initialZoom: width plays no part
        {0, 1280, 2, 1, 640, 640, 640},     {0, 1280, 2, 1, 0, 320, 320},    {0, 1280, 2, 1, 1280, 960, 960},
        {100, 1280, 2, 2, 99, -0.5, 0},     {100, 1280, 2, 2, 97, -1.5, -1},
    };
    for (const auto& r : rows) {
        vx::VxG::camera = camera(r.cameraX, r.width, r.zoom, r.initialZoom);
        pointer.setGlobalScreenPositionUnsafe(r.globalX, 0);
        EXPECT_DOUBLE_EQ(pointer.getScreenPosition()->x(), r.screenX) << r.globalX;
        EXPECT_EQ(pointer.screenX, r.truncated) << r.globalX;
    }
}

TEST_F(PointerTest, WorldPositionAddsScrollBeforeTruncating) {
    auto c = camera(100, 1280, 2, 2);
    c->scroll = {100, 50};
    vx::VxG::camera = c;
    pointer.setGlobalScreenPositionUnsafe(97, 0);  // screen x -1.5
    EXPECT_EQ(pointer.screenX, -1);
    EXPECT_EQ(pointer.x, 98);  // trunc(-1.5 + 100), not screenX + 100
    EXPECT_EQ(pointer.y, 50);
    auto world = pointer.getWorldPosition();
    EXPECT_DOUBLE_EQ(world->x(), 98.5);
    world->put();
}

TEST_F(PointerTest, PositionInCameraViewAndScaleMode) {
    auto c = camera(0, 1280, 2, 1);
    c->viewOffsetX = 20;
    pointer.setGlobalScreenPositionUnsafe(100, 0);
    // 100 / 2 = 50, plus the view offset of 20. The term for zooming about the centre, 320 with
    // this camera, is not part of this result.
    EXPECT_DOUBLE_EQ(pointer.getPositionInCameraView(c)->x(), 70);

    // Stage coordinates are divided by the scale: 300 / 1.5 = 200 and 150 / 1.5 = 100.
    vx::VxG::scaleMode->scale->set(1.5, 1.5);
    pointer.setGlobalScreenPositionUnsafe(300, 150);
    auto global = pointer.getScreenPosition(VxCamera::create(0, 0, 1280, 720, 1));  // unmoved, unzoomed
    EXPECT_EQ(global->x(), 200);
    EXPECT_EQ(global->y(), 100);
    auto into = VxPoint::get();
    EXPECT_EQ(pointer.getPosition(into), into);
    EXPECT_EQ(into->x(), pointer.x);
    EXPECT_EQ(pointer.toString(), "(x: 200 | y: 100)");
}

TEST_F(PointerTest, OverlapsObjectsAndGroups) {
    auto group = std::make_shared<vx::VxTypedGroup<vx::VxObject>>();
    pointer.setGlobalScreenPositionUnsafe(15, 15);
    EXPECT_FALSE(pointer.overlaps(group));
    group->add(std::make_shared<vx::VxObject>(100, 100, 10, 10));
    auto hit = std::make_shared<vx::VxObject>(10, 10, 10, 10);
    group->add(hit);
    EXPECT_TRUE(pointer.overlaps(group));
    EXPECT_TRUE(pointer.overlaps(hit));
    // A member that no longer exists is passed over, and the other one, at 100, does not reach 15.
    hit->exists = false;
    EXPECT_FALSE(pointer.overlaps(group));
}

TEST_F(PointerTest, OverlapsObjectsWhereTheyAreDrawn) {
    vx::VxG::camera->scroll = {100, 0};
    auto unscrolled = camera(0, 1280, 1, 1);
    pointer.setGlobalScreenPositionUnsafe(15, 15);  // world x 115 for VxG::camera
    struct Row {
        double objectX, scrollFactor;
        std::shared_ptr<VxCamera> camera;
        bool hit;
    };
    // Without a given camera VxG::camera is used. The results agree with taking the chosen
    // camera's scroll from world x 115 and testing that against the drawn box: 115 - 100 = 15 lies
    // in 10 to 20, while 115 - 0 = 115 lies in 110 to 120.
    const Row rows[] = {
        {10, 0, nullptr, true},      // fixed on the screen, drawn at 10
        {110, 1, nullptr, true},     // scrolled with the camera, drawn at 10
        {10, 1, nullptr, false},     // drawn at -90
        {110, 1, unscrolled, true},  // the given camera: drawn at 110, no scroll taken off
        {10, 0, unscrolled, false},
    };
    for (const auto& r : rows) {
        auto object = std::make_shared<vx::VxObject>(r.objectX, 10, 10, 10);
        object->scrollFactor->set(r.scrollFactor, r.scrollFactor);
        EXPECT_EQ(pointer.overlaps(object, r.camera), r.hit) << r.objectX << " " << r.scrollFactor;
    }
}

TEST_F(PointerTest, SwipeValues) {
    game->ticks = 1250;
    // The last argument is the start tick, so the duration is (1250 - 1000) / 1000 = 0.25 seconds.
    // The angle counts from straight up and is approximate: 45 - 45 * (3 - 4) / 7 = 51.429, plus
    // 90, gives 141.429, where an exact arctangent would give 143.13.
    vx::VxSwipe swipe(-1, VxPoint::get(0, 0), VxPoint::get(3, 4), 1000);
    EXPECT_DOUBLE_EQ(swipe.get_distance(), 5);
    EXPECT_DOUBLE_EQ(swipe.get_duration(), 0.25);
    EXPECT_EQ(swipe.toString(),
              "(ID: -1 | start: (x: 0 | y: 0) | end: (x: 3 | y: 4) | distance: 5 | angle: 141.429 | duration: 0.25)");
    vx::VxSwipe up(-1, VxPoint::get(10, 10), VxPoint::get(10, 0), 0);
    EXPECT_DOUBLE_EQ(up.get_angle(), 0);
    // Equal points have no direction, and the angle is then 0.
    vx::VxSwipe still(-1, VxPoint::get(4, 4), VxPoint::get(4, 4), 0);
    EXPECT_DOUBLE_EQ(still.get_angle(), 0);
}
