/*
 * Checks how a sprite sheet is spread out into frames with spacing and extended borders. The
 * source sheet gives each pixel its own colour, so a pixel copied from the wrong place shows up at
 * once. A Layout describes the grid expected, expectedPixel works out from it what a position
 * should hold, and expectLayout compares a whole bitmap with that model. The first test builds new
 * bitmaps from a table of cases, the second fills borders in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/bitmaputil/VxBitmapDataUtil.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "platform/bitmap/BitmapData.h"

using namespace vx;
using platform::BitmapData;

namespace {

// Every pixel of the sheet is distinct: opaque, x in green, y in blue.
uint32_t sheetPixel(int x, int y) {
    // Coordinates must stay below 256, or x would spill into red and y into green. Position (3, 2)
    // gives 0xFF000302.
    return 0xFF000000u | uint32_t(x) << 8 | uint32_t(y);
}

std::shared_ptr<BitmapData> sheet(int width, int height) {
    auto bmd = BitmapData::create(width, height, true, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bmd->setPixel32(x, y, sheetPixel(x, y));
    return bmd;
}

// The grid in pixels, apart from cols and rows, which count frames. The region is where the first
// frame starts in the source sheet.
struct Layout {
    int regionX, regionY, frameW, frameH, spaceX, spaceY, borderX, borderY, cols, rows;
};

// The pixel an extended-frame grid holds at (x, y): the frame's pixel, the nearest
// edge pixel inside its border, 0 in spacing and leftover space.
uint32_t expectedPixel(const Layout& l, int x, int y) {
    // A cell is a frame, its border on both sides and one spacing after it. With frame 16, border
    // 1 and spacing 2 it is 20 wide, so x = 20 opens column 1.
    int cellW = l.frameW + 2 * l.borderX + l.spaceX, cellH = l.frameH + 2 * l.borderY + l.spaceY;
    int i = x / cellW, j = y / cellH, u = x % cellW, v = y % cellH;
    if (i >= l.cols || j >= l.rows || u >= l.frameW + 2 * l.borderX || v >= l.frameH + 2 * l.borderY) return 0;
    // Clamping is what repeats the edge: with frame 16 and border 1, u = 0 gives -1 and becomes 0,
    // while u = 17 gives 16 and becomes 15.
    int sx = std::clamp(u - l.borderX, 0, l.frameW - 1), sy = std::clamp(v - l.borderY, 0, l.frameH - 1);
    return sheetPixel(l.regionX + i * l.frameW + sx, l.regionY + j * l.frameH + sy);
}

// ASSERT_EQ leaves only this helper at the first wrong pixel, which avoids a flood of messages;
// the calling test goes on.
void expectLayout(const BitmapData& result, const Layout& l) {
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            ASSERT_EQ(result.getPixel32(x, y), expectedPixel(l, x, y)) << "at " << x << "," << y;
}

// An empty optional is passed on as a null pointer, which selects the default for that argument.
// The width and height are those expected of the result.
struct Case {
    const char* name;
    int sheetW, sheetH;
    std::optional<VxPoint> frameSize, spacing, border;
    std::optional<VxRect> region;
    int width, height;
    Layout layout;
};

}  // namespace

TEST(BitmapDataUtil, AddSpacesAndBordersLaysOutExtendedFrames) {
    // Expected width is the region's width + 2 x border x cols + spacing x (cols - 1): the first
    // case gives 32 + 4 + 2 = 38. Fractions are cut off, so frame 4.9 counts as 4 and border 1.7
    // as 1. In that case 10 + 4 = 14, and the last two columns are leftover space that stays 0.
    const Case cases[] = {
        {"two frames, spacing and border", 32, 16, VxPoint(16, 16), VxPoint(2, 2), VxPoint(1, 1), {}, 38, 18,
         {0, 0, 16, 16, 2, 2, 1, 1, 2, 1}},
        {"whole image as one frame", 12, 8, {}, {}, VxPoint(2, 1), {}, 16, 10, {0, 0, 12, 8, 0, 0, 2, 1, 1, 1}},
        {"region of a grid", 16, 12, VxPoint(4, 3), VxPoint(1, 0), VxPoint(1, 2), VxRect(4, 2, 8, 6), 13, 14,
         {4, 2, 4, 3, 1, 0, 1, 2, 2, 2}},
        {"spacing only", 8, 8, VxPoint(4, 4), VxPoint(3, 1), {}, {}, 11, 9, {0, 0, 4, 4, 3, 1, 0, 0, 2, 2}},
        {"frames not filling the sheet", 10, 10, VxPoint(4.9, 4.2), {}, VxPoint(1.7, 1), {}, 14, 14,
         {0, 0, 4, 4, 0, 0, 1, 1, 2, 2}},
        {"frame size 0 is the whole region", 6, 4, VxPoint(0, 0), {}, VxPoint(1, 1), VxRect(1, 1, 4, 2), 6, 4,
         {1, 1, 4, 2, 0, 0, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = sheet(c.sheetW, c.sheetH);
        auto result = VxBitmapDataUtil::addSpacesAndBorders(
            source, c.frameSize ? &*c.frameSize : nullptr, c.spacing ? &*c.spacing : nullptr,
            c.border ? &*c.border : nullptr, c.region ? &*c.region : nullptr);
        ASSERT_TRUE(result);
        EXPECT_NE(result, source);
        EXPECT_TRUE(result->transparent());
        EXPECT_EQ(result->width(), c.width);
        EXPECT_EQ(result->height(), c.height);
        expectLayout(*result, c.layout);
        EXPECT_EQ(source->getPixel32(3, 2), sheetPixel(3, 2));  // the source is left alone
    }
}

TEST(BitmapDataUtil, CopyBorderPixelsFillsOnlyBorders) {
    // Two 2x2 frames with border 1 and spacing 1 on a bitmap full of a marker colour.
    const Layout l{0, 0, 2, 2, 1, 0, 1, 1, 2, 1};
    // Two cells of 2 + 2 + 1 = 5 pixels, less the last spacing, make 9 columns. The frames' own
    // pixels start at x = 1 and x = 6.
    auto bmd = BitmapData::create(9, 4, true, 0xFF123456);
    auto src = sheet(4, 2);
    for (int i = 0; i < 2; ++i)
        bmd->copyPixels(*src, {double(i) * 2, 0, 2, 2}, {double(i) * 5 + 1, 1});
    auto same = VxBitmapDataUtil::copyBorderPixels(bmd, 2, 2, 1, 0, 1, 1, 2, 1);
    EXPECT_EQ(same, bmd);
    // Column 4 is the spacing between the frames and must keep the marker, where the model would
    // say 0.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(bmd->getPixel32(x, y), x == 4 ? 0xFF123456u : expectedPixel(l, x, y)) << x << "," << y;
    EXPECT_FALSE(VxBitmapDataUtil::copyBorderPixels(nullptr, 2, 2, 0, 0, 1, 1, 1, 1));
    EXPECT_FALSE(VxBitmapDataUtil::addSpacesAndBorders(nullptr));
}
