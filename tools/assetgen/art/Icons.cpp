#include "tools/assetgen/art/Icons.h"

#include <algorithm>
#include <functional>

#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/Raster.h"

namespace assetgen::art {

namespace {

constexpr int kCell = 150, kColumns = 10, kRows = 3;
// Each face is fitted into the cell's rows kBandTop to kBandBottom: the HUD centres a cell
// on the health bar, its score line starts 49 pixels below the bar (the bar is 54 pixels
// from the top with the notes down), and a beat bumps the icon to 1.2 times its size while
// the HUD's camera zooms in a little.
constexpr double kBandTop = 34, kBandBottom = 106, kMaxWidth = 140;

Look facingRight(Look look) {
    look.facing = 1;
    look.outline = 5;
    return look;
}

Pose faceFor(bool losing) {
    Pose p;
    p.face = losing ? Face::Miss : Face::Normal;
    return p;
}

platform::ColorTransform losingTint(bool losing) {
    platform::ColorTransform t;
    if (losing) t.redMultiplier = t.greenMultiplier = 0.8;
    return t;
}

// Draws a face in cell coordinates, then again scaled into the band, its middle column kept.
void cell(platform::BitmapData& grid, int index, bool losing, const std::function<void(Pen&)>& draw) {
    // A sketch with a cell's margin all round: what the cell would cut off counts too.
    auto sketch = blank(3 * kCell, 3 * kCell);
    {
        platform::Matrix shift;
        shift.translate(kCell, kCell);
        Pen trial(*sketch, shift);  // paints when it goes
        draw(trial);
    }
    auto [left, top, right, bottom] = inkBounds(*sketch);
    left -= kCell, top -= kCell, right -= kCell, bottom -= kCell;
    const double k = std::min({1.0, (kBandBottom - kBandTop) / std::max(1, bottom - top), kMaxWidth / std::max(1, right - left)});
    const double middle = (left + right) / 2.0;
    const double x = (index % kColumns) * kCell, y = (index / kColumns) * kCell;
    platform::Matrix m;
    m.scale(k, k);
    m.translate(x + middle * (1 - k), y + (kBandTop + kBandBottom - k * (top + bottom)) / 2);
    const platform::Rectangle clip{x, y, kCell, kCell};
    Pen pen(grid, m, losingTint(losing), &clip);
    draw(pen);
}

void head(platform::BitmapData& grid, int index, const Look& look, bool losing, double cx = 70, double r = 46) {
    cell(grid, index, losing, [&](Pen& pen) { drawHead(pen, facingRight(look), faceFor(losing), cx, 88, r); });
}

// Pixel faces: a 25 x 25 drawing enlarged six times.
void pixelHead(platform::BitmapData& grid, int index, Look look) {
    look.facing = 1;
    look.outline = 1.0 / 0.16;
    auto small = pixelArt(25, 25, [&](Pen& pen) { drawHead(pen, look, faceFor(false), 12.5, 14.5, 7.5); });
    // The largest whole enlargement that fits the band, its ink centred in the band.
    const auto [left, top, right, bottom] = inkBounds(*small);
    int factor = 6;
    while (factor > 1 && ((bottom - top) * factor > kBandBottom - kBandTop || (right - left) * factor > kMaxWidth)) --factor;
    auto big = upscale(*small, factor);
    const int shiftX = (kCell - (left + right) * factor) / 2;
    const int shiftY = int(kBandTop + kBandBottom - (top + bottom) * factor) / 2;
    const int ox = (index % kColumns) * kCell, oy = (index / kColumns) * kCell;
    uint32_t* dst = grid.mutableData();
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const int sx = x - shiftX, sy = y - shiftY;
            if (sx < 0 || sy < 0 || sx >= big->width() || sy >= big->height()) continue;
            dst[size_t(oy + y) * size_t(grid.width()) + size_t(ox + x)] = big->getPixel32(sx, sy);
        }
}

}  // namespace

void generateIconGrid(Pack& pack) {
    auto grid = blank(kColumns * kCell, kRows * kCell);
    auto& g = *grid;
    for (int losing = 0; losing <= 1; ++losing) {
        const bool l = losing;
        head(g, 0 + losing, cast::boyfriend(), l);
        cell(g, 2 + losing, l, [&](Pen& pen) {
            drawHead(pen, facingRight(cast::spookyPumpkin()), faceFor(l), 100, 92, 36);
            drawHead(pen, facingRight(cast::spookySkull()), faceFor(l), 50, 86, 38);
        });
        head(g, 4 + losing, cast::pico(), l);
        head(g, 6 + losing, cast::mom(), l);
        head(g, 8 + losing, cast::tankman(), l);
        head(g, 10 + losing, cast::face(), l);
        head(g, 12 + losing, cast::dad(), l);
        head(g, 14 + losing, cast::boyfriendOld(), l);
        cell(g, 17 + losing, l, [&](Pen& pen) {
            drawHead(pen, facingRight(cast::parentMom()), faceFor(l), 48, 92, 34);
            drawHead(pen, facingRight(cast::parentDad()), faceFor(l), 102, 86, 38);
        });
        head(g, 19 + losing, cast::monster(), l, 72, 44);
        head(g, 24 + losing, cast::drell(false), l);
        Pose serious = faceFor(l);
        if (!l) serious.face = Face::Angry;
        cell(g, 26 + losing, l, [&](Pen& pen) { drawHead(pen, facingRight(cast::drell(true)), serious, 70, 88, 46); });
    }
    head(g, 16, cast::girlfriend(), false);
    pixelHead(g, 21, cast::boyfriend());
    pixelHead(g, 22, cast::senpai());
    pixelHead(g, 23, cast::spirit());
    pack.png("assets/images/iconGrid.png", g);
}

}  // namespace assetgen::art
