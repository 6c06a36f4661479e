/*
 * Draws the pixel-style arrows, hold pieces and words at their native size, one art character or
 * thresholded glyph pixel to one image pixel. Arrows and holds come from small character patterns
 * whose symbols are turned into ink or shades of the lane colour, so one pattern serves all four
 * lanes. The sheets are plain grids without frame names, which makes a picture's cell its only
 * identity. Words are cut from a font mask instead and saved one per file.
 */
#include "tools/assetgen/core/PixelHud.h"

#include <array>
#include <string>

#include "tools/assetgen/common/Lettering.h"
#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/Palette.h"

namespace assetgen {

namespace {

constexpr int kCell = 17;
// An arrow pointing up: '#' outline, 'o' fill, 'h' its lit edge, 'd' its shaded edge.
constexpr std::array<const char*, kCell> kUpArrow{
    "........#........", ".......#h#.......", "......#hod#......", ".....#hoood#.....", "....#hoooood#....",
    "...#hoooooood#...", "..#hoooooooood#..", ".#hoooooooooood#.", "######hoood######", ".....#hoood#.....",
    ".....#hoood#.....", ".....#hoood#.....", ".....#hoood#.....", ".....#hoood#.....", ".....#hoood#.....",
    ".....#hoood#.....", ".....#######....."};

// The up arrow's pixel that lands at (x, y) when the arrow points in lane `lane`'s direction.
char arrowPixel(int lane, int x, int y) {
    // Works backwards from the target pixel to its source, so each target pixel is filled exactly
    // once. For lane 0 the pixel (0, 8) reads row 0, column 8, the tip, which therefore lands on
    // the left edge.
    const int last = kCell - 1;
    switch (lane) {
        case 0: return kUpArrow[size_t(x)][size_t(last - y)];
        // Mirrored top to bottom, not rotated, so the lit edge stays on the left as in the up
        // arrow.
        case 1: return kUpArrow[size_t(last - y)][size_t(x)];
        case 3: return kUpArrow[size_t(last - x)][size_t(y)];
        default: return kUpArrow[size_t(y)][size_t(x)];
    }
}

// cellX and cellY count cells, not pixels: cell (3, 4) starts at pixel (51, 68).
void drawPixelArrow(platform::BitmapData& sheet, int cellX, int cellY, int lane, uint32_t fill) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            uint32_t rgb = 0;
            switch (arrowPixel(lane, x, y)) {
                case '#': rgb = palette::kInk; break;
                case 'o': rgb = fill; break;
                case 'h': rgb = mixColor(fill, 0xFFFFFF, 0.45) & 0xFFFFFF; break;
                case 'd': rgb = mixColor(fill, 0x000000, 0.3) & 0xFFFFFF; break;
                // Continues the x loop, not just the switch, so background characters leave the
                // sheet's pixel untouched.
                default: continue;
            }
            sheet.setPixel32(cellX * kCell + x, cellY * kCell + y, argb(rgb));
        }
}

// Frames: static 0-3, lane colours 4-7, pressed 8-11, confirm 12-19.
void arrowSheet(Pack& pack) {
    // Four columns by five rows, 68 by 85 pixels. A frame's number is row * 4 + lane, so lane 2
    // pressed is 2 * 4 + 2 = 10.
    auto sheet = blank(4 * kCell, 5 * kCell);
    for (int lane = 0; lane < 4; ++lane) {
        const uint32_t color = palette::kLane[size_t(lane)];
        drawPixelArrow(*sheet, lane, 0, lane, palette::kReceptor);
        drawPixelArrow(*sheet, lane, 1, lane, color);
        drawPixelArrow(*sheet, lane, 2, lane, mixColor(palette::kReceptor, color, 0.4) & 0xFFFFFF);
        // Confirm takes two rows, the first nearly white and the second closer to the lane colour;
        // for lane 1 these are frames 13 and 17.
        drawPixelArrow(*sheet, lane, 3, lane, mixColor(color, 0xFFFFFF, 0.7) & 0xFFFFFF);
        drawPixelArrow(*sheet, lane, 4, lane, mixColor(color, 0xFFFFFF, 0.3) & 0xFFFFFF);
    }
    pack.png("assets/week6/images/weeb/pixelUI/arrows-pixels.png", *sheet);
}

