/*
 * Checks that tweens on a sprite's point, written as a path such as "scale.x", can be found,
 * cancelled and completed by that same path. Each point name gets two tweens, one per axis, so a
 * filter that looked only at the point and not at the field would match both.
 */
#include <gtest/gtest.h>

#include "engine/sprite/VxSprite.h"
#include "engine/tween/VarTween.h"
#include "platform/runtime/Properties.h"
#include "tests/engine_tween/TweenFixture.h"

using namespace vx;
using platform::Dynamic;
using vxtest::values;

namespace {

using SpritePointPaths = vxtest::TweenTest;

// A point of a real sprite read by name is one object, so tween filters find the tweens
// that write it.
TEST_F(SpritePointPaths, FiltersThroughAPointFindTheTweensThatWriteIt) {
    for (std::string name : {"scale", "offset", "origin", "velocity", "scrollFactor"}) {
        SCOPED_TRACE(name);
        auto sprite = VxSprite::create(0, 0);
        // Kept until the end of the pass, so the last check reads the point through an object
        // fetched before any tween existed.
        Dynamic first = platform::getProperty(*sprite, name);
        ASSERT_TRUE(first.isObject());
        EXPECT_EQ(first, platform::getProperty(*sprite, name));

        auto x = VxTween::tween(sprite, values({{(name + ".x").c_str(), 5}}), 1);
        auto y = VxTween::tween(sprite, values({{(name + ".y").c_str(), 7}}), 1);
        int seen = 0;
        manager->forEachTweensOf(sprite, {name + ".x"}, [&](VxTween& t) {
            EXPECT_EQ(&t, x.get());
            ++seen;
        });
        EXPECT_EQ(seen, 1);

        VxTween::cancelTweensOf(sprite, {name + ".x"});
        EXPECT_FALSE(listed(x));
        EXPECT_TRUE(listed(y));

        // Completing jumps to the end value of 7 without any time passing.
        VxTween::completeTweensOf(sprite, {name + ".y"});
        EXPECT_EQ(platform::getProperty(*first.objectRef(), "y").asFloat(), 7);
        // Empties the manager, so the next name starts without leftover tweens.
        manager->clear();
    }
}

}  // namespace
