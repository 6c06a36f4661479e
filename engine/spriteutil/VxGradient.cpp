/*
 * Paints linear colour gradients and delivers them as a bitmap, a colour list, a sprite or an
 * overlay on an existing picture. createGradientMatrix works out the geometry, opacities and stop
 * positions, gradientShape turns them into a vector fill, and createGradientBitmapData renders
 * that fill. The other functions build on this bitmap. A chunkSize above 1 gives visible bands,
 * made by rendering at reduced height and stretching.
 */
#include "engine/spriteutil/VxGradient.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite/VxSprite.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/VectorReplay.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

// The height is divided by the chunk size, so 0 is treated as 1.
unsigned chunkOf(unsigned chunkSize) { return chunkSize == 0 ? 1 : chunkSize; }

// The gradient of `colors` over (0, 0, width, bandHeight) on a fresh graphics. Fewer than
// two colours cannot make a ramp: one colour fills solid, none draws nothing.
platform::Graphics gradientShape(unsigned width, unsigned height, const VxGradient::Colors& colors, unsigned chunkSize,
                                 int rotation, bool interpolate) {
    // Divides by chunkSize without checking it, so the caller has to pass at least 1, as
    // createGradientBitmapData does through chunkOf.
    platform::Graphics g;
    if (colors.empty()) return g;
    // createGradientMatrix returns two ratios even for one colour. Doubling the colour keeps the
    // colours, alphas and ratios the same length.
    VxGradient::Colors stops = colors.size() == 1 ? VxGradient::Colors{colors[0], colors[0]} : colors;
    auto record = VxGradient::createGradientMatrix(int(width), int(height), stops, chunkSize, rotation);
    std::vector<uint32_t> rgb;
    // The fill takes colour and opacity separately: 0x80FF0000 becomes 0xFF0000 here, and its
    // alpha of 128 / 255, about 0.5, comes from the record.
    for (uint32_t c : stops) rgb.push_back(c & 0xFFFFFF);
    std::vector<double> ratios(record.ratio.begin(), record.ratio.end());
    g.beginGradientFill(
        platform::GradientType::LINEAR, rgb, record.alpha, ratios, &record.matrix, platform::SpreadMethod::PAD,
        interpolate ? platform::InterpolationMethod::RGB : platform::InterpolationMethod::LINEAR_RGB, 0);
    g.drawRect(0, 0, width, double(height) / chunkSize);
    return g;
}

}  // namespace

VxGradientMatrix VxGradient::createGradientMatrix(int width, int height, const Colors& colors, unsigned chunkSize,
                                                  int rotation) {
    VxGradientMatrix result;
    // rotation is given in degrees and converted to radians: 90 becomes about 1.571, which runs
    // the gradient from top to bottom. The box has the reduced height, to match the band that is
    // drawn before stretching.
    result.matrix.createGradientBox(width, double(unsigned(height)) / chunkOf(chunkSize), rotation * M_PI / 180, 0, 0);
    for (uint32_t c : colors) result.alpha.push_back((c >> 24) / 255.0);
    if (colors.size() <= 2) {
        result.ratio = {0, 255};
        return result;
    }
    // Integer division spaces the inner stops evenly, and the last is fixed at 255 to take up the
    // remainder. Five colours give a spread of 63 and the ratios 0, 63, 126, 189 and 255.
    int spread = 255 / int(colors.size() - 1);
    result.ratio.push_back(0);
    for (size_t k = 1; k + 1 < colors.size(); ++k) result.ratio.push_back(int(k) * spread);
    result.ratio.push_back(255);
    return result;
}

VxGradient::Colors VxGradient::createGradientArray(unsigned width, unsigned height, const Colors& colors,
                                                   unsigned chunkSize, int rotation, bool interpolate) {
    auto data = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    Colors result;
    // Samples the left column, one entry per row, so a change of colour that runs only across the
    // width does not show in the list. A height of 0 still gives one entry, since the bitmap is at
    // least one pixel high.
    for (int y = 0; y < data->height(); ++y) result.push_back(data->getPixel32(0, y));
    return result;
}

VxGradient::BitmapPtr VxGradient::createGradientBitmapData(unsigned width, unsigned height, const Colors& colors,
                                                           unsigned chunkSize, int rotation, bool interpolate) {
    width = std::max(width, 1u);
    height = std::max(height, 1u);
    chunkSize = chunkOf(chunkSize);
    auto shape = gradientShape(width, height, colors, chunkSize, rotation, interpolate);
    // The bitmap starts fully transparent, and stays so when the colour list is empty.
    auto data = platform::BitmapData::create(int(width), int(height), true, 0);
    if (chunkSize == 1) {
        platform::drawGraphics(*data, shape);
        return data;
    }
    // Drawn at 1 / chunkSize of the height, then stretched: bands chunkSize pixels high.
    auto band = platform::BitmapData::create(int(width), int(height / chunkSize), true, 0);
    platform::drawGraphics(*band, shape);
    platform::Matrix stretch;
    // Each band row becomes chunkSize rows: a height of 100 with chunkSize 4 is drawn as 25 rows
    // and scaled by 4.
    stretch.scale(1, chunkSize);
    data->draw(*band, &stretch, nullptr, platform::BlendMode::NORMAL, nullptr, false);
    return data;
}

std::shared_ptr<VxSprite> VxGradient::createGradientVxSprite(unsigned width, unsigned height, const Colors& colors,
                                                             unsigned chunkSize, int rotation, bool interpolate) {
    auto sprite = VxSprite::create();
    sprite->set_pixels(createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate));
    return sprite;
}

VxGradient::BitmapPtr VxGradient::overlayGradientOnBitmapData(const BitmapPtr& dest, int width, int height,
                                                              const Colors& colors, int destX, int destY,
                                                              unsigned chunkSize, int rotation, bool interpolate) {
    if (!dest) return dest;
    // The size is limited to the whole destination, without regard to destX and destY.
    width = std::min(width, dest->width());
    height = std::min(height, dest->height());
    // Negative sizes have to leave before the casts below, where -1 would turn into 4294967295.
    if (width < 0 || height < 0) return dest;  // a 0 side still draws one pixel
    auto source = createGradientBitmapData(unsigned(width), unsigned(height), colors, chunkSize, rotation, interpolate);
    dest->copyPixels(*source, source->rect(), platform::Point{double(destX), double(destY)}, nullptr, nullptr, true);
    // The gradient bitmap is only needed for the copy; dest is changed in place and returned.
    source->dispose();
    return dest;
}

std::shared_ptr<VxSprite> VxGradient::overlayGradientOnVxSprite(const std::shared_ptr<VxSprite>& dest, int width,
                                                                int height, const Colors& colors, int destX, int destY,
                                                                unsigned chunkSize, int rotation, bool interpolate) {
    if (!dest) return dest;
    if (width > dest->get_width()) width = platform::toInt32(dest->get_width());
    if (height > dest->get_height()) height = platform::toInt32(dest->get_height());
    if (width < 0 || height < 0) return dest;  // a 0 side still draws one pixel
    auto source = createGradientVxSprite(unsigned(width), unsigned(height), colors, chunkSize, rotation, interpolate);
    dest->stamp(*source, destX, destY);
    // The temporary sprite can go only after stamp has drawn it. As with the bitmap variant, the
    // caller gets back the same dest it passed in.
    source->destroy();
    return dest;
}

}  // namespace vx