// Hold pieces 0-3 and their tails 4-7, each 7 wide and 6 high.
void holdSheet(Pack& pack) {
    // All rows are alike, so pieces join or stretch vertically without a visible seam.
    constexpr std::array<const char*, 6> kPiece{".#hod#.", ".#hod#.", ".#hod#.", ".#hod#.", ".#hod#.", ".#hod#."};
    constexpr std::array<const char*, 6> kTail{".#hod#.", ".#hod#.", ".#hod#.", ".#ood#.", "..#d#..", "...#..."};
    auto sheet = blank(4 * 7, 2 * 6);
    for (int lane = 0; lane < 4; ++lane) {
        const uint32_t color = palette::kLane[size_t(lane)];
        for (int row = 0; row < 2; ++row)
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 7; ++x) {
                    const char c = (row == 0 ? kPiece : kTail)[size_t(y)][size_t(x)];
                    // The last branch also catches '.', which gets a colour here but is held back
                    // by the test before setPixel32.
                    uint32_t rgb = c == '#'   ? palette::kInk
                                   : c == 'h' ? mixColor(color, 0xFFFFFF, 0.45) & 0xFFFFFF
                                   : c == 'd' ? mixColor(color, 0x000000, 0.3) & 0xFFFFFF
                                              : color;
                    if (c != '.') sheet->setPixel32(lane * 7 + x, row * 6 + y, argb(rgb));
                }
    }
    pack.png("assets/week6/images/weeb/pixelUI/arrowEnds.png", *sheet);
}

// Lettering without antialiasing: hard-edged glyphs with a one-pixel outline.
Image pixelText(std::string_view text, double size, uint32_t top, uint32_t bottom) {
    Mask fill = textMask(Typeface::MonoBold, text, size, 0);
    // Coverage runs from 0 to 255; from 110 upwards a pixel becomes solid and below that it
    // vanishes. This must come before the dilation, so that the outline grows from hard edges.
    for (auto& c : fill.cover) c = c >= 110 ? 255 : 0;
    const Mask ring = dilate(fill, 1);
    // Sized by the ring, which is one pixel larger than the glyphs on each side. That is why the
    // fill is painted at (1, 1) and the ring at (0, 0).
    auto image = blank(ring.width, ring.height);
    paintMask(*image, ring, 0, 0, palette::kInk);
    // Painted after the ring, which covers the glyph area too and would otherwise hide the fill.
    paintMaskGradient(*image, fill, 1, 1, top, bottom);
    return image;
}

void pixelRatings(Pack& pack) {
    const std::string folder = "assets/week6/images/weeb/pixelUI/";
    struct Word {
        const char* key;
        const char* text;
        uint32_t top, bottom;
    };
    // The key only names the file and the text is what gets drawn, so the two may differ.
    const Word words[] = {
        {"sick", "SICK!", 0xFFF27A, 0xFF8F1F},  {"good", "GOOD", 0x9CF58A, 0x2FA84B},
        {"bad", "BAD", 0xC9D4F0, 0x6677A8},     {"shit", "UGH", 0xC7A27C, 0x6E4A2C},
        {"miss", "MISS", 0xFF8A8A, 0xB3202A},   {"combo", "COMBO", 0xFFFFFF, 0xB8C4E0},
        {"ready", "READY", 0xFFE07A, 0xFF7A3D}, {"set", "SET", 0xFFE07A, 0xFF7A3D},
        {"date", "DATE!", 0xFF9AD5, 0xE0407A},
    };
    // The key "sick" gives "sick-pixel.png"; the digits below follow the same pattern, from
    // "num0-pixel.png" to "num9-pixel.png".
    for (const auto& w : words) pack.png(folder + w.key + "-pixel.png", *pixelText(w.text, 12, w.top, w.bottom));
    for (int d = 0; d <= 9; ++d)
        pack.png(folder + "num" + std::to_string(d) + "-pixel.png",
                 *pixelText(std::to_string(d), 12, 0xFFFFFF, 0x9FD8FF));
}

}  // namespace

// The three steps write separate files and share nothing but the pack.
void writePixelHud(Pack& pack) {
    arrowSheet(pack);
    holdSheet(pack);
    pixelRatings(pack);
}

}  // namespace assetgen
