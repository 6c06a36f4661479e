/*
 * Works on bitmaps pixel by pixel or by copying rectangles: it blends, compares and recolours
 * them, and builds sheets of rotated brushes or spaced tiles. Blending, comparing and recolouring
 * read pixels as 32-bit values with alpha in the top byte. addSpacesAndBorders lays out the tiles
 * and hands the sheet to copyBorderPixels, which relies on the same spacing arithmetic to find
 * each tile's edges. generateRotations uses the shared static matrix and resets it for each cell.
 */
#include "engine/bitmaputil/VxBitmapDataUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

int truncated(double v) {
    return platform::toInt32(v);
}

uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

}  // namespace

VxMatrix VxBitmapDataUtil::matrix;

// Multiplying by 0.00390625 divides by 256, so a multiplier of 0 keeps dest and 256 takes source.
// Source 200 over dest 100 at 64 gives (12800 + 19200) / 256 = 125.
int VxBitmapDataUtil::mergeColorComponent(int source, int dest, int multiplier) {
    return truncated(double(source * multiplier + dest * (256 - multiplier)) * 0.00390625);
}

// Blends a part of source into dest with one multiplier per channel. Clipping writes to rect and
// point, so the caller sees the changed values afterwards.
void VxBitmapDataUtil::merge(const BitmapPtr& source, platform::Rectangle& rect, const BitmapPtr& dest,
                             platform::Point& point, int redMultiplier, int greenMultiplier, int blueMultiplier,
                             int alphaMultiplier) {
    if (!source || !dest) return;
    const double sw = source->width(), sh = source->height(), dw = dest->width(), dh = dest->height();
    if (point.x >= dw || point.y >= dh || rect.x >= sw || rect.y >= sh || rect.x + rect.width <= 0 ||
        rect.y + rect.height <= 0)
        return;
    while (rect.x + rect.width > sw || rect.y + rect.height > sh || rect.x < 0 || rect.y < 0 || point.x < 0 ||
           point.y < 0) {
        if (rect.x + rect.width > sw) rect.width = sw - rect.x;
        if (rect.y + rect.height > sh) rect.height = sh - rect.y;
        // Cutting off the part left of the source moves the target by the same amount, to keep
        // pixels aligned. With rect.x -3, width 8 and point.x 1, the result is rect.x 0, width 5
        // and point.x 4.
        if (rect.x < 0) {
            point.x -= rect.x;
            rect.width += rect.x;
            rect.x = 0;
        }
        if (rect.y < 0) {
            point.y -= rect.y;
            rect.height += rect.y;
            rect.y = 0;
        }
        // The shift above can push the target past the far edge of dest, so this is tested again.
        if (point.x >= dw || point.y >= dh) return;
        if (point.x < 0) {
            rect.x -= point.x;
            rect.width += point.x;
            point.x = 0;
        }
        if (point.y < 0) {
            rect.y -= point.y;
            rect.height += point.y;
            point.y = 0;
        }
    }
    // Clipping a negative point can use up the whole rectangle: point.x -20 with width 10 leaves
    // -10.
    if (rect.width <= 0 || rect.height <= 0) return;
    auto round = [](double v) { return truncated(std::floor(v + 0.5)); };
    const int sx = round(rect.x), sy = round(rect.y), w = round(rect.width), h = round(rect.height);
    const int dx = round(point.x), dy = round(point.y);
    // The order must follow the shifts 24, 16, 8 and 0 used below: alpha, red, green, blue.
    const int multipliers[4] = {alphaMultiplier, redMultiplier, greenMultiplier, blueMultiplier};
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            uint32_t src = source->getPixel32(sx + i, sy + j), dst = dest->getPixel32(dx + i, dy + j);
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                int shift = 24 - 8 * c;
                int v = mergeColorComponent(int(channel(src, shift)), int(channel(dst, shift)), multipliers[c]);
                // Multipliers outside 0 to 256 can leave the byte range: source 200 over dest 100
                // at 512 gives 300, stored as 255.
                out |= uint32_t(std::clamp(v, 0, 255)) << shift;
            }
            dest->setPixel32(dx + i, dy + j, out);
        }
}

// A negative difference wraps around 256, so 10 - 250 gives 16 and the result for two bytes stays
// a byte.
int VxBitmapDataUtil::getDiff(int a, int b) {
    int d = a - b;
    return d >= 0 ? d : 256 + d;
}

