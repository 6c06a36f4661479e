/*
 * Builds two-colour cell patterns as bitmaps and puts them in a new sprite or merges them into an
 * existing one. create and overlay first resolve the size through gridSize, then both draw through
 * createGrid. createGrid itself does not know the -1 default and returns null for it.
 */
#include "engine/addons/VxGridOverlay.h"

#include "engine/core/VxG.h"
#include "engine/sprite/VxSprite.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {
namespace {

uint32_t other(uint32_t color, uint32_t color1, uint32_t color2) { return color == color1 ? color2 : color1; }

// The -1 defaults applied, and whether the image holds at least one cell.
bool gridSize(int cellWidth, int cellHeight, int& width, int& height) {
    if (width == -1) width = VxG::width;
    if (height == -1) height = VxG::height;
    return cellWidth > 0 && cellHeight > 0 && width >= cellWidth && height >= cellHeight;
}

}  // namespace

std::shared_ptr<platform::BitmapData> VxGridOverlay::createGrid(int cellWidth, int cellHeight, int width, int height,
                                                                bool alternate, uint32_t color1, uint32_t color2) {
    if (cellWidth <= 0 || cellHeight <= 0 || width <= 0 || height <= 0) return nullptr;
    auto grid = platform::BitmapData::create(width, height, true, 0xFFFFFFFF);
    // `last` is the colour of the next cell, `row` the colour the current row began with.
    uint32_t last = color1, row = color1;
    for (int y = 0; y <= height; y += cellHeight) {
        // Makes each row start with the colour the row above did not start with, however many
        // cells a row has. Width 40 with cells of 10 flips five times (x = 0 to 40), so `last`
        // already differs; width 30 flips four times, leaving it equal, and it is flipped here.
        if (y > 0 && alternate && last == row) last = other(last, color1, color2);
        // Without `alternate` every row starts with color1 again, which gives vertical stripes.
        if (y > 0 && !alternate && last != row) last = last == color2 ? color1 : color2;
        for (int x = 0; x <= width; x += cellWidth) {
            if (x == 0) row = last;
            grid->fillRect(platform::Rectangle(x, y, cellWidth, cellHeight), last);
            last = other(last, color1, color2);
        }
    }
    return grid;
}

std::shared_ptr<VxSprite> VxGridOverlay::create(int cellWidth, int cellHeight, int width, int height, bool alternate,
                                                uint32_t color1, uint32_t color2) {
    if (!gridSize(cellWidth, cellHeight, width, height)) return nullptr;
    auto sprite = VxSprite::create(0, 0);
    sprite->set_pixels(createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2));
    sprite->dirty = true;
    return sprite;
}

std::shared_ptr<VxSprite> VxGridOverlay::overlay(const std::shared_ptr<VxSprite>& sprite, int cellWidth,
                                                 int cellHeight, int width, int height, bool alternate,
                                                 uint32_t color1, uint32_t color2) {
    if (!sprite || !gridSize(cellWidth, cellHeight, width, height)) return nullptr;
    auto grid = createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2);
    if (auto pixels = sprite->get_pixels())
        pixels->copyPixels(*grid, platform::Rectangle(0, 0, width, height), platform::Point(0, 0), nullptr, nullptr,
                           true);
    return sprite;
}

}  // namespace vx
