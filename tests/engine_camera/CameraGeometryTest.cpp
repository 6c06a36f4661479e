/*
 * Checks the figures a camera derives from its size, zoom, window scale, scroll bounds and target,
 * and the states its timed effects pass through. Each test takes a camera from the fixture or
 * builds one with its own values, changes a setting, and reads back plain fields or the display
 * objects under flashSprite. Following, flash, fade and shake advance by the seconds passed to
 * update, so those tests fix the step and compare with a sum done by hand. Cameras from camera()
 * measure 1280 x 720, the size behind the expected values.
 */
#include <array>
#include <cmath>

#include "engine/camera/CameraFrontEnd.h"
#include "tests/engine_camera/CameraFixture.h"

#include "engine/camera/VxObject.h"

using vx::VxCamera;
using vx::VxCameraFollowStyle;
using vx::VxG;
using vx::VxObject;
using vx::VxPoint;

TEST_F(CameraTest, DefaultsFollowTheGameAndTheFirstCamera) {
    auto cam = camera();
    EXPECT_EQ(cam->width, 1280);
    EXPECT_EQ(cam->height, 720);
    EXPECT_EQ(cam->zoom, VxCamera::defaultZoom);
    EXPECT_EQ(cam->initialZoom, VxCamera::defaultZoom);
    EXPECT_EQ(cam->bgColor, 0xFF000000u);
    EXPECT_EQ(cam->alpha, 1);
    EXPECT_EQ(cam->color, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(cam->followLerp, 0.5);

    // The list's colour is set first and the camera made afterwards, so this covers a new camera
    // taking its background from the list instead of the opaque black above.
    VxG::cameras->reset();
    VxG::cameras->set_bgColor(0xFF336699);
    EXPECT_EQ(camera()->bgColor, 0xFF336699u);
}

// The resize signal fires while create is still running, once per property as it is set. A
// listener may therefore meet a camera with height 0, scale 0 and no canvas, and has to check the
// canvas before drawing on it.
TEST_F(CameraTest, BuildingReportsEachResizeOfTheHalfBuiltCamera) {
    struct Seen {
        int width, height;
        double scaleX;
        bool hasCanvas;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    std::vector<std::shared_ptr<VxCamera>> cameras;
    VxG::cameras->cameraResized.add([&](std::shared_ptr<VxCamera> c) {
        seen.push_back({c->width, c->height, c->scaleX, c->canvas != nullptr});
        cameras.push_back(c);
    });
    // Width 320 is kept while height 0 stands for "use the game's", giving 720. Zoom 2 comes last,
    // and only with it do the scale and the canvas appear.
    auto cam = VxCamera::create(5, 6, 320, 0, 2);
    const std::vector<Seen> expected = {
        {320, 0, 0, false},    // width set
        {320, 720, 0, false},  // height: the game's
        {320, 720, 2, true},   // the zoom applied
    };
    EXPECT_EQ(seen, expected);
    // The pointer handed out during building is the one create returns, so a listener can keep it
    // and compare it later.
    for (const auto& c : cameras) EXPECT_EQ(c, cam);
    EXPECT_EQ(cam->x, 5);
    EXPECT_EQ(cam->zoom, 2);

    // The position is given in whole game pixels.
    auto moved = VxCamera::create(10.9, -3.7, 0, 0);
    // The fraction is cut toward zero, not rounded: 10.9 becomes 10 and -3.7 becomes -3, where
    // rounding down would give -4.
    EXPECT_EQ(moved->x, 10);
    EXPECT_EQ(moved->y, -3);
}

TEST_F(CameraTest, ZoomShrinksTheViewAboutItsCentreAndKeepsTheClip) {
    auto cam = camera();
    // The counter is shared with the listener by value because the camera list, and the listener
    // with it, outlives this test body.
    auto resized = std::make_shared<int>(0);
    VxG::cameras->cameraResized.add([resized](std::shared_ptr<VxCamera>) { ++*resized; });
    cam->set_zoom(1.2);
    EXPECT_EQ(*resized, 1);
    // The offset is what zooming hides on one side: 0.5 * 1280 * 0.2 / 1.2 = 106.67. Taking it off
    // both sides leaves a view of 1066.67, which is 1280 / 1.2, while viewOffsetWidth is the far
    // edge at 1173.33.
    EXPECT_NEAR(cam->viewOffsetX, 0.5 * 1280 * 0.2 / 1.2, 1e-9);
    EXPECT_NEAR(cam->viewWidth, 1280 - 2 * (0.5 * 1280 * 0.2 / 1.2), 1e-9);
    EXPECT_NEAR(cam->viewOffsetWidth, 1280 - cam->viewOffsetX, 1e-9);
    auto* clip = static_cast<platform::DisplayObject*>(cam->flashSprite->getChildAt(0));
    ASSERT_TRUE(clip->scrollRect());
    // The clip rectangle stays at the full 1280 although the view shrinks. The canvas scales up
    // inside it and moves left by 128, so the middle of the picture stays put.
    EXPECT_EQ(clip->scrollRect()->width, 1280);
    EXPECT_DOUBLE_EQ(cam->canvas->scaleX(), 1.2);
    EXPECT_DOUBLE_EQ(cam->canvas->x(), -0.5 * 1280 * 0.2);

    // Zero is no usable zoom; the setter puts the default in its place and returns that, not the
    // argument.
    EXPECT_EQ(cam->set_zoom(0), VxCamera::defaultZoom);
}

TEST_F(CameraTest, SizeSettersIgnoreNonPositiveAndUnchangedValues) {
    auto cam = camera();
    auto resized = std::make_shared<int>(0);
    VxG::cameras->cameraResized.add([resized](std::shared_ptr<VxCamera>) { ++*resized; });
    for (int w : {0, -5, 1280}) {
        // The setter returns its argument even when it ignores it, so only the field tells whether
        // the width changed. 1280 is in the list as the unchanged value, which must not send a
        // resize signal either.
        EXPECT_EQ(cam->set_width(w), w);
        EXPECT_EQ(cam->width, 1280);
    }
    EXPECT_EQ(*resized, 0);
    cam->set_width(640);
    EXPECT_EQ(*resized, 1);
    // With scale 1 the offset is half the width, 640 / 2, so an accepted width also refreshes the
    // derived display geometry.
    EXPECT_DOUBLE_EQ(cam->flashOffset().x(), 320);
}

TEST_F(CameraTest, ContainsPointIsStrictOnTheFarEdge) {
    auto cam = camera();
    // The view covers x from 0 up to but not including 1280, so a point exactly on the far edge is
    // outside.
    EXPECT_FALSE(cam->containsPoint(VxPoint(1280, 10)));
    // The extra arguments give the point a size. Ten wide at -5 it spans -5 to 5 and reaches into
    // the view; at -10 it ends exactly at 0 and merely touches.
    EXPECT_TRUE(cam->containsPoint(VxPoint(-5, 10), 10, 0));
    EXPECT_FALSE(cam->containsPoint(VxPoint(-10, 10), 10, 0));
}

TEST_F(CameraTest, ScrollBoundsLetTheUpperClampWin) {
    auto cam = camera();
    cam->scroll.x = 300;
    // The bounds are narrower than the view, so the two limits cross: the lower one is 0, the
    // upper one 1000 - 1280 = -280. Because the upper clamp is applied last, 300 ends at -280.
    // Swapping the clamps would give 0.
    cam->setScrollBounds(0, 1000, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(cam->scroll.x, -280);
    cam->scroll.x = -5000;
    // Here the limits are in order, 0 to 4000 - 1280 = 2720 across, and -5000 stops at 0. Down the
    // screen the bounds are exactly one view high, which leaves 0 as the sole position.
    cam->setScrollBoundsRect(0, 0, 4000, 720);
    EXPECT_DOUBLE_EQ(cam->scroll.x, 0);
    EXPECT_DOUBLE_EQ(cam->scroll.y, 0);
}

// The scroll limits shift by the part of the view that zoom hides, 1280 * (zoom - 1) / (2 * zoom)
// across. Zoom 2 gives 320, so x may run from -320 to 4000 + 320 - 1280 = 3040. Zoom 0.5 gives
// -640, which narrows the range instead: the lower limit becomes 640.
TEST_F(CameraTest, ScrollBoundsWidenByTheZoomAboutTheCentre) {
    struct Case {
        double zoom, scrollX, scrollY, clampedX, clampedY;
    };
    // Bounds (0, 4000) by (0, 2000); at zoom 2 the view shows a quarter less on each side.
    for (const auto& c : {Case{1, -50, 5000, 0, 2000 - 720}, Case{2, -1000, -1000, -320, -180},
                          Case{2, 9000, 9000, 4000 + 320 - 1280, 2000 + 180 - 720},
                          Case{0.5, -1000, 9000, 0 + 1280 * 0.5, 2000 - 720 * 0.5 - 720}}) {
        auto cam = camera();
        cam->set_zoom(c.zoom);
        // The scroll is placed out of range before the bounds are set, since setScrollBounds
        // itself clamps and no update is run.
        cam->scroll.x = c.scrollX;
        cam->scroll.y = c.scrollY;
        cam->setScrollBounds(0, 4000, 0, 2000);
        EXPECT_DOUBLE_EQ(cam->scroll.x, c.clampedX) << c.zoom;
        EXPECT_DOUBLE_EQ(cam->scroll.y, c.clampedY) << c.zoom;
    }
}

TEST_F(CameraTest, FollowWithDeadZonesAndLerp) {
    auto cam = camera();
    auto target = std::make_shared<VxObject>(1000, 500, 40, 80);

    cam->follow(target);
    ASSERT_TRUE(cam->deadzone);
    // The zone is as large as the target and centred, then raised by 20, a quarter of the target's
    // height: x = 620, y = 320 - 20 = 300.
    EXPECT_DOUBLE_EQ(cam->deadzone->x, (1280 - 40) / 2.0);
    EXPECT_DOUBLE_EQ(cam->deadzone->y, (720 - 80) / 2.0 - 20);
    EXPECT_DOUBLE_EQ(cam->deadzone->width, 40);
    cam->update(1.0 / 120);  // the default lerp snaps
    // The scroll brings the target to the zone's corner: 1000 - 620 = 380 and 500 - 300 = 200.
    EXPECT_DOUBLE_EQ(cam->scroll.x, 1000 - cam->deadzone->x);
    EXPECT_DOUBLE_EQ(cam->scroll.y, 500 - cam->deadzone->y);

    // A lerp above the range is cut to 0.5, the value that already closes the whole distance in
    // one step of 1/120.
    cam->follow(target, VxCameraFollowStyle::LOCKON, 5);
    EXPECT_DOUBLE_EQ(cam->followLerp, 0.5);

    auto slow = camera();
    slow->follow(target, VxCameraFollowStyle::LOCKON, 0.04);
    slow->update(1.0 / 120);
    // The share covered in a step is relative to that maximum: 0.04 / 0.5 = 0.08, so of the 380 to
    // go the camera covers 30.4.
    EXPECT_NEAR(slow->scroll.x, 0.08 * slow->scrollTarget().x(), 1e-9);

    auto centred = camera();
    // Without a dead zone the camera centres on the target's middle plus targetOffset and gets
    // there in one step, whatever the lerp: 0.01 would otherwise cover just a fiftieth of the way.
    // Across, 1000 + 20 + 10 - 640 = 390.
    centred->follow(target, VxCameraFollowStyle::NO_DEAD_ZONE, 0.01);
    centred->targetOffset->set(10, 0);
    centred->update(1.0 / 120);
    EXPECT_DOUBLE_EQ(centred->scroll.x, 1000 + 20 + 10 - 640);
    EXPECT_DOUBLE_EQ(centred->scroll.y, 500 + 40 - 360);
}

// Zone sizes come from the target for LOCKON and from the view for the others. PLATFORMER takes
// 160 x 240 and sits a quarter of its height above centre, at y = 240 - 60 = 180. The two TOPDOWN
// styles are squares of a quarter and an eighth of the longer side, 320 and 160.
TEST_F(CameraTest, EachFollowStyleSetsItsDeadZone) {
    struct Case {
        VxCameraFollowStyle style;
        bool withTarget;
        std::array<double, 4> zone;  // x, y, width, height; all 0 for none
        bool none = false;
    };
    // The view is 1280 x 720, the target 40 x 80.
    const double dw = 1280 / 8.0, dh = 720 / 3.0;
    for (const auto& c : {
             Case{VxCameraFollowStyle::LOCKON, true, {620, 320 - 20, 40, 80}},
             Case{VxCameraFollowStyle::LOCKON, false, {640, 360, 0, 0}},
             Case{VxCameraFollowStyle::PLATFORMER, true, {(1280 - dw) / 2, (720 - dh) / 2 - dh / 4, dw, dh}},
             Case{VxCameraFollowStyle::TOPDOWN, true, {480, 200, 320, 320}},
             Case{VxCameraFollowStyle::TOPDOWN_TIGHT, true, {560, 280, 160, 160}},
             Case{VxCameraFollowStyle::SCREEN_BY_SCREEN, true, {0, 0, 1280, 720}},
             Case{VxCameraFollowStyle::NO_DEAD_ZONE, true, {}, true},
         }) {
        auto cam = camera();
        // The object dies at the end of this statement, as the camera holds it weakly. The zone is
        // worked out inside follow, so it can still be checked; an update here would find no
        // target.
        cam->follow(c.withTarget ? std::make_shared<VxObject>(0, 0, 40, 80) : nullptr, c.style);
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_EQ(cam->style, c.style);
        if (c.none) {
            EXPECT_FALSE(cam->deadzone);
            // There is no zone to read in this case, and going on would dereference null.
            continue;
        }
        ASSERT_TRUE(cam->deadzone);
        EXPECT_EQ(
            (std::array<double, 4>{cam->deadzone->x, cam->deadzone->y, cam->deadzone->width, cam->deadzone->height}),
            c.zone);
    }
}

TEST_F(CameraTest, TheCameraDoesNotKeepItsTargetAlive) {
    auto cam = camera();
    auto target = std::make_shared<VxObject>(1000, 500, 40, 80);
    std::weak_ptr<VxObject> watch = target;
    // This makes the object own the camera. If the camera owned its target in turn, the two would
    // keep each other alive and the reset below would free neither.
    target->set_cameras(std::make_shared<std::vector<std::shared_ptr<VxCamera>>>(1, cam));
    cam->follow(target, VxCameraFollowStyle::NO_DEAD_ZONE);
    // One step moves the scroll to 1000 + 20 - 640 = 380, a value that can be told apart from a
    // fall back to 0 once the target is gone.
    cam->update(1.0 / 120);
    const double followedX = cam->scroll.x;
    target.reset();
    EXPECT_TRUE(watch.expired());  // the object's own camera list points back at the camera
    cam->update(1.0 / 120);
    EXPECT_EQ(cam->scroll.x, followedX);  // nothing left to follow: the scroll holds
}

// The target leaves the view at 1300, past 1280, and the scroll jumps by a full view. At -20 it is
// two views to the left of scroll 1280, yet one step goes back just one view, to 0.
TEST_F(CameraTest, ScreenByScreenMovesOneViewPerStep) {
    auto cam = camera();
    auto target = std::make_shared<VxObject>(100, 100, 10, 10);
    cam->follow(target, VxCameraFollowStyle::SCREEN_BY_SCREEN);
    cam->update(0.01);
    EXPECT_EQ(cam->scroll.x, 0);
    target->set_x(1300);
    cam->update(0.01);
    EXPECT_EQ(cam->scroll.x, 1280);
    target->set_x(-20);
    cam->update(0.01);
    EXPECT_EQ(cam->scroll.x, 0);
}

TEST_F(CameraTest, FlashRunsItsDurationAndIgnoresASecondUnlessForced) {
    auto cam = camera();
    int done = 0;
    cam->flash(0xFFFFFFFF, 1, [&] { ++done; });
    cam->update(0.5);
    EXPECT_DOUBLE_EQ(cam->fxFlashAlpha(), 0.5);
    // Not forced while the first flash is at 0.5, so neither the alpha nor the stored callback is
    // replaced. The callback then fires once, on the step that uses up the duration, and not on
    // later steps.
    cam->flash(0xFFFF0000, 1);
    EXPECT_DOUBLE_EQ(cam->fxFlashAlpha(), 0.5);
    cam->update(0.5);
    EXPECT_EQ(done, 1);
    cam->update(0.5);
    EXPECT_EQ(done, 1);

    // A duration of 0 still shows the flash at full strength until the next update, which ends it
    // however short the step is.
    cam->flash(0xFFFFFFFF, 0);
    EXPECT_EQ(cam->fxFlashAlpha(), 1);
    cam->update(1.0 / 120);
    EXPECT_LE(cam->fxFlashAlpha(), 0);
    cam->flash(0xFFFFFFFF, 1);
    // The forced flash starts over with 2 seconds, so one second later it stands at 0.5; the
    // replaced one would have reached 0.
    cam->flash(0xFF00FF00, 2, nullptr, true);
    cam->update(1);
    EXPECT_DOUBLE_EQ(cam->fxFlashAlpha(), 0.5);
}

TEST_F(CameraTest, FadeOutStaysCoveredFadeInClears) {
    auto cam = camera();
    int done = 0;
    cam->fade(0xFF000000, 1, false, [&] { ++done; });
    cam->fade(0xFFFFFFFF, 0.1, true);  // ignored while running
    cam->update(0.6);
    // Had the second fade taken over, its 0.1 seconds would be long past after a step of 0.6.
    EXPECT_FALSE(cam->fxFadeCompleted());
    cam->update(0.6);
    EXPECT_TRUE(cam->fxFadeCompleted());
    // The steps add up to 1.2 of 1 second, and the alpha stops at exactly 1. A finished fade-out
    // keeps covering the view on later updates.
    EXPECT_EQ(cam->fxFadeAlpha(), 1);
    EXPECT_EQ(done, 1);
    cam->update(1);
    EXPECT_EQ(cam->fxFadeAlpha(), 1);

    // A completed fade no longer blocks a new one, even unforced. This one has no callback, and
    // the count staying at 1 shows that the earlier callback was dropped.
    cam->fade(0xFF000000, 0.5, true);
    cam->update(0.5);
    EXPECT_EQ(cam->fxFadeAlpha(), 0);
    EXPECT_TRUE(cam->fxFadeCompleted());
    EXPECT_EQ(done, 1);
}

TEST_F(CameraTest, ShakeStaysWithinItsRangeAndEndsAtRest) {
    auto cam = camera();
    double restX = cam->flashSprite->x(), restY = cam->flashSprite->y();
    int done = 0;
    cam->shake(0.05, 0.5, [&] { ++done; });
    // 59 steps of 1/120 make 0.49 of the 0.5 seconds, so the shake is still running at the end of
    // the loop. Each offset is bounded by the intensity times the view's side: 64 pixels across
    // and 36 down.
    for (int i = 0; i < 59; ++i) {
        cam->update(1.0 / 120);
        EXPECT_LE(std::abs(cam->flashSprite->x() - restX), 0.05 * 1280);
        EXPECT_LE(std::abs(cam->flashSprite->y() - restY), 0.05 * 720);
    }
    EXPECT_EQ(done, 0);
    cam->update(1.0 / 60);
    EXPECT_EQ(done, 1);
    // Exact equality is meant: the sprite goes back to its resting position, with no rest of the
    // last random offset.
    EXPECT_EQ(cam->flashSprite->x(), restX);
    EXPECT_EQ(cam->flashSprite->y(), restY);

    cam->shake(0.1, 0, [&] { ++done; });
    cam->update(0.1);
    EXPECT_EQ(done, 1);  // a shake of no duration never starts

    // Limited to the X axis, the shake must leave y exactly at rest even while it runs.
    cam->shake(0.05, 1, nullptr, true, vx::VxAxes::X);
    cam->update(0.01);
    EXPECT_EQ(cam->flashSprite->y(), restY);
}

TEST_F(CameraTest, DestroyIsSafeTwiceAndDetachesTheCanvas) {
    auto cam = camera();
    auto target = std::make_shared<VxObject>(0, 0, 10, 10);
    cam->follow(target);
    cam->destroy();
    cam->destroy();
    EXPECT_FALSE(cam->canvas);
    // The local pointer still owns the object, so an expired reference means that destroy cleared
    // it.
    EXPECT_TRUE(cam->target.expired());
    EXPECT_EQ(cam->flashSprite->numChildren(), 0);
    // With the canvas gone these calls have nothing to work on, and each has to return without
    // touching it.
    cam->set_visible(false);
    cam->clearCanvas();
    cam->render();
}

TEST_F(CameraTest, DisplayGeometryFollowsTheWindowScale) {
    // The window is measured before the camera is built, so the values checked first come out of
    // construction: 1920 / 1280 = 1.5, and with zoom 2 a total scale of 3.
    VxG::scaleMode->onMeasure(1920, 1080);  // scale 1.5
    auto cam = VxCamera::create(100, 50, 400, 200, 2);
    EXPECT_DOUBLE_EQ(cam->totalScaleX, 3);
    EXPECT_DOUBLE_EQ(cam->flashOffset().x(), 400 * 0.5 * 1.5 * 2);
    // The sprite sits at the camera's centre, so that rotation turns about it: 150 for the
    // position plus half the displayed width, 400 * 3 / 2 = 600. The clip inside is moved back by
    // the same 600.
    EXPECT_DOUBLE_EQ(cam->flashSprite->x(), 100 * 1.5 + 600);
    EXPECT_DOUBLE_EQ(cam->flashSprite->y(), 50 * 1.5 + 300);
    auto* clip = cam->flashSprite->getChildAt(0);
    EXPECT_EQ(clip->scrollRect()->width, 400 * 2 * 1.5);
    EXPECT_EQ(clip->x(), -600);
    EXPECT_EQ(cam->viewOffsetX, 0);  // zoom equals initialZoom
    // The view offset measures zoom against initialZoom 2, not against 1: half of 400, times (4 -
    // 2) / 4, is 100.
    cam->set_zoom(4);
    EXPECT_DOUBLE_EQ(cam->viewOffsetX, 0.5 * 400 * 2 / 4);
    EXPECT_DOUBLE_EQ(cam->canvas->x(), -0.5 * 400 * 2 * 1.5);
    EXPECT_DOUBLE_EQ(cam->canvas->scaleX(), 6);
    cam->set_angle(30);
    EXPECT_DOUBLE_EQ(cam->flashSprite->rotation(), 30);
    cam->set_color(0x80FF8000);
    // The tint uses the colour channels, green 0x80 being 128 of 255. The colour's own alpha byte,
    // also 0x80, is left out; transparency is set through set_alpha.
    EXPECT_DOUBLE_EQ(cam->canvas->colorTransform().greenMultiplier, 128 / 255.0);
    EXPECT_EQ(cam->canvas->colorTransform().alphaMultiplier, 1);
    // The setter returns the raw argument while the field is limited to 1.
    EXPECT_EQ(cam->set_alpha(1.5), 1.5);
    EXPECT_EQ(cam->alpha, 1);
}

TEST_F(CameraTest, CopyFromTakesBoundsTargetAndDeadZoneOnly) {
    auto source = camera(), copy = camera();
    auto target = std::make_shared<VxObject>(0, 0, 10, 10);
    source->follow(target, VxCameraFollowStyle::TOPDOWN);
    source->setScrollBounds(0, 5000, 0, 5000);
    // Set after the bounds so that the two scrolls differ; the copy staying at 0 shows that the
    // scroll is not taken over.
    source->scroll.x = 77;
    copy->copyFrom(*source);
    EXPECT_EQ(copy->target.lock(), source->target.lock());
    ASSERT_TRUE(copy->deadzone);
    // The zone is duplicated, not shared, so changing one camera's zone later leaves the other's
    // alone.
    EXPECT_NE(copy->deadzone, source->deadzone);
    EXPECT_EQ(copy->deadzone->width, source->deadzone->width);
    EXPECT_EQ(copy->maxScrollX, 5000);
    EXPECT_EQ(copy->scroll.x, 0);
}
