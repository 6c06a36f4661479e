/*
 * Draws the small bitmaps of a user interface kit, such as buttons, tabs, check boxes and arrows,
 * and hands them back as pairs of asset path and image. drawUiKit calls one painter per picture,
 * and nothing is written to disk here. The bevelled pieces share one route: a set of three greys
 * goes to bevelTile, which paints one tile, and stack repeats that for each state of a button. The
 * other painters set pixels by hand or trace shapes on a VectorCanvas. Painters share only
 * constants and each starts from its own blank image, so their order is free.
 */
#include "tools/assetgen/core/UiKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/bitmap/VectorCanvas.h"

namespace assetgen {

namespace {

// Packs one level into red, green and blue under the alpha byte, so grey(62) is 0xFF3E3E3E.
// Nothing is masked: a level outside 0 to 255 would spill into the neighbouring channels, so
// callers must clamp first.
uint32_t grey(int level, int alpha = 255) {
    const auto v = uint32_t(level);
    return (uint32_t(alpha) << 24) | (v << 16) | (v << 8) | v;
}
// Pixel colours carry alpha in the top byte, unlike the fill and line colours given to
// VectorCanvas below, which are plain RGB.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

struct Greys {
    int light, face, dark;
    // Swapping the two bands makes a raised tile look sunken while the face keeps its grey:
    // kNormal turns from 246, 197, 143 into 143, 197, 246.
    Greys pressed() const { return {dark, face, light}; }
};
constexpr Greys kNormal{246, 197, 143}, kHighlight{255, 222, 167};
constexpr Greys kChrome{209, 140, 76}, kChromeLight{227, 186, 148}, kTabBack{179, 108, 50};

enum class Corners { Rounded, Square, CutBottom, CutTop };

// One bevelled tile of `size` at row `top`: a 1-pixel black outline, a light band
// along the top and left, a dark band along the bottom and right, `bevel` wide.
// Cut corners lose the pixels outside a 3-pixel diagonal. `open` leaves out the bottom edge.
void bevelTile(platform::BitmapData& img, int top, int size, Greys g, Corners corners, int bevel, bool open = false) {
    const int last = size - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With `open`, the bottom distance is set to `size`, more than any real distance in
            // the tile, so the bottom edge never wins the minimum and gets neither outline nor
            // dark band.
            const int fromLeft = x, fromRight = last - x, fromTop = y, fromBottom = open ? size : last - y;
            // Steps across plus steps down to the nearest cut corner. The 99 stands for no cut and
            // must stay above any edge distance of a tile, or square tiles would be affected.
            auto cutAt = [&](bool topCorner, bool bottomCorner) {
                int d = 99;
                if (topCorner) d = std::min({d, fromLeft + fromTop, fromRight + fromTop});
                if (bottomCorner) d = std::min({d, fromLeft + fromBottom, fromRight + fromBottom});
                return d;
            };
            const int d = corners == Corners::Rounded     ? cutAt(true, true)
                          : corners == Corners::CutBottom ? cutAt(false, true)
                          : corners == Corners::CutTop    ? cutAt(true, false)
                                                          : 99;
            uint32_t c;
            // Taking 2 from the corner distance makes the diagonal count as an edge. At a cut
            // top-left corner, (0, 0), (1, 0) and (0, 1) are skipped and keep what the image held,
            // while (2, 0), (1, 1) and (0, 2) come out as 0 and turn black.
            const int edge = std::min({fromLeft, fromRight, fromTop, fromBottom, d - 2});
            if (d < 2) continue;
            if (edge == 0) {
                c = kBlack;
            } else if (edge <= bevel) {
                // The band belongs to the side it is nearer to.
                const bool lit = std::min(fromLeft, fromTop) <= std::min(fromRight, fromBottom);
                // Ties count as lit, so the two corners where light meets dark go to the light
                // band: in a closed 18-pixel tile, (2, 15) is 2 from both the left and the bottom
                // and becomes light.
                c = grey(lit ? g.light : g.dark);
            } else {
                c = grey(g.face);
            }
            img.setPixel32(x, top + y, c);
        }
}

// Places the faces from top to bottom in list order, 18 rows each, so a state's position in the
// list fixes its row in the strip: the third face starts at row 36.
Image stack(std::initializer_list<Greys> faces, Corners corners, int bevel) {
    auto img = blank(18, int(18 * faces.size()));
    int top = 0;
    for (const Greys& g : faces) {
        bevelTile(*img, top, 18, g, corners, bevel);
        top += 18;
    }
    return img;
}

// A filled black triangle in a box, pointing in `dir` (0 right, 1 down, 2 left, 3 up).
void triangle(platform::BitmapData& img, double x, double y, double w, double h, int dir, uint32_t rgb = 0) {
    platform::VectorCanvas c(img);
    c.beginFill(rgb);
    switch (dir) {
        case 0:
            c.moveTo(x, y);
            c.lineTo(x + w, y + h / 2);
            c.lineTo(x, y + h);
            break;
        case 1:
            c.moveTo(x, y);
            c.lineTo(x + w, y);
            c.lineTo(x + w / 2, y + h);
            break;
        case 2:
            c.moveTo(x + w, y);
            c.lineTo(x, y + h / 2);
            c.lineTo(x + w, y + h);
            break;
        default:
            c.moveTo(x, y + h);
            c.lineTo(x + w / 2, y);
            c.lineTo(x + w, y + h);
            break;
    }
    c.endFill();
}

// Button faces whose outline narrows to a point: the rounded face with the pointing
// side cut to a chevron, and an arrow mark on the face.
Image arrowButton(int dir) {
    // Starts from finished rounded tiles, then reshapes each of the three in place. `dir` has the
    // same meaning as in triangle.
    auto img = stack({kNormal, kHighlight, kNormal.pressed()}, Corners::Rounded, 2);
    for (int tile = 0; tile < 3; ++tile) {
        const int top = tile * 18;
        // Clear the two outer corners of the pointing side along 45-degree lines.
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                // Turns the pixel into steps towards the point, so one formula serves all four
                // directions.
                const int along = dir == 0 ? x : dir == 1 ? y : dir == 2 ? 17 - x : 17 - y;
                const int across = dir == 0 || dir == 2 ? y : x;
                // Rows 8 and 9 both give 0 and the outermost rows give 8, which keeps the point
                // symmetric and two pixels wide on an 18-pixel side.
                const int fromMid = std::abs(2 * across - 17) / 2;
                // This comes to along + fromMid - 17. On an outermost row, steps 10 to 17 are
                // cleared; on the two middle rows nothing is.
                const int cut = along - 9 + fromMid - 8;  // > 0 outside the chevron
                if (cut > 0) img->setPixel32(x, top + y, 0);
            }
        // The new edge gets the outline: every face pixel touching a cleared one.
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                // Painting in place while scanning works because black is opaque: a new outline
                // pixel never looks cleared to its neighbours. The bounds tests keep the scan from
                // looking into the tile above or below.
                if (!(img->getPixel32(x, top + y) >> 24)) continue;
                const bool edge = (x > 0 && !(img->getPixel32(x - 1, top + y) >> 24)) ||
                                  (x < 17 && !(img->getPixel32(x + 1, top + y) >> 24)) ||
                                  (y > 0 && !(img->getPixel32(x, top + y - 1) >> 24)) ||
                                  (y < 17 && !(img->getPixel32(x, top + y + 1) >> 24));
                if (edge) img->setPixel32(x, top + y, kBlack);
            }
        // The mark's box is 6 pixels wide and centred on 9, so it runs from 6 to 12 both ways
        // inside the tile.
        const double s = 6;
        triangle(*img, 9 - s / 2, top + 9 - s / 2, s, s, dir == 0 ? 0 : dir == 1 ? 1 : dir == 2 ? 2 : 3);
    }
    return img;
}

