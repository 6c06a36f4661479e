/*
 * Counts the pixels of a saved screenshot that pass a colour test, so that tests can judge what a
 * run drew.
 */
#include "ShotPixels.h"

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"

int countPixels(const std::filesystem::path& path, Area area, const std::function<bool(uint32_t)>& test) {
    const auto image = platform::loadPng(path.string());
    if (!image) return -1;
    int n = 0;
    // Right and bottom are cut to the image; left and top are used as given.
    for (int y = area.top; y < area.bottom && y < image->height(); ++y)
        for (int x = area.left; x < area.right && x < image->width(); ++x) n += test(image->getPixel(x, y)) ? 1 : 0;
    return n;
}

bool white(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 220 && (rgb >> 8 & 0xFF) > 220 && (rgb & 0xFF) > 220; }