// Returns 0 for equal content, -3 for one null bitmap or different widths, -4 for different
// heights, and otherwise a bitmap of the differences in which equal pixels stay transparent.
VxBitmapDataUtil::CompareResult VxBitmapDataUtil::compare(const BitmapPtr& first, const BitmapPtr& second) {
    if (first == second) return 0;
    if (!first || !second) return -3;
    if (first->width() != second->width()) return -3;
    if (first->height() != second->height()) return -4;
    auto diff = platform::BitmapData::create(first->width(), first->height(), true, 0);
    bool differs = false;
    for (int x = 0; x < first->width(); ++x)
        for (int y = 0; y < first->height(); ++y) {
            uint32_t a = first->getPixel32(x, y), b = second->getPixel32(x, y);
            if (a == b) continue;
            differs = true;
            uint32_t pixel;
            // A colour difference is stored opaque and hides any alpha difference: 0xFF102030
            // against 0xFF0F2030 gives 0xFF010000. Where only alpha differs, the pixel is white
            // with that difference as its alpha.
            if ((a & 0xFFFFFF) != (b & 0xFFFFFF))
                pixel = 0xFF000000u | uint32_t(getDiff(int(channel(a, 16)), int(channel(b, 16)))) << 16 |
                        uint32_t(getDiff(int(channel(a, 8)), int(channel(b, 8)))) << 8 |
                        uint32_t(getDiff(int(channel(a, 0)), int(channel(b, 0))));
            else
                pixel = uint32_t(getDiff(int(channel(a, 24)), int(channel(b, 24)))) << 24 | 0xFFFFFFu;
            diff->setPixel32(x, y, pixel);
        }
    if (!differs) return 0;
    return diff;
}

std::optional<std::vector<VxPoint::Ptr>> VxBitmapDataUtil::replaceColor(const BitmapPtr& bitmap, uint32_t color,
                                                                        uint32_t newColor, bool fetchPositions,
                                                                        const VxRect* region) {
    std::vector<VxPoint::Ptr> positions;
    bool changed = false;
    if (bitmap) {
        // The scan never leaves the bitmap, whatever the region says.
        int left = 0, top = 0, right = bitmap->width(), bottom = bitmap->height();
        if (region) {
            left = std::max(0, truncated(region->x));
            top = std::max(0, truncated(region->y));
            right = std::min(right, truncated(region->x + region->width));
            bottom = std::min(bottom, truncated(region->y + region->height));
        }
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                if (bitmap->getPixel32(x, y) != color) continue;
                bitmap->setPixel32(x, y, newColor);
                changed = true;
                if (fetchPositions) positions.push_back(VxPoint::get(x, y));
            }
    }
    // Without fetchPositions, an empty list means that pixels were replaced and nullopt that none
    // were. With it, a list is always returned, empty when nothing matched.
    if (!changed && !fetchPositions) return std::nullopt;
    return positions;
}

double VxBitmapDataUtil::getMemorySize(const BitmapPtr& bitmap) {
    if (!bitmap) return 0;
    // The product is taken in 64 bits, since 50000 x 50000 pixels already exceed an int.
    return double(int64_t(bitmap->width()) * bitmap->height() * 4);
}

VxBitmapDataUtil::BitmapPtr VxBitmapDataUtil::generateRotations(const BitmapPtr& brush, int frames,
                                                                bool antiAliasing, bool autoBuffer) {
    if (!brush || frames <= 0) return nullptr;
    int cell = std::max(brush->width(), brush->height());
    // The diagonal of a square is about 1.41 times its side, so 1.5 leaves room for its corners at
    // any angle.
    if (autoBuffer) cell = truncated(cell * 1.5);
    if (cell <= 0) return nullptr;
    // Ten frames give 3 rows and 4 columns. All 12 cells are drawn, so the last two continue at
    // 360 and 396 degrees.
    const int rows = std::max(1, truncated(std::sqrt(double(frames))));
    const int columns = truncated(std::ceil(double(frames) / rows));
    auto result = platform::BitmapData::create(cell * columns, cell * rows, true, 0);
    const double step = 360.0 / frames;
    const int halfWidth = truncated(brush->width() * 0.5), halfHeight = truncated(brush->height() * 0.5);
    const int centre = truncated(cell * 0.5);
    double angle = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            matrix.identity();
            // The brush is centred on the origin before it is turned and moved to its cell
            // afterwards; another order would swing it around the wrong point.
            matrix.translate(-halfWidth, -halfHeight);
            matrix.rotate(angle * M_PI / 180);
            matrix.translate(centre + column * cell, centre + row * cell);
            result->draw(*brush, &matrix, nullptr, platform::BlendMode::NORMAL, nullptr, antiAliasing);
            angle += step;
        }
    return result;
}

