/*
 * Builds a painter that draws a speaker cabinet and then a seated figure over it, so the figure
 * covers the cabinet where they overlap. The painter keeps its own copy of the look, so it can
 * outlive the caller's.
 */
#include "tools/assetgen/art/Speaker.h"

#include <cmath>

namespace assetgen::art {

namespace {

void drawSpeaker(Pen& pen, double s, double pulse) {
    const uint32_t line = 0x1C1626;
    const double ol = std::max(1.0, 5 * s);
    pen.roundRect(-150 * s, 8 * s, 300 * s, 250 * s, 24 * s, 0x3A3A48, ol, line);
    pen.roundRect(-135 * s, 24 * s, 270 * s, 218 * s, 16 * s, 0x2A2A34, ol * 0.6, line);
    for (int i = -1; i <= 1; i += 2) {
        double cx = i * 68 * s, cy = 125 * s, r = (46 + 5 * pulse) * s;
        pen.ellipse(cx, cy, r, r, 0x585868, ol, line);
        pen.ellipse(cx, cy, r * 0.55, r * 0.55, 0x20202A, ol * 0.6, line);
        pen.ellipse(cx - r * 0.15, cy - r * 0.15, r * 0.15, r * 0.15, 0x8888A0);
    }
    pen.ellipse(0, 215 * s, 12 * s, 7 * s, 0x60E0A0);
}

}  // namespace

Painter seatedOnSpeaker(const Look& look, bool wind) {
    return [look, wind](Pen& pen, const Step& s) {
        Pose p = poseFor(look, s, true);
        p.micHand = 0;
        // Alternates between 0.75 and 0.95, holding each value for two frames.
        if (wind) p.hairBlow = 0.75 + 0.2 * ((s.frame / 2) % 2);
        double pulse = 0;
        // In a 30-frame dance the cones swell on frames 0 to 3 and 15 to 18, their radius going
        // from 46 to 51 before scaling.
        if (s.move == Move::Dance) pulse = s.frame % 15 < 4 ? 1 : 0;
        drawSpeaker(pen, look.scale, pulse);
        drawFigure(pen, look, p);
    };
}

}  // namespace assetgen::art
