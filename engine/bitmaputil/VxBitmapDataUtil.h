#pragma once
#include <memory>

namespace platform {
class BitmapData;
}

namespace vx {

class VxPoint;
class VxRect;

// Pixel-level operations on platform bitmaps.
class VxBitmapDataUtil {
public:
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;

    VxBitmapDataUtil() = delete;

    // A new bitmap holding `region` (the whole bitmap when null) cut into frames of
    // `frameSize` (the whole region when null), each frame surrounded by `border` pixels
    // repeating its edge, neighbouring extended frames `spacing` apart. A frame size of
    // 0 or less on an axis counts as absent on that axis.
    static BitmapPtr addSpacesAndBorders(const BitmapPtr& bitmap, const VxPoint* frameSize = nullptr,
                                         const VxPoint* spacing = nullptr, const VxPoint* border = nullptr,
                                         const VxRect* region = nullptr);

    // Fills the border of each frame of a grid laid out with that spacing and border
    // from the frame's edge pixels (corners included). Returns the same bitmap.
    static BitmapPtr copyBorderPixels(const BitmapPtr& bitmap, int frameWidth, int frameHeight, int spaceX,
                                      int spaceY, int borderX, int borderY, int horizontalFrames,
                                      int verticalFrames);
};

}  // namespace vx
