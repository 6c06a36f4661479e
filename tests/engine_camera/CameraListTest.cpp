/*
 * Checks the camera list that VxG holds: which cameras it owns, which of them are default draw
 * targets, and how its calls pass down to each camera. Both tests call reset first, which leaves
 * one camera, also reachable as VxG::camera, and then add their own.
 */
#include "engine/camera/CameraFrontEnd.h"
#include "tests/engine_camera/CameraFixture.h"

using vx::VxCamera;
using vx::VxG;

TEST_F(CameraTest, ListResetAddRemoveAndDefaultTargets) {
    auto& cams = *VxG::cameras;
    EXPECT_EQ(cams.get_bgColor(), 0xFF000000u);
    cams.reset();
    ASSERT_EQ(cams.list.size(), 1u);
    EXPECT_EQ(cams.list[0], VxG::camera);
    EXPECT_EQ(VxG::camera->ID, 0);
    EXPECT_EQ(*VxCamera::get_defaultCameras(), std::vector<std::shared_ptr<VxCamera>>{VxG::camera});

    // The second argument decides whether the camera joins the default targets. The defaults are
    // now the reset camera and b, two of the three in the list.
    auto b = cams.add(camera()), c = cams.add(camera(), false);
    EXPECT_EQ(VxCamera::get_defaultCameras()->size(), 2u);
    cams.setDefaultDrawTarget(c, false);  // not a default: nothing changes
    EXPECT_EQ(VxCamera::get_defaultCameras()->size(), 2u);

    // The list outlives the test body: the listener owns what it records.
    auto removed = std::make_shared<std::vector<std::shared_ptr<VxCamera>>>();
    cams.cameraRemoved.add([removed](std::shared_ptr<VxCamera> cam) { removed->push_back(cam); });
    // With false the camera leaves the list but is not destroyed. The signal fires all the same,
    // and those behind it move up: c now has ID 1.
    cams.remove(b, false);
    EXPECT_EQ(c->ID, 1);
    ASSERT_EQ(removed->size(), 1u);
    EXPECT_TRUE(b->exists);  // kept usable
    cams.remove(c);
    EXPECT_FALSE(c->exists);
    EXPECT_EQ(removed->size(), 2u);

    cams.set_bgColor(0xFF112233);
    EXPECT_EQ(VxG::camera->bgColor, 0xFF112233u);
}

TEST_F(CameraTest, ListEffectsReachEveryCameraAndOnlyShakeForces) {
    auto& cams = *VxG::cameras;
    cams.reset();
    auto second = cams.add(camera());
    second->set_visible(false);
    cams.flash(0xFFFFFFFF, 1);
    cams.fade(0xFF000000, 1);
    cams.shake(0.05, 1);
    for (auto& cam : cams.list) {
        EXPECT_EQ(cam->fxFlashAlpha(), 1);
        EXPECT_FALSE(cam->fxFadeCompleted());
    }
    cams.update(0.5);  // invisible but active: still updated
    EXPECT_DOUBLE_EQ(second->fxFlashAlpha(), 0.5);
    // Unforced, so the running flash keeps its 0.5. The shake next to it restarts with 4 seconds,
    // since the list's shake forces itself on cameras that are already shaking.
    cams.flash(0xFFFFFFFF, 4);
    cams.shake(0.05, 4);
    EXPECT_DOUBLE_EQ(second->fxFlashAlpha(), 0.5);
    EXPECT_DOUBLE_EQ(second->fxShakeDuration(), 4);

    cams.lock();  // the invisible camera is neither cleared nor filled
    EXPECT_TRUE(second->canvas->graphics().commands().empty());
    EXPECT_FALSE(VxG::camera->canvas->graphics().commands().empty());
}
