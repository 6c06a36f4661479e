/*
 * Exercises single frames and the collections that hold them: matrices, texture coordinates,
 * painting, clipping, sorting, lookup and destruction. The tests share a fixture with a 64 by 32
 * graphic and an initially empty atlas on it, and most add frames through one helper whose regions
 * are given in pixels of that graphic. Expected values are written out as numbers, so a change in
 * the geometry rules shows up as a plain mismatch. The graphic's size matters throughout, since
 * texture coordinates and clamped edges are derived from it.
 */
#include <array>

#include "FramesTest.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/graphics/frames/VxFrame.h"
#include "platform/bitmap/BitmapData.h"

using namespace vx;

namespace {

// Puts the matrix into the same order as the frame's cached arrays, so one array comparison covers
// all six terms.
std::array<double, 6> values(const VxMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// A frame of a 64 by 32 graphic cut at `region` with the given offset, source size and angle.
VxFrame::Ptr frameOf(const VxAtlasFrames::Ptr& atlas, const std::string& name, VxRect::Ptr region, double ox, double oy,
                     double sw, double sh, int angle = 0, bool flipX = false) {
    // The atlas takes the source size before the offset, the reverse of this helper's own order.
    // Swapping them would compile, as both are points.
    return atlas->addAtlasFrame(region, VxPoint::get(sw, sh), VxPoint::get(ox, oy), name, angle, flipX);
}

class FrameTest : public FramesTest {
protected:
    void SetUp() override {
        // The base goes first: it resets the engine and asset state that the graphic and atlas
        // below are then built on.
        FramesTest::SetUp();
        graphic = cache().create(64, 32, 0xFF000000);
        atlas = VxFramesCollection::make<VxAtlasFrames>(graphic);
    }
    VxGraphic::Ptr graphic;
    VxAtlasFrames::Ptr atlas;
};

}  // namespace

TEST_F(FrameTest, CachedMatricesOfPlainAndTurnedRegions) {
    auto plain = frameOf(atlas, "plain", VxRect::get(3, 4, 10, 20), 5, 7, 20, 30);
    // The tile matrix carries only the offset, 5 and 7; where the region lies in the graphic plays
    // no part in it.
    EXPECT_EQ(plain->tileMatrix, (std::array<double, 6>{1, 0, 0, 1, 5, 7}));
    // The blit matrix also takes off the region's origin, giving 2 and 3, because it moves pixels
    // from their place in the whole graphic to their place in the frame.
    EXPECT_EQ(plain->blitMatrix, (std::array<double, 6>{1, 0, 0, 1, 5 - 3, 7 - 4}));

    auto turned = frameOf(atlas, "turned", VxRect::get(0, 0, 10, 20), 1, 2, 30, 30, -90);
    // A point (x, y) goes to (y + 1, 12 - x). The 10 is the region's width, which brings the
    // turned picture back to positive coordinates before the offset 1, 2 is added.
    EXPECT_EQ(turned->tileMatrix, (std::array<double, 6>{0, -1, 1, 0, 0 + 1, 10 + 2}));
    VxMatrix m;
    turned->prepareBlitMatrix(m, false);
    platform::Point a = m.transformPoint({0, 0}), b = m.transformPoint({10, 20});
    // The two opposite corners land at (1, 12) and (21, 2), so the 10 by 20 region covers 20 by 10
    // pixels starting at the offset.
    EXPECT_EQ(a, (platform::Point{1, 12}));
    EXPECT_EQ(b, (platform::Point{21, 2}));

    auto uv = plain->uv;
    EXPECT_DOUBLE_EQ(uv->x, 3.0 / 64);
    // The width and height of `uv` hold the right and bottom edges, not sizes: 3 + 10 = 13 over
    // 64, and 4 + 20 = 24 over 32.
    EXPECT_DOUBLE_EQ(uv->width, 13.0 / 64);
    EXPECT_DOUBLE_EQ(uv->height, 24.0 / 32);
}

TEST_F(FrameTest, PrepareMatrixMirrorsWhereCallerAndFrameFlipsDiffer) {
    // The frame is stored flipped in x and its source width is 10.9, which the mirror truncates to
    // 10.
    auto mirrored = frameOf(atlas, "m", VxRect::get(0, 0, 10, 8), 0, 0, 10.9, 8, 0, true);
    VxMatrix m;
    // The caller's flip equals the frame's own, so the two cancel out and the matrix stays the
    // identity.
    EXPECT_EQ(values(mirrored->prepareMatrix(m, 0, true)), (std::array<double, 6>{1, 0, 0, 1, 0, 0}));
    // The flips differ, so x goes to 10 - x: the negative scale is followed by a shift of the
    // truncated width.
    EXPECT_EQ(values(mirrored->prepareMatrix(m, 0, false)), (std::array<double, 6>{-1, 0, 0, 1, 10, 0}));
    // With a rotation the truncated height is the mirror's width.
    EXPECT_EQ(values(mirrored->prepareMatrix(m, 90, false)), (std::array<double, 6>{0, 1, 1, 0, 0, 0}));

    VxG::renderBlit = true;
    VxG::renderTile = false;
    // In blit mode neither the 90 degree turn nor the flips reach the matrix; it comes back as the
    // identity.
    EXPECT_EQ(values(mirrored->prepareMatrix(m, 90, false, true)), (std::array<double, 6>{1, 0, 0, 1, 0, 0}));
}

TEST_F(FrameTest, PaintOfEmptyFramePreparesTheDestination) {
    auto size = VxPoint::get(12, 7);
    auto empty = graphic->getEmptyFrame(*size);
    // With no destination given, a bitmap of the source size is made, and an empty frame leaves it
    // fully transparent.
    auto made = empty->paint();
    EXPECT_EQ(made->width(), 12);
    EXPECT_EQ(made->height(), 7);
    EXPECT_EQ(made->getPixel32(0, 0), 0u);

    auto wrong = platform::BitmapData::create(3, 3, true, 0xFFFFFFFF);
    // The 3 by 3 destination doesn't match the 12 by 7 source size. With the last argument true it
    // is disposed and a new bitmap comes back, so a caller must go on with the returned pointer.
    auto replaced = empty->paint(wrong, nullptr, false, true);
    EXPECT_NE(replaced, wrong);
    EXPECT_TRUE(wrong->disposed());
    EXPECT_EQ(replaced->width(), 12);
}

TEST_F(FrameTest, ClipAndSubFrame) {
    auto f = frameOf(atlas, "f", VxRect::get(10, 10, 8, 6), 2, 3, 12, 10);
    auto miss = VxRect::get(30, 30, 5, 5);
    auto clipped = f->clipTo(*miss);
    // A clip that misses the region gives an empty frame rather than null. It keeps the name and
    // the full source size, while region width and offset drop to zero.
    EXPECT_EQ(clipped->type, VxFrame::EMPTY);
    EXPECT_EQ(clipped->name, "f");
    EXPECT_EQ(clipped->sourceSize->x(), 12);
    EXPECT_EQ(clipped->get_frame()->width, 0);
    EXPECT_EQ(clipped->offset->x(), 0);
    EXPECT_EQ(miss->x, 30);  // shifted back

    // The clip is in source coordinates. Taking off the offset 2, 3 gives (2, 1) inside the
    // region, and adding the region's origin 10, 10 gives (12, 11). The new offset is 4, 4, so the
    // remaining pixels stay where they were in the source.
    auto part = VxRect::get(4, 4, 4, 4);
    auto kept = f->clipTo(*part);
    EXPECT_EQ(kept->type, VxFrame::REGULAR);
    EXPECT_EQ(kept->get_frame()->x, 12);
    EXPECT_EQ(kept->get_frame()->y, 11);
    EXPECT_EQ(kept->offset->x(), 4);
    EXPECT_EQ(kept->offset->y(), 4);

    // Negative offsets are ignored by subFrameTo.
    auto neg = frameOf(atlas, "neg", VxRect::get(0, 0, 8, 8), -2, -2, 8, 8);
    // Were the offset -2 applied, the part would start at 3, 3. It starts at 1, 1 instead, the
    // offset is carried over as it was, and the source size becomes that of the part.
    auto r = VxRect::get(1, 1, 4, 4);
    auto sub = neg->subFrameTo(*r);
    EXPECT_EQ(sub->get_frame()->x, 1);
    EXPECT_EQ(sub->get_frame()->y, 1);
    EXPECT_EQ(sub->offset->x(), -2);
    EXPECT_EQ(sub->sourceSize->x(), 4);
}

TEST_F(FrameTest, SortByTheNumberBetweenPrefixAndSuffix) {
    std::vector<VxFrame::Ptr> frames;
    for (const char* n : {"walk10.png", "walk9.png", "walk.png", "walk1.png", "walk01.png", "walk0x10.png"}) {
        // These frames belong to no collection; sorting needs only their names.
        frames.push_back(std::make_shared<VxFrame>(graphic));
        frames.back()->name = n;
    }
    // Cutting four characters from each end leaves "10" and "9", compared as numbers. Compared as
    // text, "10" would come first.
    EXPECT_GT(VxFrame::sortByName(*frames[0], *frames[1], 4, 4), 0);
    VxFrame::sort(frames, 4, 4);
    std::vector<std::string> order;
    for (auto& f : frames) order.push_back(*f.get()->name);
    // "walk.png" has nothing between prefix and suffix and sorts before 1. "1" and "01" are equal
    // and keep their input order, and "0x10" comes last, in line with a hexadecimal reading of 16.
    EXPECT_EQ(order, (std::vector<std::string>{"walk.png", "walk1.png", "walk01.png", "walk9.png", "walk10.png",
                                               "walk0x10.png"}));
}

TEST_F(FrameTest, DestroyIsSafeTwiceAndReleasesGeometry) {
    auto f = frameOf(atlas, "d", VxRect::get(0, 0, 4, 4), 0, 0, 4, 4);
    f->destroy();
    f->destroy();
    EXPECT_FALSE(f->get_frame());
    EXPECT_FALSE(f->parent());
    EXPECT_FALSE(f->name);
    // Copying a destroyed frame still returns a frame, so the copy has to cope with the missing
    // region and name.
    auto target = f->copyTo();
    EXPECT_TRUE(target);
}

TEST_F(FrameTest, CollectionDebugTextListsFramesAndKind) {
    frameOf(atlas, "a", VxRect::get(0, 0, 4, 4), 0, 0, 4, 4);
    auto user = VxFramesCollection::make<VxFramesCollection>(graphic, VxFrameCollectionType::user("glyphs"));
    // A user collection prints its own type name in brackets after USER, where built-in kinds
    // print just the kind.
    struct Case {
        VxFramesCollection::Ptr collection;
        std::string text;
    };
    for (const auto& c :
         {Case{atlas, "(frames: [(name: a)] | type: ATLAS)"}, Case{user, "(frames: [] | type: USER(glyphs))"}})
        EXPECT_EQ(c.collection->toString(), c.text);
}

TEST_F(FrameTest, CheckFrameClampsEachEdgeToTheGraphic) {
    struct Case {
        double x, y, w, h;
        // Expected x, y, width and height. Edges are clamped, not sizes: -5 with width 20 ends at
        // 15, so 15 remain, and 70 with width 5 has both edges moved to 64, so the width is 0.
        std::array<double, 4> clamped;
    };
    // The graphic is 64 by 32.
    for (const auto& c :
         {Case{-5, -5, 20, 20, {0, 0, 15, 15}}, Case{60, 0, 10, 5, {60, 0, 4, 5}}, Case{70, 0, 5, 5, {64, 0, 0, 5}},
          Case{0, 40, 5, 5, {0, 32, 5, 0}}, Case{-10, -10, 100, 100, {0, 0, 64, 32}}}) {
        auto rect = VxRect::get(c.x, c.y, c.w, c.h);
        VxRect& result = atlas->checkFrame(*rect, "ignored");
        // The rectangle passed in is changed in place and returned by reference; a caller that
        // still needs the old values must copy them first.
        EXPECT_EQ(&result, rect.get());
        EXPECT_EQ((std::array<double, 4>{rect->x, rect->y, rect->width, rect->height}), c.clamped)
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST_F(FrameTest, FirstFrameOfANameWinsAndUnnamedFramesAreOnlyListed) {
    auto first = frameOf(atlas, "a", VxRect::get(0, 0, 4, 4), 0, 0, 4, 4);
    auto size = VxPoint::get(9, 9), offset = VxPoint::get(1, 1);
    // Read after both points are taken from the pool, so a refused call that gave them back would
    // show as a longer pool.
    int spare = VxPoint::pool().get_length();
    EXPECT_EQ(atlas->addAtlasFrame(VxRect::get(8, 8, 2, 2), size, offset, "a"), first);
    EXPECT_EQ(VxPoint::pool().get_length(), spare);  // the refused call keeps its points
    EXPECT_EQ(size->x(), 9);

    auto unnamed = atlas->addAtlasFrame(VxRect::get(4, 0, 4, 4), VxPoint::get(4, 4), VxPoint::get(0, 0));
    auto empty = atlas->addEmptyFrame(VxRect(0, 0, 7, 5));
    EXPECT_EQ(atlas->get_numFrames(), 3);
    // Three frames are listed, but only "a" can be found through the hash.
    EXPECT_EQ(atlas->framesHash.size(), 1u);
    // A missing name is looked up in the list, where index 1 holds the frame added without one.
    EXPECT_EQ(atlas->getIndexByName(std::nullopt), 1);
    EXPECT_EQ(atlas->getIndexByName("a"), 0);
    EXPECT_EQ(atlas->getIndexByName("b"), -1);
    EXPECT_EQ(atlas->getFrameIndex(empty), 2);
    EXPECT_EQ(atlas->getFrameIndex(nullptr), -1);
    EXPECT_EQ(empty->sourceSize->x(), 7);
    EXPECT_EQ(empty->get_frame()->width, 0);
    // These are the two indexes just outside the valid range 0 to 2; both give null instead of
    // reading past the list.
    for (int index : {-1, 3}) EXPECT_FALSE(atlas->getByIndex(index)) << index;
    EXPECT_EQ(atlas->getByIndex(1), unnamed);
}

TEST_F(FrameTest, CollectionsWithoutGraphicOrTypeRegisterNowhere) {
    auto untyped = VxFramesCollection::make<VxFramesCollection>(graphic);
    // With no graphic there is nothing to be listed on, yet the collection is still built, with a
    // zero border by default.
    auto orphan = VxFramesCollection::make<VxFramesCollection>(nullptr, VxFrameCollectionType::ATLAS);
    EXPECT_FALSE(untyped->type);
    EXPECT_EQ(orphan->border->x(), 0);
    atlas->destroy();
    // Only the fixture's atlas is listed, and it stays listed once destroyed.
    const auto& listed = graphic->getFramesCollections(VxFrameCollectionType::ATLAS);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], atlas);
}
