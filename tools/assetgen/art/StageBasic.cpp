// The default stage and the haunted house.
#include <cmath>

#include "tools/assetgen/art/StageKit.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen::art {

void stageDefault(Pack& pack) {
    const std::string dir = "assets/shared/images/";
    pack.png(dir + "stageback.png", *painted(2400, 1300, false, [](Pen& pen) {
        pen.gradient(0, 0, 2400, 1300, {0x141020, 0x2A2038, 0x3A2C44});
        for (int row = 0; row < 26; ++row) {
            const double y = 40 + row * 50;
            pen.stroke({{0, y}, {2400, y}}, 3, 0x120C18, 0.6);
            // Odd rows start 60 further right, half of the 120 brick length, so the upright joints
            // are staggered from row to row.
            for (double x = (row % 2) * 60; x < 2400; x += 120) pen.stroke({{x, y}, {x, y + 50}}, 3, 0x120C18, 0.5);
        }
        pen.glow(700, 380, 420, 0xFFE8B0, 0.22);
        pen.glow(1700, 380, 420, 0xB0D8FF, 0.22);
        for (int i = 0; i < 2; ++i) {
            const double x = 380 + i * 1400;
            pen.roundRect(x, 520, 230, 330, 18, 0x22222C, 6, 0x0C0A10);
            pen.ellipse(x + 115, 620, 60, 60, 0x3A3A48, 5, 0x0C0A10);
            pen.ellipse(x + 115, 770, 40, 40, 0x3A3A48, 5, 0x0C0A10);
        }
        pen.rect(0, 1180, 2400, 120, 0x0E0A14);
    }));
    pack.png(dir + "stagefront.png", *painted(2200, 420, false, [](Pen& pen) {
        pen.gradient(0, 0, 2200, 420, {0x7A5030, 0x6A4428, 0x2A180C});
        for (int i = 1; i < 22; ++i) {
            const double t = i / 22.0;
            // Floorboard seams fan out towards the viewer: at the top they spread over x 200 to
            // 2000, at the bottom over 0 to 2200. Both ends use the same t, so the seams never
            // cross.
            pen.stroke({{200 + 1800 * t, 0}, {2200 * t, 420}}, 4, 0x3E2614, 0.7);
        }
        pen.stroke({{0, 3}, {2200, 3}}, 8, 0xA87A4C);
    }));
    // Long enough to fall past the bottom of the view wherever the camera looks.
    constexpr int kCurtainH = 1750;
    pack.png(dir + "stagecurtains.png", *painted(2600, kCurtainH, true, [](Pen& pen) {
        for (int side = 0; side < 2; ++side) {
            for (int fold = 0; fold < 6; ++fold) {
                const double w = 70;
                const double x = side == 0 ? fold * w : 2600 - (fold + 1) * w;
                // The outermost fold leans 90 towards the middle at its foot and the innermost not
                // at all. Neighbours therefore stand 70 apart at the top but 52 at the bottom, and
                // each later fold covers a strip of the one before. The right side mirrors this
                // through the sign and its own x.
                const double sway = (side == 0 ? 1 : -1) * (5 - fold) * 18;
                pen.poly({{x, 0}, {x + w, 0}, {x + w + sway, kCurtainH}, {x + sway, kCurtainH}}, fold % 2 ? 0x8E1020 : 0xB01828);
                pen.stroke({{x + w * 0.5, 0}, {x + w * 0.5 + sway, kCurtainH}}, 10, 0xC83040, 0.5);
            }
        }
        pen.poly({{0, 0}, {2600, 0}, {2600, 170}, {2300, 210}, {1300, 190}, {300, 210}, {0, 170}}, 0x9A1424, 6, 0x4A0810);
        // Scallops 130 wide at a step of 130 touch without gaps; they share the valance's colour,
        // so the two read as one cloth.
        for (double x = 0; x < 2600; x += 130) pen.ellipse(x + 65, 175, 65, 36, 0x9A1424);
        pen.rect(0, 0, 2600, 40, 0xD8A040);
    }));
}

