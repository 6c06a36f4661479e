#include "tools/assetgen/art/Icons.h"

#include <functional>

#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen::art {

namespace {

constexpr int kCell = 150, kColumns = 10, kRows = 3;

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

void cell(platform::BitmapData& grid, int index, bool losing, const std::function<void(Pen&)>& draw) {
    const double x = (index % kColumns) * kCell, y = (index / kColumns) * kCell;
    platform::Matrix m;
    m.translate(x, y);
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
    auto big = upscale(*small, 6);
    const int ox = (index % kColumns) * kCell, oy = (index / kColumns) * kCell;
    uint32_t* dst = grid.mutableData();
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) dst[size_t(oy + y) * size_t(grid.width()) + size_t(ox + x)] = big->getPixel32(x, y);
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