Image checkMark() {
    auto img = blank(16, 16);
    // Short stroke down from row 7, long stroke up to row 4.
    for (int i = 0; i < 4; ++i)
        for (int t = 0; t < 2; ++t) img->setPixel32(3 + i, 7 + i + t, kBlack);
    // Starts in column 6, where the short stroke ends at rows 10 and 11, so the two strokes join
    // without a gap.
    for (int i = 0; i < 7; ++i)
        for (int t = 0; t < 2; ++t) img->setPixel32(6 + i, 10 - i + t, kBlack);
    return img;
}

Image checkBox() {
    auto img = blank(16, 16, kWhite);
    // The sunken frame is laid in two rings. The top-right and bottom-left corners are written
    // twice, and the last pass leaves them dark.
    for (int i = 0; i < 16; ++i) {
        img->setPixel32(i, 0, grey(62));
        img->setPixel32(0, i, grey(62));
        img->setPixel32(i, 15, grey(235));
        img->setPixel32(15, i, grey(235));
    }
    for (int i = 1; i < 15; ++i) {
        img->setPixel32(i, 1, kBlack);
        img->setPixel32(1, i, kBlack);
    }
    // Starting at 2 keeps the black ends at (14, 1) and (1, 14) from being painted over. What
    // remains inside is a white 12 x 12 field.
    for (int i = 2; i < 15; ++i) {
        img->setPixel32(i, 14, 0xFFD4D0C8);
        img->setPixel32(14, i, 0xFFD4D0C8);
    }
    return img;
}

