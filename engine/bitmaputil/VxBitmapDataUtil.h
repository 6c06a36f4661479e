#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/math/VxMatrix.h"
#include "engine/math/VxPoint.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class BitmapData;
}

namespace vx {

class VxRect;

// Pixel-level operations on platform bitmaps.
class VxBitmapDataUtil {
public:
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;

    // 0 for the same bitmap, -3 for other widths, -4 for other heights, else the
    // difference bitmap, or 0 when every pixel is equal.
    using CompareResult = std::variant<int, BitmapPtr>;

    VxBitmapDataUtil() = delete;

    // Scratch transform of generateRotations.
    static VxMatrix matrix;

    // Blends `sourceRect` of source into dest at `destPoint`, channel by channel: a
    // multiplier of 256 takes the source, 0 keeps the destination. The rectangle and
    // point are clipped in place to what lands on both bitmaps.
    static void merge(const BitmapPtr& source, platform::Rectangle& sourceRect, const BitmapPtr& dest,
                      platform::Point& destPoint, int redMultiplier, int greenMultiplier, int blueMultiplier,
                      int alphaMultiplier);
    static int mergeColorComponent(int source, int dest, int multiplier);
    static CompareResult compare(const BitmapPtr& first, const BitmapPtr& second);
    // a - b wrapped into 0..255.
    static int getDiff(int a, int b);
    // Every pixel of exactly `color` inside the region (the whole bitmap when null; the
    // part of a region outside the bitmap is skipped) becomes `newColor`. The changed
    // positions when asked for; an empty list when pixels changed without asking; no
    // value when nothing changed and no positions were asked for.
    static std::optional<std::vector<VxPoint::Ptr>> replaceColor(const BitmapPtr& bitmap, uint32_t color,
                                                                 uint32_t newColor, bool fetchPositions = false,
                                                                 const VxRect* region = nullptr);
    // Bytes of the 32-bit pixels.
    static double getMemorySize(const BitmapPtr& bitmap);
    // A grid of square cells, row by row, cell k holding the brush turned by
    // k x 360 / frames degrees about the cell centre; the spare cells of the last row
    // continue the turn. Null for no frames or an empty brush.
    static BitmapPtr generateRotations(const BitmapPtr& brush, int frames = 16, bool antiAliasing = false,
                                       bool autoBuffer = false);

    // A new bitmap holding `region` (the whole bitmap when null) cut into frames of
    // `frameSize` (the whole region when null), each frame surrounded by `border` pixels
    // repeating its edge, neighbouring extended frames `spacing` apart. A frame size of
    // 0 or less on an axis counts as absent on that axis.
    static BitmapPtr addSpacesAndBorders(const BitmapPtr& bitmap, const VxPoint* frameSize = nullptr,
                                         const VxPoint* spacing = nullptr, const VxPoint* border = nullptr,
                                         const VxRect* region = nullptr);

    // Fills the border of each frame of a grid laid out with that spacing and border
    // from the frame's edge pixels (corners included). Returns the same bitmap.
    static BitmapPtr copyBorderPixels(const BitmapPtr& bitmap, int frameWidth, int frameHeight, int spaceX, int spaceY,
                                      int borderX, int borderY, int horizontalFrames, int verticalFrames);
};

}  // namespace vx
