/*
 * Works on bare bitmaps: one function bakes turned copies of a brush into a new transparent sheet,
 * the other recolours a bitmap in place.
 */
#include "engine/sprite/VxSpriteBitmaps.h"

#include <algorithm>
#include <cmath>

#include "platform/bitmap/BitmapData.h"

namespace vx {

std::shared_ptr<platform::BitmapData> generateRotations(const platform::BitmapData& brush, int rotations,
                                                        bool antialiasing, bool autoBuffer) {
    int side = std::max(brush.width(), brush.height());
    // A square's diagonal is about 1.41 times its side, so 1.5 leaves room for turned corners: a
    // 20 x 30 brush gets cells of 45 instead of 30.
    if (autoBuffer) side = static_cast<int>(side * 1.5);
    if (rotations <= 0 || side <= 0) return nullptr;
    // Ten rotations give 3 rows and 4 columns, so the last two cells stay empty.
    int rows = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(rotations))));
    int columns = static_cast<int>(std::ceil(static_cast<double>(rotations) / rows));
    auto result = platform::BitmapData::create(columns * side, rows * side, true, 0);
    double step = 360.0 / rotations;
    for (int k = 0; k < rotations; ++k) {
        platform::Matrix m;
        // Centring the brush on (0, 0) makes it turn about its middle; with 4 columns of side 30,
        // cell 5 is then centred at (45, 45).
        m.translate(-brush.width() * 0.5, -brush.height() * 0.5);
        m.rotate(k * step * M_PI / 180);
        m.translate((k % columns) * side + side * 0.5, (k / columns) * side + side * 0.5);
        result->draw(brush, &m, nullptr, platform::BlendMode::NORMAL, nullptr, antialiasing);
    }
    return result;
}

std::optional<std::vector<VxPoint::Ptr>> replaceColor(platform::BitmapData& bitmap, uint32_t color,
                                                      uint32_t newColor, bool fetchPositions) {
    std::vector<VxPoint::Ptr> positions;
    bool changed = false;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            // Alpha is part of the comparison.
            if (bitmap.getPixel32(x, y) != color) continue;
            bitmap.setPixel32(x, y, newColor);
            changed = true;
            if (fetchPositions) positions.push_back(VxPoint::get(x, y));
        }
    if (!changed && !fetchPositions) return std::nullopt;
    return positions;
}

}  // namespace vx