Image chromeInset() {
    auto img = blank(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const int edge = std::min({x, y, 11 - x, 11 - y});
            const bool upperLeft = std::min(x, y) <= std::min(11 - x, 11 - y);
            uint32_t c = edge == 0 ? grey(upperLeft ? 56 : 96) : edge == 1 ? kBlack : grey(upperLeft ? 28 : 38);
            // From the third ring inwards the colour depends only on the diagonal: (5, 5) adds up
            // to 10 and gets 28, while (5, 6) adds up to 11 and gets 38.
            if (edge >= 2) c = grey(x + y < 11 ? 28 : 38);
            img->setPixel32(x, y, c);
        }
    return img;
}

Image radio() {
    auto img = blank(11, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            const double dx = x - 5, dy = y - 5, r = std::sqrt(dx * dx + dy * dy);
            // The centre is pixel (5, 5), so a radius of 5.4 just takes in the middle of each
            // side, 5 away, and leaves the corners untouched.
            if (r > 5.4) continue;
            uint32_t c = kWhite;
            if (r > 4.1) {
                // The half-pixel limit counts the centre row and column as up and left. The ring
                // is black at the upper left, light at the lower right and mid grey in the other
                // two quarters.
                const bool up = dy < 0.5, left = dx < 0.5;
                c = up && left ? kBlack : !up && !left ? grey(181) : grey(128);
            }
            img->setPixel32(x, y, c);
        }
    return img;
}