namespace {

// Tall enough for the ground to fill the view's bottom with the camera on the player.
constexpr int kHouseH = 1250;

// `flash` works in two thresholds: above 0 the windows light up, above 0.5 the bolt is drawn as
// well. With the strike's values, 1 gives both and 0.4 gives lit windows without a bolt.
void halloween(Pen& pen, double flash) {
    pen.gradient(0, 0, 1900, kHouseH, {0x0A0A24, 0x1E1848, 0x382A5A});
    pen.ellipse(1500, 180, 90, 90, 0xF0ECC8);
    pen.glow(1500, 180, 240, 0xF0ECC8, 0.25);
    // the house
    pen.poly({{500, 860}, {500, 380}, {950, 120}, {1400, 380}, {1400, 860}}, 0x2A2434, 8, 0x0C0A14);
    pen.poly({{440, 400}, {950, 80}, {1460, 400}, {1400, 420}, {950, 150}, {500, 420}}, 0x1A1420, 6, 0x0C0A14);
    for (int i = 0; i < 3; ++i) {
        const double x = 620 + i * 230;
        pen.roundRect(x, 460, 120, 150, 40, flash > 0 ? 0xFFF4C0 : 0xE8A030, 8, 0x0C0A14);
        pen.stroke({{x + 60, 460}, {x + 60, 610}}, 6, 0x0C0A14);
    }
    pen.roundRect(880, 660, 140, 200, 60, 0x140E18, 8, 0x0C0A14);
    // bare trees
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 1700 : 180;
        pen.stroke({{x, 900}, {x + 10, 500}, {x - 80, 330}}, 34, 0x140E14);
        pen.stroke({{x + 8, 600}, {x + 120, 420}}, 20, 0x140E14);
        pen.stroke({{x + 4, 520}, {x - 140, 470}}, 14, 0x140E14);
    }
    // Painted after the trees, whose trunks start at y 900, so the ground hides their lower ends
    // and they seem to grow out of it.
    pen.rect(0, 860, 1900, kHouseH - 860, 0x1A1A1A);
    pen.poly({{0, 860}, {1900, 860}, {1900, 880}, {0, 900}}, 0x2A2A24);
    if (flash > 0.5)
        pen.stroke({{1180, 0}, {1120, 160}, {1200, 200}, {1080, 420}}, 14, 0xFFFFFF);
}

}  // namespace

void stageHalloween(Pack& pack) {
    Frames frames;
    const auto calm = [](Pen& p) { halloween(p, 0); };
    // The digit in this prefix tells the calm frame from the strike: the strike's names also begin
    // with "halloweem bg", but a space follows there.
    frames.emplace_back(frameName("halloweem bg0", 0), painted(1900, kHouseH, false, calm));
    // A strike does not loop: it rests on its last frame, the house unlit again.
    const std::string strike = "halloweem bg lightning strike";
    const double flashes[] = {1, 0.4};
    for (int i = 0; i < 2; ++i) {
        platform::ColorTransform t;
        // Adds 150 to each colour channel on the first frame and 60 on the second, so the strike
        // fades out.
        t.redOffset = t.greenOffset = t.blueOffset = 150 * flashes[i];
        // Captures by reference are enough here, since painted runs the painter before it returns.
        const auto lit = [&](Pen& p) { halloween(p, flashes[i]); };
        frames.emplace_back(frameName(strike, i), painted(1900, kHouseH, false, lit, t));
        // Must use the name the frame was stored under; the calm frames carry no tint and are left
        // unmarked.
        pack.markFlash(frameName(strike, i));
    }
    frames.emplace_back(frameName(strike, 2), painted(1900, kHouseH, false, calm));
    writeSparrow(pack, "assets/week2/images/halloween_bg", frames);
}

}  // namespace assetgen::art
