// A cached graphic lives as long as a sprite showing it, however that sprite goes away,
// and solid panels cover what they are asked to without a bitmap of their size.
#include <vector>

#include "engine/camera/VxCamera.h"
#include "engine/sprite/VxSolidPanel.h"
#include "tests/engine_sprite/SpriteFixture.h"

using vx::BitmapCache;
using vx::VxG;
using vx::VxSprite;

// For each way a sprite can go, two sprites share one keyed graphic and go that way together. A
// cache clear afterwards may evict only graphics whose use count has fallen to 0.
TEST_F(SpriteTest, TheCacheEvictsAGraphicOnceItsSpritesAreGoneHoweverTheyWent) {
    enum class End { Destroyed, DroppedWithoutDestroy, DestroyedThenDropped, StillHeld };
    struct Case {
        const char* key;
        End end;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"destroyed", End::Destroyed, false},
        {"dropped", End::DroppedWithoutDestroy, false},
        {"destroyedThenDropped", End::DestroyedThenDropped, false},
        {"held", End::StillHeld, true},
    };
    // Keeps the sprite objects alive past their loop pass. For Destroyed this shows that destroy
    // alone gives up the graphic, and for StillHeld that a living user protects it. Sprites not
    // put here die at the end of the pass.
    std::vector<std::shared_ptr<VxSprite>> held;
    // Weak pointers, so that the test itself does not keep a graphic alive.
    std::vector<std::weak_ptr<vx::VxGraphic>> graphics;
    for (const Case& c : cases) {
        auto s = sprite();
        s->makeGraphic(64, 64, 0xFF000000, false, std::string(c.key));
        auto second = sprite();  // two users of one graphic, both going the same way
        second->loadGraphic(s->graphic);
        ASSERT_EQ(s->graphic->get_useCount(), 2) << c.key;
        graphics.push_back(s->graphic);
        if (c.end == End::Destroyed || c.end == End::DestroyedThenDropped) {
            s->destroy();
            second->destroy();
        }
        if (c.end == End::Destroyed || c.end == End::StillHeld) {
            held.push_back(s);
            held.push_back(second);
        }
    }
    // Runs once after all cases, so kept and evicted graphics lie in the cache side by side.
    BitmapCache::instance().clearCache();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(BitmapCache::instance().checkCache(cases[i].key), cases[i].kept) << cases[i].key;
        if (!cases[i].kept) {
            // Leaving the cache table is not enough: the object must be freed, which fails if a
            // destroyed but still held sprite keeps its pointer.
            EXPECT_TRUE(graphics[i].expired()) << cases[i].key;
        }
    }
}

TEST_F(SpriteTest, SolidPanelsShareATinyBitmapAndCoverTheirRectangle) {
    auto wide = vx::solidPanel(-100, -50, 2560, 1440, 0xFF000000);
    auto other = vx::solidPanel(10, 20, 3456, 1944, 0xFF000000);
    EXPECT_EQ(wide->graphic, other->graphic) << "one bitmap per colour";
    // At most 64 pixels in all, so the panel gets its size by scaling the small bitmap. The
    // position and size checks below make sure that the scaling does not shift the asked corner.
    EXPECT_LE(wide->graphic->width * wide->graphic->height, 64);
    EXPECT_EQ(wide->x, -100);
    EXPECT_EQ(wide->y, -50);
    EXPECT_DOUBLE_EQ(wide->get_width(), 2560);
    EXPECT_DOUBLE_EQ(wide->get_height(), 1440);
    EXPECT_EQ(wide->graphic->bitmap()->getPixel32(0, 0), 0xFF000000u);
}

TEST_F(SpriteTest, CoveringPanelsReachWhateverTheCameraShows) {
    struct Case {
        double zoom;
        bool grown;  // the camera shows more than the asked rectangle
    };
    // Zooming out widens the view about its centre. At 0.8 it is 1280 / 0.8 = 1600 wide and starts
    // at 640 - 800 = -160, beyond the asked -100, so the panel must grow. At 1 and above the view
    // lies inside the asked rectangle and the panel keeps its corner.
    for (const Case& c : {Case{1.05, false}, Case{1.0, false}, Case{0.8, true}, Case{0.465, true}}) {
        auto camera = vx::VxCamera::create(0, 0, 1280, 720);
        camera->set_zoom(c.zoom);
        auto panel = vx::coveringPanel(-100, -100, 2560, 1440, 0xFF000000, camera);
        // A scroll factor of 0 pins the panel to the view, otherwise scrolling could uncover an
        // edge.
        EXPECT_EQ(panel->scrollFactor->x(), 0) << c.zoom;
        EXPECT_LE(panel->x, std::min(-100.0, camera->viewOffsetX)) << c.zoom;
        EXPECT_LE(panel->y, std::min(-100.0, camera->viewOffsetY)) << c.zoom;
        // The asked right edge is -100 + 2560 = 2460 and the bottom one -100 + 1440 = 1340. The
        // panel has to reach whichever lies further out, that edge or the view's.
        EXPECT_GE(panel->x + panel->get_width(), std::max(2460.0, camera->viewOffsetWidth)) << c.zoom;
        EXPECT_GE(panel->y + panel->get_height(), std::max(1340.0, camera->viewOffsetHeight)) << c.zoom;
        EXPECT_EQ(panel->x < -100 || panel->y < -100, c.grown) << c.zoom;
    }
}
