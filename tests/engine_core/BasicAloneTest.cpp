// The core with nothing above it: this program links only vexo_engine_core.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/VxBasic.h"
#include "engine/core/VxProperties.h"
#include "engine/core/VxTypedGroup.h"
#include "platform/runtime/Properties.h"

namespace {

using vx::VxBasic;
using vx::VxCameraList;

// Records the cameras it would draw on.
class Member : public VxBasic {
public:
    void draw() override { seen = get_cameras(); }
    VxCameraList seen;
};

// Sets the default cameras, which only the camera list does in a game.
class Defaults : public VxBasic {
public:
    static void set(VxCameraList list) { _defaultCameras = std::move(list); }
};

VxCameraList listOfOne() { return std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>(1); }

TEST(BasicAlone, AGroupDrawsItsMembersOnItsOwnCamerasAndRestoresTheDefaults) {
    const VxCameraList defaults = listOfOne(), own = listOfOne();
    Defaults::set(defaults);
    vx::VxGroup group;
    auto member = std::make_shared<Member>();
    group.add(member);

    group.draw();
    EXPECT_EQ(member->seen, defaults);
    EXPECT_EQ(VxBasic().get_cameras(), defaults);

    group.set_cameras(own);
    group.draw();
    EXPECT_EQ(member->seen, own);
    EXPECT_EQ(VxBasic().get_cameras(), defaults);
    Defaults::set(nullptr);
}

TEST(BasicAlone, BasicsAndGroupsAreReadByNameWithoutTheServices) {
    vx::VxGroup group;
    group.add(std::make_shared<Member>());
    group.add(std::make_shared<Member>());
    group.set_visible(false);
    EXPECT_FALSE(platform::getProperty(group, "visible").asBool());
    EXPECT_EQ(platform::getProperty(group, "length").asInt(), 2);
    EXPECT_TRUE(platform::setProperty(group, "active", platform::Dynamic(false)));
    EXPECT_FALSE(group.active);
}

}  // namespace
