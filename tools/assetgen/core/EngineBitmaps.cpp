/*
 * Draws the engine's built-in bitmaps from formulas and vector shapes, and returns them paired
 * with their resource names. Most are computed pixel by pixel from the distance to the centre or
 * the sides, while the cursor and the virtual pad go through VectorCanvas. The pad is described
 * twice, by the coordinates drawn in virtualPad() and by the rectangles in kPadFrames that
 * virtualInputFrames() prints as text, and the two must be changed together.
 */
#include "tools/assetgen/core/EngineBitmaps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/bitmap/VectorCanvas.h"
#include "tools/assetgen/common/Lettering.h"

namespace assetgen {

namespace {

Image preloaderLogo() {
    auto img = blank(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Measuring from pixel centres means dx and dy are never zero, so the four quadrants
            // come out equal. Their sum m is a whole number: up to 42 is the green diamond, 43 to
            // 49 stays clear as a gap, and from 50 on each corner takes its quadrant's colour.
            const double dx = x + 0.5 - 50, dy = y + 0.5 - 50;
            const double m = std::abs(dx) + std::abs(dy);
            uint32_t c = 0;
            if (m <= 42)
                c = 0xFF00B922;
            else if (m >= 50)
                c = dy < 0 ? (dx < 0 ? 0xFFFFC132 : 0xFFF5274E) : (dx < 0 ? 0xFF3B41FF : 0xFF04CDFB);
            img->setPixel32(x, y, c);
        }
    return img;
}

Image logoLight() {
    auto img = blank(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
            // The four middle pixels, half a pixel off the centre each way, are opaque.
            const double a = 255 * std::exp(-(dx * dx + dy * dy - 0.5) / (14.1 * 14.1));
            // The floor of 1 keeps every pixel from being wholly clear; in the corners the curve
            // has dropped to about 0.01 and would round to 0.
            img->setPixel32(x, y, (uint32_t(std::max(1.0, std::round(a))) << 24) | 0x006EA1);
        }
    return img;
}

Image logoCorners() {
    auto img = blank(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Distances to the nearest side, 0 to 31, so one formula serves all four corners.
            const int cx = std::min(x, 63 - x), cy = std::min(y, 63 - y);
            double a = 0;
            const double diagonal = (cx + cy) / std::sqrt(2.0);
            // Black fades from alpha 195 in the very corner to nothing 12 pixels along the
            // diagonal; at cx = cy = 6 the diagonal is 8.49 and the alpha 57.
            if (diagonal < 12) a = 195 * (1 - diagonal / 12);
            const int edge = std::min(cx, cy), along = std::max(cx, cy);
            // A faint two-pixel band along each side. It begins 21 pixels from the corner, beyond
            // the end of the fade, which leaves a clear stretch between them.
            if (edge < 2 && along > 20) a = std::max(a, 40.0);
            if (a > 0) img->setPixel32(x, y, uint32_t(std::lround(a)) << 24);
        }
    return img;
}

Image cursor() {
    auto img = blank(24, 32);
    auto arrow = [](platform::VectorCanvas& c, double o) {
        c.moveTo(0.5 + o, 0.5 + o);
        c.lineTo(0.5 + o, 22 + o);
        c.lineTo(6 + o, 17 + o);
        c.lineTo(10 + o, 26 + o);
        c.lineTo(13.5 + o, 24.5 + o);
        c.lineTo(9.5 + o, 16 + o);
        c.lineTo(16 + o, 16 + o);
        c.lineTo(0.5 + o, 0.5 + o);
    };
    platform::VectorCanvas c(*img);
    // The shadow goes first, two pixels down and right, so the arrow covers most of it; the line
    // style is set only afterwards, for the arrow.
    c.beginFill(0x000000, 0.3);
    arrow(c, 2);
    c.endFill();
    platform::Matrix box;
    // The quarter turn makes the gradient run from top to bottom instead of left to right.
    box.createGradientBox(16, 26, 3.14159 / 2, 0, 0);
    c.lineStyle(1, 0x131C1B);
    c.beginGradientFill(platform::GradientType::LINEAR, {0xFFFFFF, 0xA9B8C8}, {1, 1}, {0, 255}, &box);
    arrow(c, 0);
    c.endFill();
    return img;
}

// One 132 x 45 pad button: three 44 x 45 looks, the middle one lighter.
void padButton(platform::BitmapData& img, int x0, int y0, uint32_t color, std::string_view label, int arrowDir) {
    for (int look = 0; look < 3; ++look) {
        const uint32_t fill = look == 1 ? mixColor(color, 0xFFFFFF, 0.35) : look == 2 ? mixColor(color, 0, 0.3) : color;
        {
            // The canvas lives only for this block, so it is gone before paintMask() writes the
            // label into the same pixels.
            platform::VectorCanvas c(img);
            c.lineStyle(2, 0x202020);
            c.beginFill(fill & 0xFFFFFF);
            c.drawCircle(x0 + look * 44 + 22, y0 + 22.5, 19);
            c.endFill();
            // A negative arrowDir means no arrow; otherwise it must be 0 to 3, for down, left,
            // right and up, with y growing downwards.
            if (arrowDir >= 0) {
                const double cx = x0 + look * 44 + 22, cy = y0 + 22.5;
                const std::array<std::array<double, 2>, 4> dirs{{{0, 1}, {-1, 0}, {1, 0}, {0, -1}}};
                const auto [ux, uy] = dirs[size_t(arrowDir)];
                c.lineStyle();
                c.beginFill(0xFFFFFF);
                // The tip lies 10 pixels from the centre along (ux, uy), and the base 6 behind it
                // and 9 to each side. For down, (0, 1), that gives (cx, cy + 10), (cx - 9, cy - 6)
                // and (cx + 9, cy - 6).
                c.moveTo(cx + ux * 10, cy + uy * 10);
                c.lineTo(cx - ux * 6 - uy * 9, cy - uy * 6 + ux * 9);
                c.lineTo(cx - ux * 6 + uy * 9, cy - uy * 6 - ux * 9);
                c.endFill();
            }
        }
        if (!label.empty()) {
            const Mask m = textMask(Typeface::SansBold, label, 22);
            paintMask(img, m, x0 + look * 44 + 22 - m.width / 2, y0 + 22 - m.height / 2, 0xFFFFFF);
        }
    }
}

// One named rectangle in the pad image, in pixels; a button's rectangle spans all three of its
// looks.
struct PadFrame {
    const char* name;
    int x, y, w, h;
};
// In the frame list's order: the stick, then the buttons.
constexpr std::array<PadFrame, 11> kPadFrames{{
    {"base", 266, 46, 84, 84},
    {"thumb", 266, 131, 52, 52},
    {"a", 0, 0, 132, 45},
    {"b", 0, 46, 132, 45},
    {"c", 0, 92, 132, 45},
    {"down", 0, 138, 132, 45},
    {"left", 133, 0, 132, 45},
    {"right", 133, 46, 132, 45},
    {"up", 133, 92, 132, 45},
    {"x", 266, 0, 132, 45},
    {"y", 133, 138, 132, 45},
}};

Image virtualPad() {
    // Three columns at x 0, 133 and 266 and four rows at y 0, 46, 92 and 138, each a pixel apart
    // so that neighbours do not touch.
    auto img = blank(399, 183);
    padButton(*img, 0, 0, 0xE0303A, "A", -1);
    padButton(*img, 0, 46, 0xE8C020, "B", -1);
    padButton(*img, 0, 92, 0x20C8D8, "C", -1);
    padButton(*img, 0, 138, 0x707880, "", 0);
    padButton(*img, 133, 0, 0x707880, "", 1);
    padButton(*img, 133, 46, 0x707880, "", 2);
    padButton(*img, 133, 92, 0x707880, "", 3);
    padButton(*img, 266, 0, 0x3050E0, "X", -1);
    padButton(*img, 133, 138, 0x30B040, "Y", -1);
    platform::VectorCanvas c(*img);
    c.beginFill(0x3A3A3A, 0.9);
    // Centred in the 84 x 84 "base" rectangle, with a pixel to spare on each side.
    c.drawCircle(266 + 42, 46 + 42, 41);
    c.endFill();
    c.lineStyle(2, 0x202020);
    c.beginFill(0x585858);
    c.drawCircle(266 + 26, 131 + 26, 24);
    c.endFill();
    return img;
}

// Frames 0..16 of 32 x 32, white where `inside(dx, dy, k)` holds; frame 0 empty, 16 full.
template <typename Inside>
Image transitionTiles(Inside inside) {
    // Seventeen frames of 32 pixels side by side make 544.
    auto img = blank(544, 32);
    for (int k = 1; k <= 16; ++k)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
                // Testing k == 16 first fills the last frame whatever the shape, and keeps
                // circleTiles() from reading kRadius[16], one past its end.
                if (k == 16 || inside(dx, dy, k)) img->setPixel32(k * 32 + x, y, 0xFFFFFFFF);
            }
    return img;
}

Image circleTiles() {
    // Indexed by k directly, so entry 0 only holds the place of the empty frame. Even the last
    // radius, 21.6, misses the corner pixels at 21.9, which the full frame then adds.
    static constexpr std::array<double, 16> kRadius{0,     1.1,  2.7,  4.6,  6.8,  9.0,  10.9, 12.95,
                                                    15.15, 16.0, 17.0, 18.0, 18.9, 20.2, 20.9, 21.6};
    return transitionTiles(
        [](double dx, double dy, int k) { return dx * dx + dy * dy <= kRadius[size_t(k)] * kRadius[size_t(k)]; });
}

// Grey by x + y: white up to 84, black from 170, through these levels every 4 steps.
Image diagonalGradient() {
    static constexpr std::array<int, 22> kLevels{255, 250, 242, 232, 221, 208, 196, 182, 169, 154, 139,
                                                 124, 109, 95,  80,  67,  53,  41,  30,  19,  10,  3};
    auto img = platform::BitmapData::create(128, 128, false, 0xFFFFFFFF);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int s = x + y;
            int level;
            if (s <= 84)
                level = 255;
            else if (s >= 170)
                level = 0;
            else {
                // Interpolates between neighbouring levels: for s = 90, i is 1 and rem 2, so the
                // grey is 250 + (242 - 250) * 2 / 4 = 246. Past the last level it heads for 0.
                const int i = (s - 84) / 4, rem = (s - 84) % 4;
                const int from = kLevels[size_t(i)], to = i + 1 < int(kLevels.size()) ? kLevels[size_t(i + 1)] : 0;
                level = from + (to - from) * rem / 4;
            }
            const auto v = uint32_t(level);
            img->setPixel32(x, y, 0xFF000000 | (v << 16) | (v << 8) | v);
        }
    return img;
}

}  // namespace

