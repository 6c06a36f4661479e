/*
 * Shared helpers for the stage pictures: a one-call canvas, window grids and rows of bobbing
 * figures. bobbers goes through drawFrames, so its frames get the same anchor and naming as the
 * character sheets.
 */
#include "tools/assetgen/art/StageKit.h"

#include <cmath>

namespace assetgen::art {

namespace {

Bitmap opaque(int width, int height) { return platform::BitmapData::create(width, height, false, 0xFF000000u); }

}  // namespace

Bitmap painted(int width, int height, bool transparent, const std::function<void(Pen&)>& paint,
               const platform::ColorTransform& tint) {
    Bitmap image = transparent ? blank(width, height) : opaque(width, height);
    {
        // The inner block ends the Pen's life before the bitmap is returned.
        Pen pen(*image, {}, tint);
        paint(pen);
    }
    return image;
}

void windows(Pen& pen, double x, double y, double w, double h, double cell, uint32_t color, Rng& rng, double chance) {
    // A window that would cross the right or bottom edge is left out. One random number is drawn
    // per cell, lit or not, so equal seeds and sizes give equal patterns at any colour.
    for (double wy = y + cell * 0.3; wy + cell * 0.6 < y + h; wy += cell)
        for (double wx = x + cell * 0.3; wx + cell * 0.5 < x + w; wx += cell)
            if (rng.next() < chance) pen.rect(wx, wy, cell * 0.45, cell * 0.55, color);
}

Frames bobbers(const std::string& prefix, int count, const std::vector<Look>& looks, double spacing, double shift) {
    double reach = spacing * double(looks.size()) * 0.5 + 120 + std::abs(shift);
    auto paint = [&](Pen& pen, const Step& s) {
        for (size_t i = 0; i < looks.size(); ++i) {
            Step step = s;
            // Each figure runs three frames ahead of its left neighbour and wraps at the count, so
            // the row doesn't bob in unison.
            step.frame = int((size_t(s.frame) + i * 3) % size_t(s.count));
            Pose p = poseFor(looks[i], step);
            p.micHand = 0;
            p.handL = restHand(-1);
            p.handR = restHand(1);
            // Centres the row on the anchor. Two looks at spacing 150 sit at -75 and 75; dividing
            // by the scale keeps those distances in output pixels whatever the figure's size.
            p.dx += ((double(i) - double(looks.size() - 1) / 2) * spacing + shift) / looks[i].scale;
            drawFigure(pen, looks[i], p);
        }
    };
    return drawFrames({reach, 480, 20}, {{prefix, Move::Idle, LEFT, count}}, paint);
}

}  // namespace assetgen::art