// Uses the same 11 x 11 grid and centre as radio, so the two line up when laid over each other.
// The limit of 6 gives a 5 x 5 block without its corners: (2, 1) from the centre makes 5, (2, 2)
// makes 8.
Image radioDot() {
    auto img = blank(11, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            if ((x - 5) * (x - 5) + (y - 5) * (y - 5) <= 6) img->setPixel32(x, y, kBlack);
    return img;
}

Image tab(Greys g, bool lastRowClear) {
    auto img = blank(18, 18);
    // The outline stops at the sides, leaving the foot of the tab open.
    bevelTile(*img, 0, 18, g, Corners::CutTop, 1, true);
    if (lastRowClear)
        for (int x = 0; x < 18; ++x) img->setPixel32(x, 17, 0);
    return img;
}

Image box() {
    auto img = blank(16, 16, kWhite);
    for (int i = 0; i < 16; ++i) {
        img->setPixel32(i, 0, kBlack);
        img->setPixel32(i, 15, kBlack);
        img->setPixel32(0, i, kBlack);
        img->setPixel32(15, i, kBlack);
    }
    return img;
}

Image dropdownMark() {
    auto img = blank(10, 6);
    // Each row loses one pixel at both ends, giving widths 10, 8, 6, 4 and 2; the sixth row stays
    // blank.
    for (int y = 0; y < 5; ++y)
        for (int x = y; x < 10 - y; ++x) img->setPixel32(x, y, kBlack);
    return img;
}

Image plusMinus(bool plus) {
    auto img = blank(6, 6);
    for (int i = 0; i < 6; ++i)
        for (int t = 2; t <= 3; ++t) {
            img->setPixel32(i, t, kBlack);
            // Swapping the indices turns the horizontal bar into the vertical one, both two pixels
            // thick and centred in the 6-pixel box.
            if (plus) img->setPixel32(t, i, kBlack);
        }
    return img;
}

// Only the two outer rings are painted; the 12 x 12 middle stays as blank left it.
Image swatch() {
    auto img = blank(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int edge = std::min({x, y, 15 - x, 15 - y});
            if (edge == 0)
                img->setPixel32(x, y, grey(64));
            else if (edge == 1)
                img->setPixel32(x, y, grey(160));
        }
    return img;
}

Image tooltipArrow() {
    auto img = blank(60, 15);
    // The loop index is both the 15-pixel cell and the direction, so the strip reads right, down,
    // left, up.
    for (int i = 0; i < 4; ++i) triangle(*img, i * 15 + 2, 2, 11, 11, i, 0xFFFFFF);
    return img;
}

// A hand with the index finger pointing up, in a box of `size`.
Image finger(int size, bool shaded) {
    auto img = blank(size, size);
    // The outline is plotted on a 16-unit grid and scaled, so size 32 doubles every coordinate.
    // The line width has a floor of 0.8 for sizes below 16.
    const double s = size / 16.0;
    platform::VectorCanvas c(*img);
    c.lineStyle(std::max(0.8, s * 0.8), 0x000000, 1, platform::LineScaleMode::NORMAL, platform::CapsStyle::ROUND,
                platform::JointStyle::ROUND);
    c.beginFill(0xFFFFFF);
    c.moveTo(5 * s, 8 * s);
    c.lineTo(5 * s, 2 * s);
    c.curveTo(6 * s, 0.6 * s, 7 * s, 2 * s);
    c.lineTo(7 * s, 6.5 * s);
    c.lineTo(12.5 * s, 7.5 * s);
    c.curveTo(14 * s, 8 * s, 13.6 * s, 10 * s);
    c.lineTo(12.5 * s, 14.5 * s);
    c.lineTo(5.5 * s, 14.5 * s);
    c.lineTo(2 * s, 10 * s);
    c.curveTo(1.5 * s, 8 * s, 3.5 * s, 8.6 * s);
    c.lineTo(5 * s, 10 * s);
    c.endFill();
    c.lineStyle();
    if (shaded) {
        c.beginFill(0x606878, 0.6);
        c.drawRect(9 * s, 8.2 * s, 3.8 * s, 5.8 * s);
        c.endFill();
    }
    return img;
}

// The plain button strip: three 80 x 20 faces (normal, highlight, pressed).
Image plainButton() {
    auto img = blank(80, 60);
    const std::array<int, 3> faces{192, 211, 161};
    for (int tile = 0; tile < 3; ++tile)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool cornerX = x == 0 || x == 79, cornerY = y == 0 || y == 19;
                if (cornerX && cornerY) continue;
                // The pressed tile swaps its bands: 121 at the top left and 201 at the bottom
                // right, against 232 and 142 on the normal one. The top and left test comes first,
                // so it also takes (78, 1) and (1, 18).
                uint32_t c = grey(faces[size_t(tile)]);
                if (cornerX || cornerY)
                    c = kBlack;
                else if (x == 1 || y == 1)
                    c = grey(tile == 2 ? faces[2] - 40 : std::min(255, faces[size_t(tile)] + 40));
                else if (x == 78 || y == 18)
                    c = grey(tile == 2 ? std::min(255, faces[2] + 40) : faces[size_t(tile)] - 50);
                img->setPixel32(x, tile * 20 + y, c);
            }
    return img;
}