// In frame k the square is 2k pixels wide, and the diamond's limit of 2k - 1 makes its first frame
// the four middle pixels.
std::vector<std::pair<std::string, Image>> drawEngineBitmaps() {
    return {
        {"vx.system.GraphicLogo", preloaderLogo()},
        {"vx.system._VxPreloader.GraphicLogoLight", logoLight()},
        {"vx.system._VxPreloader.GraphicLogoCorners", logoCorners()},
        {"vx.system.GraphicVirtualInput", virtualPad()},
        {"vx.input.mouse._VxMouse.GraphicCursor", cursor()},
        {"vx.addons.transition.GraphicTransTileSquare",
         transitionTiles([](double dx, double dy, int k) { return std::max(std::abs(dx), std::abs(dy)) < k; })},
        {"vx.addons.transition.GraphicTransTileCircle", circleTiles()},
        {"vx.addons.transition.GraphicTransTileDiamond",
         transitionTiles([](double dx, double dy, int k) { return std::abs(dx) + std::abs(dy) <= 2 * k - 1; })},
        {"vx.addons.transition._TransitionFade.GraphicDiagonalGradient", diagonalGradient()},
    };
}

// Writes one line per rectangle as name, x, y, width and height, such as "base = 266 46 84 84",
// each ended by a carriage return and line feed.
std::string virtualInputFrames() {
    std::string out;
    for (const auto& f : kPadFrames)
        out += std::string(f.name) + " = " + std::to_string(f.x) + " " + std::to_string(f.y) + " " +
               std::to_string(f.w) + " " + std::to_string(f.h) + "\r\n";
    return out;
}

}  // namespace assetgen
