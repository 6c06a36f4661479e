#pragma once
#include <cstdint>
#include <memory>

namespace platform {
class BitmapData;
}

namespace vx {

class VxSprite;

// Checkerboards: a bitmap of cells in two colours, a sprite showing one, or one laid over
// a sprite. A size of -1 means the game's width or height. Cell sizes of 0 or less make
// no grid (null).
class VxGridOverlay {
public:
    static std::shared_ptr<platform::BitmapData> createGrid(int cellWidth, int cellHeight, int width, int height,
                                                            bool alternate, uint32_t color1, uint32_t color2);
    // Null when the image is smaller than one cell.
    static std::shared_ptr<VxSprite> create(int cellWidth, int cellHeight, int width = -1, int height = -1,
                                            bool alternate = true, uint32_t color1 = 0xFFE7E6E6,
                                            uint32_t color2 = 0xFFD9D5D5);
    // Merges the grid over the top-left of the sprite's bitmap by alpha and returns the sprite;
    // null, with the sprite unchanged, when the image is smaller than one cell.
    static std::shared_ptr<VxSprite> overlay(const std::shared_ptr<VxSprite>& sprite, int cellWidth, int cellHeight,
                                             int width = -1, int height = -1, bool alternate = true,
                                             uint32_t color1 = 0x88E7E6E6, uint32_t color2 = 0x88D9D5D5);
};

}  // namespace vx
