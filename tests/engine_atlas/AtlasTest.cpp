/*
 * Checks the texture atlas, which packs images into one growing bitmap and hands out nodes and
 * frames for them. An added image takes a free rectangle of the node tree; if none fits, the atlas
 * grows to the right or downward, within its maximum, and if that fails too the image is refused
 * with null. Node rectangles include a one pixel border to the right and below, while frames cover
 * only the image. The tests compare node boxes, atlas sizes and pixels, and rely on the fixture to
 * reset the caches, signals and texture limit they share.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/atlas/VxAtlas.h"
#include "engine/bitmaputil/VxBitmapDataPool.h"
#include "engine/core/SignalFrontEnd.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "platform/bitmap/BitmapData.h"

using vx::VxAtlas;
using vx::VxPoint;
using vx::VxRect;

namespace {

std::shared_ptr<platform::BitmapData> image(int w, int h, uint32_t color = 0xFF336699) {
    return platform::BitmapData::create(w, h, true, color);
}

// Node rectangle as plain integers, so a whole layout is compared in one expectation. The order is
// x, y, width, height.
struct Box {
    int x, y, w, h;
    bool operator==(const Box&) const = default;
};

Box boxOf(const vx::VxNode::Ptr& node) { return {node->x(), node->y(), node->width(), node->height()}; }

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        // With 0 the renderer sets no limit, so only the atlas's own maximum counts. The hook is
        // static, which is why TearDown puts it back for the next test.
        VxAtlas::maxTextureSize = [] { return 0; };
    }
    void TearDown() override {
        VxAtlas::maxTextureSize = [] { return 0; };
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        vx::VxBitmapDataPool::resetStatics();
    }
};

TEST_F(AtlasTest, DefaultAtlasPlacesGrowsRightAndFramesExactImages) {
    auto atlas = VxAtlas::create("packed");
    auto first = atlas->addNode(image(100, 50), std::string("a"));
    ASSERT_TRUE(first);
    // 100 x 50 plus the border makes 101 x 51. The bitmap has the minimum size of 128 x 128, not
    // the size of the image.
    EXPECT_EQ(boxOf(first), (Box{0, 0, 101, 51}));
    ASSERT_TRUE(atlas->get_bitmapData());
    EXPECT_EQ(atlas->get_bitmapData()->width(), 128);
    EXPECT_EQ(atlas->get_bitmapData()->height(), 128);

    auto second = atlas->addNode(image(20, 20), std::string("b"));
    // The strip right of the first node is 128 - 101 = 27 wide, enough for 21.
    EXPECT_EQ(boxOf(second), (Box{101, 0, 21, 21}));

    auto third = atlas->addNode(image(200, 200), std::string("c"));
    ASSERT_TRUE(third);
    // 201 x 201 fits nowhere. Growing right gives 329 x 201 and growing down 201 x 329; the areas
    // are equal, and the tie goes to the right.
    EXPECT_EQ(boxOf(third), (Box{128, 0, 201, 201}));
    EXPECT_EQ(atlas->get_width(), 329);
    EXPECT_EQ(atlas->get_height(), 201);
    EXPECT_EQ(atlas->get_bitmapData()->width(), 329);

    auto frames = atlas->getAtlasFrames();
    ASSERT_TRUE(frames);
    auto frame = frames->getByName("a");
    ASSERT_TRUE(frame);
    // The frame leaves out the border that the node includes.
    EXPECT_EQ(frame->get_frame()->width, 100);
    EXPECT_EQ(frame->get_frame()->height, 50);
    EXPECT_EQ(frame->sourceSize->x(), 100);
    // Frames of images baked after the collection exists join it at once.
    atlas->addNode(image(5, 5), std::string("d"));
    EXPECT_TRUE(frames->getByName("d"));
    EXPECT_TRUE(first->getImageFrame());
}

TEST_F(AtlasTest, SmallMinimumGrowsDownward) {
    VxPoint minSize(16, 16);
    auto atlas = VxAtlas::create("small", false, 1, false, &minSize);
    // The image alone needs 31 x 11, so the width grows past the minimum while the height stays at
    // 16.
    EXPECT_EQ(boxOf(atlas->addNode(image(30, 10), std::string("a"))), (Box{0, 0, 31, 11}));
    EXPECT_EQ(atlas->get_width(), 31);
    EXPECT_EQ(atlas->get_height(), 16);
    // Growing right would give 72 x 16 = 1152 pixels, growing down 41 x 27 = 1107. The smaller
    // area wins, so the node starts at y = 16.
    EXPECT_EQ(boxOf(atlas->addNode(image(40, 10), std::string("b"))), (Box{0, 16, 41, 11}));
    EXPECT_EQ(atlas->get_width(), 41);
    EXPECT_EQ(atlas->get_height(), 27);
}

TEST_F(AtlasTest, SizeRulesOfTheSetters) {
    auto pow2 = VxAtlas::create("pow2", true);
    pow2->addNode(image(200, 100), std::string("a"));
    // The needed 201 x 101 is rounded up to 256 x 128.
    EXPECT_EQ(pow2->get_width(), 256);
    EXPECT_EQ(pow2->get_height(), 128);

    VxPoint bigMin(2048, 2048), bigMax(4096, 4096);
    auto big = VxAtlas::create("big", false, 1, false, &bigMin, &bigMax);
    // The minimum of 2048 is not taken over and stays at 128, although the maximum of 4096 is
    // accepted.
    EXPECT_EQ(big->get_minWidth(), 128);
    EXPECT_EQ(big->get_minHeight(), 128);
    EXPECT_EQ(big->get_maxWidth(), 4096);
    EXPECT_EQ(big->get_maxHeight(), 4096);

    VxPoint wideMax(700, 700);
    auto wide = VxAtlas::create("wide", false, 1, false, nullptr, &wideMax);
    wide->addNode(image(599, 10), std::string("a"));
    ASSERT_EQ(wide->get_width(), 600);
    // A refused setter changes nothing and returns the value still in force.
    EXPECT_FALSE(wide->set_powerOfTwo(true));  // 1024 would pass the maximum
    EXPECT_FALSE(wide->get_powerOfTwo());
    EXPECT_EQ(wide->get_width(), 600);
    EXPECT_EQ(wide->set_maxWidth(500), 700);  // below the current width: refused
    EXPECT_EQ(wide->get_maxWidth(), 700);
}

TEST_F(AtlasTest, KeysAndListsAreCheckedBeforeAnythingIsAdded) {
    auto atlas = VxAtlas::create("keys");
    auto node = atlas->addNode(image(10, 10), std::string("same"));
    // A known key returns its existing node and the new image is ignored, even though its size
    // differs.
    EXPECT_EQ(atlas->addNode(image(50, 50), std::string("same")), node);
    EXPECT_EQ(atlas->nodes.size(), 1u);
    EXPECT_FALSE(atlas->addNode(image(10, 10)));  // a bare bitmap has no key

    // Two images for three keys: the lengths are compared first, so not even the first pair goes
    // in.
    EXPECT_EQ(atlas->addNodes({image(4, 4), image(5, 5)}, {"x", "y", "z"}), nullptr);
    EXPECT_EQ(atlas->nodes.size(), 1u);
}

TEST_F(AtlasTest, NodeSizeReadsTruncatedAndWritesItsRectangle) {
    auto atlas = VxAtlas::create("node");
    // Fractions are cut toward zero: -2.7 becomes -2, where rounding down would give -3.
    auto node = std::make_shared<vx::VxNode>(VxRect::get(1.9, -2.7, 10.5, 4.99), atlas);
    EXPECT_EQ(boxOf(node), (Box{1, -2, 10, 4}));
    EXPECT_EQ(node->set_width(7), 7);
    EXPECT_EQ(node->set_height(3), 3);
    EXPECT_EQ(node->rect->width, 7);
    EXPECT_EQ(node->rect->height, 3);
    // An exact fit counts as fitting.
    EXPECT_TRUE(node->canPlace(7, 3));
    EXPECT_FALSE(node->canPlace(8, 3));
}

TEST_F(AtlasTest, QueueAddsWidestFirst) {
    auto atlas = VxAtlas::create("queue");
    atlas->createQueue()
        .addToQueue(image(10, 5), "ten")
        .addToQueue(image(30, 5), "thirty")
        .addToQueue(image(20, 5), "twenty");
    // The queue is worked off by width, not in the order of adding, so "thirty" gets the corner
    // although it was added second.
    atlas->generateFromQueue();
    // The first image placed is the one at the corner.
    EXPECT_EQ(atlas->getNode("thirty")->x(), 0);
    EXPECT_EQ(atlas->getNode("thirty")->y(), 0);
    EXPECT_EQ(atlas->nodes.size(), 3u);
}

TEST_F(AtlasTest, LibGdxTextWritesEveryRegion) {
    auto atlas = VxAtlas::create("gdx", false, 1, true);
    atlas->addNode(image(10, 4), std::string("a"));
    // The whole text is compared, so line breaks and indents count as much as the values.
    EXPECT_EQ(atlas->getLibGdxData(),
              "\ngdx\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
              "a\n  rotate: false\n  xy: 0, 0\nsize: 5, 11\norig: 5, 11\n  offset: 0, 0\n  index: -1\n");
}

TEST_F(AtlasTest, ClearStartsAgainFromTheMinimum) {
    auto atlas = VxAtlas::create("again");
    atlas->addNode(image(300, 10), std::string("a"));
    atlas->clear();
    // The atlas had grown to hold a node 301 wide; clearing returns it to the minimum and drops
    // the bitmap until the next image arrives.
    EXPECT_EQ(atlas->get_width(), 128);
    EXPECT_TRUE(atlas->nodes.empty());
    EXPECT_FALSE(atlas->get_bitmapData());
    EXPECT_EQ(boxOf(atlas->addNode(image(10, 10), std::string("b"))), (Box{0, 0, 11, 11}));
    atlas->destroy();
    // A destroyed atlas accepts no more images and answers with null.
    EXPECT_FALSE(atlas->addNode(image(10, 10), std::string("c")));
}

// Refusal: an image that cannot fit comes back null and leaves the layout and pixels alone.
TEST_F(AtlasTest, ImagesThatCannotFitAreRefused) {
    VxPoint max(256, 256);
    auto atlas = VxAtlas::create("tight", false, 1, false, nullptr, &max);
    EXPECT_FALSE(atlas->addNode(image(300, 10), std::string("wide")));
    // A root without a child shows that the refused image did not split the tree.
    EXPECT_FALSE(atlas->root->left);
    ASSERT_TRUE(atlas->addNode(image(200, 200), std::string("a")));
    auto pixels = atlas->get_bitmapData();
    // A node of 101 x 101 beside or below the 201 x 201 one would need 302 pixels, more than the
    // maximum of 256.
    EXPECT_FALSE(atlas->addNode(image(100, 100), std::string("b")));
    EXPECT_FALSE(atlas->hasNodeWithName("b"));
    EXPECT_EQ(atlas->get_width(), 201);
    EXPECT_EQ(atlas->get_height(), 201);
    // The same bitmap object shows that no larger one was made for the attempt.
    EXPECT_EQ(atlas->get_bitmapData(), pixels);
    // 201 + 51 = 252 stays within 256.
    EXPECT_TRUE(atlas->addNode(image(50, 100), std::string("c")));  // this one still fits beside it
}

TEST_F(AtlasTest, NeverGrowsPastTheRenderersTextureSize) {
    // This limit is below the atlas's own maximum, so it is the one that decides.
    VxAtlas::maxTextureSize = [] { return 200; };
    auto atlas = VxAtlas::create("gpu");
    int placed = 0;
    for (int i = 0; i < 40; ++i)
        if (atlas->addNode(image(30, 30), "tile" + std::to_string(i))) ++placed;
    EXPECT_GT(placed, 10);
    // Tiles take 31 pixels with their border and 200 / 31 leaves room for 6 in a row, so at most
    // 36 of the 40 can be placed. The lower bound is loose and does not fix the exact layout.
    EXPECT_LT(placed, 40);
    EXPECT_LE(atlas->get_width(), 200);
    EXPECT_LE(atlas->get_height(), 200);
    EXPECT_FALSE(atlas->addNode(image(250, 10), std::string("huge")));
}

// Every set of rectangles ends up packed without two images sharing a pixel, each baked
// where its node says.
TEST_F(AtlasTest, PackedImagesNeverOverlap) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        bool powerOfTwo, rotate;
    };
    std::vector<std::pair<int, int>> mixed;
    // 37 shares no factor with 60, so the widths run through all values 5..64 once in a mixed
    // order. The heights lie within 3..47. Image 1, for example, is 42 x 11.
    for (int i = 0; i < 60; ++i) mixed.emplace_back(5 + (i * 37) % 60, 3 + (i * 53) % 45);
    for (const Case& c : {
             Case{"squares", {{32, 32}, {32, 32}, {32, 32}, {32, 32}, {32, 32}, {32, 32}}, false, false},
             Case{"strips", {{120, 4}, {4, 120}, {60, 8}, {8, 60}, {100, 2}, {2, 100}}, false, true},
             Case{"mixed", mixed, false, false},
             Case{"mixed power of two", mixed, true, false},
             Case{"mixed turned", mixed, false, true},
         }) {
        auto atlas = VxAtlas::create(c.what, c.powerOfTwo, 1, c.rotate);
        std::vector<std::pair<vx::VxNode::Ptr, uint32_t>> placed;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            // The number is part of the color, so a pixel tells which image it came from. Adding 1
            // keeps the first image from being plain black.
            const uint32_t color = 0xFF000000u | static_cast<uint32_t>(i + 1);
            auto node = atlas->addNode(image(c.sizes[i].first, c.sizes[i].second, color), "n" + std::to_string(i));
            ASSERT_TRUE(node) << c.what << " " << i;
            placed.emplace_back(node, color);
        }
        // Checked after everything is placed, so pixels lost while the atlas grew would show up
        // here.
        for (size_t i = 0; i < placed.size(); ++i) {
            Box a = boxOf(placed[i].first);
            EXPECT_LE(a.x + a.w, atlas->get_width()) << c.what;
            EXPECT_LE(a.y + a.h, atlas->get_height()) << c.what;
            EXPECT_EQ(atlas->get_bitmapData()->getPixel32(a.x, a.y), placed[i].second) << c.what << " " << i;
            // The last image pixel lies at width - 2, because the node's last column and row are
            // border. A 32 pixel image has a node of 33 and its last pixel at 31.
            EXPECT_EQ(atlas->get_bitmapData()->getPixel32(a.x + a.w - 2, a.y + a.h - 2), placed[i].second) << c.what;
            for (size_t j = i + 1; j < placed.size(); ++j) {
                Box b = boxOf(placed[j].first);
                // Two boxes are apart when one ends at or before the start of the other on either
                // axis; touching edges are allowed.
                const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << c.what << ": " << i << " and " << j;
            }
        }
    }
}

}  // namespace

namespace {

// A turned image is baked a quarter turn clockwise and its atlas frame turns it back:
// painting the frame gives the source pixels.
TEST_F(AtlasTest, TurnedImageFramePaintsTheSourcePixels) {
    VxPoint minSize(16, 16);
    auto atlas = VxAtlas::create("turned", false, 1, true, &minSize);
    // This leaves an atlas of 31 x 16 with a free strip 5 high under the 11 rows of "flat". The
    // next image is chosen to fit only there, and only when turned.
    ASSERT_TRUE(atlas->addNode(image(30, 10), std::string("flat")));
    auto source = image(4, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 4; ++x) source->setPixel32(x, y, 0xFF000000u | uint32_t(x << 16) | uint32_t(y << 8));
    // Red holds x and green holds y, so no two pixels are alike and a wrong turn or a mirrored
    // image is noticed. With its border the image is 5 x 21, and turned it is 21 x 5.
    auto node = atlas->addNode(source, std::string("tall"));
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->rotated);
    EXPECT_EQ(boxOf(node), (Box{0, 11, 21, 5}));

    auto frames = atlas->getAtlasFrames();
    ASSERT_TRUE(frames);
    auto frame = frames->getByName("tall");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->angle, -90);
    // The frame rectangle describes the turned area in the atlas, while the source size keeps the
    // upright 4 x 20.
    EXPECT_EQ(frame->get_frame()->width, 20);
    EXPECT_EQ(frame->get_frame()->height, 4);
    EXPECT_EQ(frame->sourceSize->x(), 4);
    EXPECT_EQ(frame->sourceSize->y(), 20);
    auto painted = frame->paint();
    ASSERT_EQ(painted->width(), 4);
    ASSERT_EQ(painted->height(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(painted->getPixel32(x, y), source->getPixel32(x, y)) << x << ", " << y;
}

}  // namespace

namespace {

// When the next screen is created, an atlas that does not persist is destroyed; one that
// persists only when its graphic exists and nothing uses it.
TEST_F(AtlasTest, NextScreenDestroysAnAtlasUnlessItPersistsAndIsInUse) {
    struct Case {
        const char* what;
        bool persist, graphic;
        int uses;
        bool destroyed;
    };
    // The use count matters only once a graphic exists, so the second case survives with no uses
    // at all.
    for (const Case& c : {
             Case{"not persistent", false, false, 0, true},
             Case{"persistent without graphic", true, false, 0, false},
             Case{"persistent and unused", true, true, 0, true},
             Case{"persistent and in use", true, true, 1, false},
         }) {
        auto atlas = VxAtlas::create(c.what);
        // Set before the graphic is requested, since the graphic is expected to carry the same
        // flag.
        atlas->set_persist(c.persist);
        ASSERT_TRUE(atlas->addNode(image(10, 10), std::string("a"))) << c.what;
        if (c.graphic) {
            auto graphic = atlas->get_graphic();
            ASSERT_TRUE(graphic) << c.what;
            EXPECT_EQ(graphic->persist, c.persist) << c.what;
            graphic->set_useCount(c.uses);
        }
        // Announces the next screen without creating one.
        vx::VxG::signals->preStateCreate.dispatch(nullptr);
        // A destroyed atlas is recognized by its missing root.
        EXPECT_EQ(atlas->root == nullptr, c.destroyed) << c.what;
        EXPECT_EQ(atlas->hasNodeWithName("a"), !c.destroyed) << c.what;
        vx::VxG::signals->preStateCreate.dispatch(nullptr);  // a destroyed atlas listens no more
        // Ends the surviving atlases, so that they do not hear the signal sent for the next case;
        // for the others it is a repeated destroy.
        atlas->destroy();
    }
}

}  // namespace

namespace {

// Tiles stamped with spacing and border pixels come back as frames of exactly the source
// tiles, on the first request and on a later one for the same key.
TEST_F(AtlasTest, SpacedAndBorderedTilesShowTheSourceTiles) {
    struct Case {
        const char* what;
        double spaceX, spaceY, borderX, borderY;
    };
    auto source = image(20, 10);
    // The color encodes the position, so a tile read one pixel off would differ.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) source->setPixel32(x, y, 0xFF000000u | uint32_t(x << 16) | uint32_t(y << 8));
    for (const Case& c :
         {Case{"border 1", 0, 0, 1, 1}, Case{"spaced, uneven border", 3, 2, 2, 1}, Case{"no border", 1, 0, 0, 0}}) {
        auto atlas = VxAtlas::create(c.what);
        // The spacing is passed in by each caller because the call changes that point.
        auto request = [&](VxPoint::Ptr spacing) {
            return atlas->addNodeWithSpacesAndBorders(source, std::string("strip"), VxPoint::get(10, 10), spacing,
                                                      VxPoint::get(c.borderX, c.borderY));
        };
        auto spacing = VxPoint::get(c.spaceX, c.spaceY);
        auto first = request(spacing);
        // The point now holds the full distance between tiles: a spacing of 3 with a border of 2
        // becomes 3 + 2 * 2 = 7.
        EXPECT_EQ(spacing->x(), c.spaceX + 2 * c.borderX) << c.what;
        EXPECT_EQ(spacing->y(), c.spaceY + 2 * c.borderY) << c.what;
        // Needs a fresh point, as the first one already includes the borders. The key is known by
        // now, so the node count stays at 1.
        auto again = request(VxPoint::get(c.spaceX, c.spaceY));
        EXPECT_EQ(atlas->nodes.size(), 1u) << c.what;
        for (const auto& tiles : {first, again}) {
            ASSERT_TRUE(tiles) << c.what;
            // The 20 x 10 source holds two tiles of 10 x 10.
            ASSERT_EQ(tiles->frames.size(), 2u) << c.what;
            for (int t = 0; t < 2; ++t) {
                auto painted = tiles->frames[t]->paint();
                ASSERT_EQ(painted->width(), 10) << c.what;
                ASSERT_EQ(painted->height(), 10) << c.what;
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 10; ++x)
                        ASSERT_EQ(painted->getPixel32(x, y), source->getPixel32(10 * t + x, y))
                            << c.what << ": tile " << t << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace

namespace {

// Growing the atlas for an image that fits nowhere: with rotation allowed the image is turned
// when that makes the smaller atlas.
TEST_F(AtlasTest, GrowthTurnsAnImageWhenThatMakesTheSmallerAtlas) {
    struct Case {
        const char* what;
        bool rotate;
        Box node;
        bool turned;
        int width, height;
    };
    // Starting from 31 x 16, the upright 5 x 41 node needs 36 x 41 = 1476 pixels at the right or
    // 31 x 57 = 1767 below. Turned to 41 x 5 and placed below, it needs only 41 x 21 = 861, so it
    // is turned where that is allowed.
    for (const Case& c : {Case{"rotation allowed", true, {0, 16, 41, 5}, true, 41, 21},
                          Case{"no rotation", false, {31, 0, 5, 41}, false, 36, 41}}) {
        VxPoint minSize(16, 16);
        auto atlas = VxAtlas::create(c.what, false, 1, c.rotate, &minSize);
        // The strip left under this image is 31 x 5, too short for the turned 41 x 5 node, so the
        // atlas has to grow in both cases.
        ASSERT_TRUE(atlas->addNode(image(30, 10), std::string("flat")));
        auto node = atlas->addNode(image(4, 40), std::string("tall"));
        ASSERT_TRUE(node) << c.what;
        EXPECT_EQ(boxOf(node), c.node) << c.what;
        EXPECT_EQ(node->rotated, c.turned) << c.what;
        EXPECT_EQ(atlas->get_width(), c.width) << c.what;
        EXPECT_EQ(atlas->get_height(), c.height) << c.what;
    }
}

}  // namespace