// The default sprite graphic: a small rounded tile with the engine's mark.
Image defaultLogo() {
    auto img = blank(32, 32);
    platform::VectorCanvas c(*img);
    c.beginFill(0x2B2D42);
    c.drawRoundRect(1, 1, 30, 30, 10);
    c.endFill();
    c.lineStyle(4, 0x4CE0B3, 1, platform::LineScaleMode::NORMAL, platform::CapsStyle::ROUND,
                platform::JointStyle::ROUND);
    c.moveTo(9, 9);
    c.lineTo(16, 23);
    c.lineTo(23, 9);
    return img;
}

}  // namespace

// The paths are the keys under which the caller receives each image. The toggle strip holds six
// faces: the plain button's three, then three more with sunken bands, the middle one on the
// highlight face.
std::vector<std::pair<std::string, Image>> drawUiKit() {
    const std::string ui = "vx/vx-ui/img/";
    std::vector<std::pair<std::string, Image>> out{
        {"vx/images/ui/button.png", plainButton()},
        {"vx/images/logo/default.png", defaultLogo()},
        {ui + "button.png", stack({kNormal, kHighlight, kNormal.pressed()}, Corners::Rounded, 2)},
        {ui + "button_arrow_right.png", arrowButton(0)},
        {ui + "button_arrow_down.png", arrowButton(1)},
        {ui + "button_arrow_left.png", arrowButton(2)},
        {ui + "button_arrow_up.png", arrowButton(3)},
        {ui + "button_thin.png", stack({kNormal, kHighlight, kNormal.pressed()}, Corners::Square, 1)},
        {ui + "button_toggle.png",
         stack({kNormal, kHighlight, kNormal.pressed(), kNormal.pressed(), kHighlight.pressed(), kNormal.pressed()},
               Corners::Rounded, 2)},
        {ui + "check_mark.png", checkMark()},
        {ui + "check_box.png", checkBox()},
        {ui + "chrome.png", stack({kChrome}, Corners::Rounded, 2)},
        {ui + "chrome_light.png", stack({kChromeLight}, Corners::Rounded, 2)},
        {ui + "chrome_inset.png", chromeInset()},
        {ui + "radio.png", radio()},
        {ui + "radio_dot.png", radioDot()},
        {ui + "tab.png", tab(kChrome, false)},
        {ui + "tab_back.png", tab(kTabBack, true)},
        {ui + "box.png", box()},
        {ui + "dropdown_mark.png", dropdownMark()},
        {ui + "plus_mark.png", plusMinus(true)},
        {ui + "minus_mark.png", plusMinus(false)},
        {ui + "hilight.png", blank(5, 5, 0xFF3399FF)},
        {ui + "invis.png", blank(5, 5)},
        {ui + "swatch.png", swatch()},
        {ui + "tooltip_arrow.png", tooltipArrow()},
        {ui + "finger_small.png", finger(16, false)},
        {ui + "finger_big.png", finger(32, true)},
    };
    // Painted apart from the list because stack only makes 18-pixel tiles, and this one is 12
    // pixels with just its bottom corners cut.
    auto flat = blank(12, 12);
    bevelTile(*flat, 0, 12, kChrome, Corners::CutBottom, 1);
    out.emplace_back(ui + "chrome_flat.png", flat);
    return out;
}

}  // namespace assetgen
