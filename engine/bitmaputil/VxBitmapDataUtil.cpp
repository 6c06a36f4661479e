#include "engine/bitmaputil/VxBitmapDataUtil.h"

#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

int truncated(double v) {
    return platform::toInt32(v);
}

}  // namespace

VxBitmapDataUtil::BitmapPtr VxBitmapDataUtil::addSpacesAndBorders(const BitmapPtr& bitmap, const VxPoint* frameSize,
                                                                  const VxPoint* spacing, const VxPoint* border,
                                                                  const VxRect* region) {
    if (!bitmap) return nullptr;
    const VxRect whole(0, 0, bitmap->width(), bitmap->height());
    const VxRect& area = region ? *region : whole;
    int frameWidth = frameSize ? truncated(frameSize->x()) : 0;
    int frameHeight = frameSize ? truncated(frameSize->y()) : 0;
    if (frameWidth <= 0) frameWidth = truncated(area.width);
    if (frameHeight <= 0) frameHeight = truncated(area.height);
    int cols = frameWidth > 0 ? truncated(area.width / frameWidth) : 0;
    int rows = frameHeight > 0 ? truncated(area.height / frameHeight) : 0;
    int spaceX = spacing ? truncated(spacing->x()) : 0, spaceY = spacing ? truncated(spacing->y()) : 0;
    int borderX = border ? truncated(border->x()) : 0, borderY = border ? truncated(border->y()) : 0;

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