VxBitmapDataUtil::BitmapPtr VxBitmapDataUtil::addSpacesAndBorders(const BitmapPtr& bitmap, const VxPoint* frameSize,
                                                                  const VxPoint* spacing, const VxPoint* border,
                                                                  const VxRect* region) {
    if (!bitmap) return nullptr;
    const VxRect whole(0, 0, bitmap->width(), bitmap->height());
    const VxRect& area = region ? *region : whole;
    int frameWidth = frameSize ? truncated(frameSize->x()) : 0;
    int frameHeight = frameSize ? truncated(frameSize->y()) : 0;
    // A missing or non-positive frame size makes the whole region one frame on that axis.
    if (frameWidth <= 0) frameWidth = truncated(area.width);
    if (frameHeight <= 0) frameHeight = truncated(area.height);
    int cols = frameWidth > 0 ? truncated(area.width / frameWidth) : 0;
    int rows = frameHeight > 0 ? truncated(area.height / frameHeight) : 0;
    int spaceX = spacing ? truncated(spacing->x()) : 0, spaceY = spacing ? truncated(spacing->y()) : 0;
    int borderX = border ? truncated(border->x()) : 0, borderY = border ? truncated(border->y()) : 0;

    // Two 32-pixel columns with spacing 2 and border 1 need 64 + 2 + 4 = 70 pixels, with the
    // frames at x 1 and 37. Part of the region too small for a whole frame is not copied but still
    // counts in the width.
    int width = truncated(area.width + double(cols - 1) * spaceX + double(cols) * borderX * 2);
    int height = truncated(area.height + double(rows - 1) * spaceY + double(rows) * borderY * 2);
    auto result = platform::BitmapData::create(width, height, true, 0);
    platform::Rectangle source{0, 0, double(frameWidth), double(frameHeight)};
    platform::Point target;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            source.x = area.x + double(i) * frameWidth;
            source.y = area.y + double(j) * frameHeight;
            target.x = double(i) * (frameWidth + spaceX + 2 * borderX) + borderX;
            target.y = double(j) * (frameHeight + spaceY + 2 * borderY) + borderY;
            result->copyPixels(*bitmap, source, target);
        }
    return copyBorderPixels(result, frameWidth, frameHeight, spaceX, spaceY, borderX, borderY, cols, rows);
}

// Repeats each frame's edge pixels outwards into its border, changing the given bitmap in place
// and returning the same pointer. The gaps between borders are not a target of the column pass.
VxBitmapDataUtil::BitmapPtr VxBitmapDataUtil::copyBorderPixels(const BitmapPtr& bitmap, int frameWidth,
                                                               int frameHeight, int spaceX, int spaceY, int borderX,
                                                               int borderY, int horizontalFrames,
                                                               int verticalFrames) {
    if (!bitmap) return nullptr;
    platform::BitmapData& bmd = *bitmap;
    // Columns first, over the full height; the rows then span the extended columns,
    // so the corners take the frames' corner pixels.
    platform::Rectangle column{0, 0, 1, double(bmd.height())};
    for (int i = 0; i < horizontalFrames; ++i) {
        column.x = double(i) * (frameWidth + 2 * borderX + spaceX) + borderX;
        for (int k = 0; k < borderX; ++k) bmd.copyPixels(bmd, column, {column.x - 1 - k, 0});
        // Moves from the frame's first column to its last. For a 32-pixel frame at x 37 that is
        // 68, which is then copied to 69 for a border of 1.
        column.x += frameWidth - 1;
        for (int k = 0; k < borderX; ++k) bmd.copyPixels(bmd, column, {column.x + 1 + k, 0});
    }
    platform::Rectangle row{0, 0, double(bmd.width()), 1};
    for (int j = 0; j < verticalFrames; ++j) {
        row.y = double(j) * (frameHeight + 2 * borderY + spaceY) + borderY;
        for (int k = 0; k < borderY; ++k) bmd.copyPixels(bmd, row, {0, row.y - 1 - k});
        row.y += frameHeight - 1;
        for (int k = 0; k < borderY; ++k) bmd.copyPixels(bmd, row, {0, row.y + 1 + k});
    }
    return bitmap;
}

}  // namespace vx
