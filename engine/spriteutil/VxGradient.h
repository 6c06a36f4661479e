#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geom/Matrix.h"

namespace platform {
class BitmapData;
}

namespace vx {

class VxSprite;

// Matrix, alphas and ratios of a linear gradient over a list of colours.
struct VxGradientMatrix {
    platform::Matrix matrix;
    std::vector<double> alpha;
    std::vector<int> ratio;
};

// Linear colour gradients drawn into bitmaps and sprites. Rotation is in degrees:
// 0 runs the colours left to right, 90 top to bottom. A chunk size above 1 draws
// bands that many pixels high; 0 counts as 1.
class VxGradient {
public:
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;
    using Colors = std::vector<uint32_t>;

    VxGradient() = delete;

    static VxGradientMatrix createGradientMatrix(int width, int height, const Colors& colors, unsigned chunkSize = 1,
                                                 int rotation = 90);
    // The colour of each row of column 0, top first.
    static Colors createGradientArray(unsigned width, unsigned height, const Colors& colors, unsigned chunkSize = 1,
                                      int rotation = 90, bool interpolate = true);
    static BitmapPtr createGradientBitmapData(unsigned width, unsigned height, const Colors& colors,
                                              unsigned chunkSize = 1, int rotation = 90, bool interpolate = true);
    static std::shared_ptr<VxSprite> createGradientVxSprite(unsigned width, unsigned height, const Colors& colors,
                                                            unsigned chunkSize = 1, int rotation = 90,
                                                            bool interpolate = true);
    // Blends a gradient of at most dest's size over dest at (destX, destY); returns dest.
    static BitmapPtr overlayGradientOnBitmapData(const BitmapPtr& dest, int width, int height, const Colors& colors,
                                                 int destX = 0, int destY = 0, unsigned chunkSize = 1,
                                                 int rotation = 90, bool interpolate = true);
    // Stamps a gradient of at most the sprite's size onto its graphic; returns dest. Throws as
    // stamp does for a sprite without a graphic.
    static std::shared_ptr<VxSprite> overlayGradientOnVxSprite(const std::shared_ptr<VxSprite>& dest, int width,
                                                               int height, const Colors& colors, int destX = 0,
                                                               int destY = 0, unsigned chunkSize = 1, int rotation = 90,
                                                               bool interpolate = true);
};

}  // namespace vx
