/*
 * Exercises the pixel helpers on small solid bitmaps whose results can be worked out by hand:
 * channel blending, comparing, recolouring, memory size and sheets of rotated brushes. Blending,
 * recolouring and clipping change the objects passed in, so several tests work on copies or rely
 * on the state an earlier call left behind. The tests keep no state between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "engine/bitmaputil/VxBitmapDataUtil.h"
#include "engine/math/VxRect.h"
#include "platform/bitmap/BitmapData.h"

using platform::BitmapData;
using vx::VxBitmapDataUtil;

TEST(BitmapHelpers, MergeBlendsChannelsByMultiplier) {
    struct Case {
        int source, dest, multiplier, result;
    };
    // The result is (source x multiplier + dest x (256 - multiplier)) / 256, so 256 means all
    // source: (200 x 128 + 100 x 128) / 256 = 150. It is not clamped, and division rounds toward
    // zero: 255 x -44 / 256 is -43.8 and gives -43.
    for (const Case& c : {Case{200, 100, 128, 150}, Case{255, 0, 256, 255}, Case{255, 0, 0, 0}, Case{0, 255, 300, -43}})
        EXPECT_EQ(VxBitmapDataUtil::mergeColorComponent(c.source, c.dest, c.multiplier), c.result);

    auto source = BitmapData::create(4, 4, true, 0xFF00C800);
    auto dest = BitmapData::create(4, 4, true, 0x80FF6400);
    platform::Rectangle rect{0, 0, 4, 4};
    platform::Point point{0, 0};
    VxBitmapDataUtil::merge(source, rect, dest, point, 300, 128, 0, 256);
    // red: 0 x 300 + 255 x -44, over 256, clamps to 0; green averages; blue keeps; alpha copies.
    EXPECT_EQ(dest->getPixel32(2, 2), 0xFF009600u);
}

TEST(BitmapHelpers, MergeClipsTheCallersRectangleAndPoint) {
    auto source = BitmapData::create(10, 10, true, 0xFFFFFFFF);
    // The merge writes the clipped rectangle and point back to its arguments, so each case starts
    // from copies and states both the adjusted values and the columns painted.
    struct Case {
        platform::Rectangle rect;
        platform::Point point;
        double rectX, width, pointX;  // after clipping
        int firstX, lastX;            // destination columns written
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {-5, 0}, 5, 5, 0, 0, 4},  // a point left of the destination moves the rectangle right
        {{-3, 0, 10, 10}, {0, 0}, 0, 7, 3, 3, 9},  // a rectangle left of the source moves the point right
        {{6, 0, 10, 10}, {0, 0}, 6, 4, 0, 0, 3},   // cut at the source's right edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect.x);
        auto dest = BitmapData::create(10, 10, true, 0xFF000000);
        platform::Rectangle rect = c.rect;
        platform::Point point = c.point;
        // A multiplier of 256 in each channel copies the source unchanged, so white marks exactly
        // the columns written.
        VxBitmapDataUtil::merge(source, rect, dest, point, 256, 256, 256, 256);
        EXPECT_EQ(rect.x, c.rectX);
        EXPECT_EQ(rect.width, c.width);
        EXPECT_EQ(point.x, c.pointX);
        EXPECT_EQ(point.y, 0);
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(dest->getPixel32(x, 0), x >= c.firstX && x <= c.lastX ? 0xFFFFFFFFu : 0xFF000000u) << x;
    }

    auto dest = BitmapData::create(10, 10, true, 0xFF000000);
    // Starts at x = 20, beyond the 10 pixel wide source, so nothing overlaps.
    platform::Rectangle outside{20, 0, 5, 5};
    platform::Point origin{0, 0};
    VxBitmapDataUtil::merge(source, outside, dest, origin, 0, 0, 0, 0);
    EXPECT_EQ(dest->getPixel32(9, 9), 0xFF000000u);
}

// The result is a variant: the int 0 for equal bitmaps, -3 for different widths, -4 for different
// heights, or else a bitmap of differences. Equality goes by pixels, so a clone also gives 0.
TEST(BitmapHelpers, CompareGivesCodesOrADifferenceBitmap) {
    auto a = BitmapData::create(2, 2, true, 0xFF102030);
    EXPECT_EQ(std::get<int>(VxBitmapDataUtil::compare(a, a)), 0);
    EXPECT_EQ(std::get<int>(VxBitmapDataUtil::compare(a, BitmapData::create(3, 2))), -3);
    EXPECT_EQ(std::get<int>(VxBitmapDataUtil::compare(a, BitmapData::create(2, 3))), -4);
    EXPECT_EQ(std::get<int>(VxBitmapDataUtil::compare(a, a->clone())), 0);

    auto b = a->clone();
    b->setPixel32(1, 0, 0x80102030);
    b->setPixel32(0, 1, 0xFF202030);
    auto diff = std::get<VxBitmapDataUtil::BitmapPtr>(VxBitmapDataUtil::compare(a, b));
    // Only alpha differs here: 0xFF - 0x80 = 0x7F is stored as alpha over white.
    EXPECT_EQ(diff->getPixel32(1, 0), 0x7FFFFFFFu);
    // When colour differs, the channels are subtracted and wrap to a byte: red 0x10 - 0x20 = -16
    // becomes 0xF0, and the result is opaque.
    EXPECT_EQ(diff->getPixel32(0, 1), 0xFFF00000u);
    EXPECT_EQ(diff->getPixel32(1, 1), 0u);
    EXPECT_EQ(VxBitmapDataUtil::getDiff(0x10, 0x20), 0xF0);
}

TEST(BitmapHelpers, ReplaceColorStaysInsideTheBitmap) {
    auto bmd = BitmapData::create(3, 2, true, 0xFF000000);
    bmd->setPixel32(2, 0, 0xFFFF0000);
    bmd->setPixel32(0, 1, 0xFFFF0000);
    // Having no match gives nullopt, while a match without a request for positions gives an empty
    // list. The two must stay distinct.
    EXPECT_EQ(VxBitmapDataUtil::replaceColor(bmd, 0xFF00FF00, 0xFFFFFFFF), std::nullopt);
    // Works on a clone, so the two red pixels are still there for the next call.
    auto changed = VxBitmapDataUtil::replaceColor(bmd->clone(), 0xFFFF0000, 0xFFFFFFFF);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->empty());

    auto points = VxBitmapDataUtil::replaceColor(bmd, 0xFFFF0000, 0xFF0000FF, true);
    // Positions come row by row, so (2, 0) precedes (0, 1).
    ASSERT_EQ(points->size(), 2u);
    EXPECT_EQ((*points)[0]->x(), 2);
    EXPECT_EQ((*points)[0]->y(), 0);
    EXPECT_EQ((*points)[1]->x(), 0);
    EXPECT_EQ((*points)[1]->y(), 1);
    EXPECT_EQ(bmd->getPixel32(2, 0), 0xFF0000FFu);

    // A region reaching past the bitmap scans only what lies inside it.
    vx::VxRect region(1, -4, 50, 50);
    // The region is cut to columns 1 and 2 of both rows, four pixels. The call above turned (2, 0)
    // blue, which leaves three black ones.
    auto inside = VxBitmapDataUtil::replaceColor(bmd, 0xFF000000, 0xFF00FF00, true, &region);
    EXPECT_EQ(inside->size(), 3u);
    EXPECT_EQ(bmd->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(bmd->getPixel32(1, 1), 0xFF00FF00u);
}

TEST(BitmapHelpers, MemorySizeCountsFourBytesAPixel) {
    EXPECT_EQ(VxBitmapDataUtil::getMemorySize(BitmapData::create(256, 128)), 131072);
}

TEST(BitmapHelpers, RotationSheetsAreGridsOfTurnedBrushes) {
    auto brush = BitmapData::create(20, 10, true, 0xFFFFFFFF);
    struct Case {
        int frames;
        bool autoBuffer;
        int width, height;
    };
    // A cell is a square on the brush's longer side, 20. Sixteen frames fill 4 x 4 cells, eight
    // fill 4 x 2, and five take 3 x 2 with one to spare. The auto buffer widens the cell to 30, so
    // 4 x 30 = 120.
    for (const Case& c : {Case{16, false, 80, 80}, Case{8, false, 80, 40}, Case{5, false, 60, 40},
                          Case{16, true, 120, 120}}) {
        auto sheet = VxBitmapDataUtil::generateRotations(brush, c.frames, false, c.autoBuffer);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->width(), c.width) << c.frames;
        EXPECT_EQ(sheet->height(), c.height) << c.frames;
    }
    // Five frames of 72 degrees: the sixth cell, drawn too, holds the full turn.
    auto five = VxBitmapDataUtil::generateRotations(brush, 5);
    EXPECT_EQ(five->getPixel32(50, 30) >> 24, 0xFFu);  // cell (2, 1) centre
    // The 10 pixel tall brush is centred in rows 20 to 39, so it covers 25 to 34 and leaves row 21
    // clear.
    EXPECT_EQ(five->getPixel32(50, 21) >> 24, 0u);     // above the flat brush
    // Cell 0 is the brush unturned: flat across, clear above and below.
    auto flat = VxBitmapDataUtil::generateRotations(brush, 4);
    // Four frames make 2 x 2 cells. In cell 0 the brush covers rows 5 to 14, so row 10 is filled
    // and row 2 is clear.
    EXPECT_EQ(flat->getPixel32(1, 10) >> 24, 0xFFu);
    EXPECT_EQ(flat->getPixel32(10, 2) >> 24, 0u);
    // Cell 1 is turned a quarter: tall, clear at the sides.
    EXPECT_EQ(flat->getPixel32(30, 2) >> 24, 0xFFu);
    // Cell 1 spans columns 20 to 39 and the upright brush covers 25 to 34, so column 21 is clear.
    EXPECT_EQ(flat->getPixel32(21, 10) >> 24, 0u);

    // A frame count of zero or less, or an empty brush, gives null instead of a sheet.
    for (int frames : {0, -3}) EXPECT_EQ(VxBitmapDataUtil::generateRotations(brush, frames), nullptr);
    EXPECT_EQ(VxBitmapDataUtil::generateRotations(BitmapData::create(0, 0), 4), nullptr);
}
