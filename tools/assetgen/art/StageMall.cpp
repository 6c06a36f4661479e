// The shopping mall at Christmas and its nightmare version.
#include <cmath>

#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/art/StageKit.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen::art {

namespace {

// All sizes are shares of `w` and `h`, so the same shape fits any canvas. `evil` also switches the
// seed, which moves the baubles, and overrides the `bauble` colour with red.
void tree(Pen& pen, double cx, double w, double h, uint32_t leaves, uint32_t bauble, bool evil) {
    pen.rect(cx - w * 0.06, h * 0.85, w * 0.12, h * 0.15, 0x4A2A14);
    // Tiers go from the top down, so each one overlaps the foot of the tier above. The half width
    // grows from 0.2 to 0.5 of `w`, so the lowest tier is exactly `w` across.
    for (int tier = 0; tier < 4; ++tier) {
        const double top = h * (0.05 + tier * 0.2), bottom = h * (0.35 + tier * 0.17);
        const double half = w * (0.2 + tier * 0.1);
        pen.poly({{cx, top}, {cx + half, bottom}, {cx - half, bottom}}, leaves, 8, shade(leaves, 0.5));
    }
    Rng rng(evil ? 5 : 9);
    for (int i = 0; i < 24; ++i) {
        double t = rng.range(0.25, 0.88);
        // The spread follows the cone: near the top, at t = 0.25, a bauble strays at most 0.11 of
        // `w` from the trunk line, and at 0.88 at most 0.27.
        double x = cx + (rng.next() - 0.5) * w * (0.1 + 0.5 * t);
        // On the ordinary tree every third bauble, starting with the first, is yellow instead of
        // `bauble`.
        pen.ellipse(x, h * t, w * 0.025, w * 0.025, evil ? 0xFF2020 : (i % 3 ? bauble : 0xF8E060));
    }
    pen.poly({{cx, h * 0.0}, {cx + w * 0.04, h * 0.05}, {cx, h * 0.09}, {cx - w * 0.04, h * 0.05}}, evil ? 0x600000 : 0xF8E060);
}

// The same seed gives the same crowd again. Each shopper takes four draws in a fixed order, top,
// hair, style and hat, so one more draw in the loop would change everyone after it.
std::vector<Look> shoppers(int count, double scale, uint32_t seed) {
    const uint32_t tops[] = {0xC83040, 0x3A7A4A, 0x3A5AA8, 0xE0A030, 0x8A4AA8, 0xE8E8E8};
    const uint32_t hairs[] = {0x2A1A10, 0xE8C060, 0x6A3A1A, 0x101010};
    Rng rng(seed);
    std::vector<Look> out;
    for (int i = 0; i < count; ++i) {
        Look l;
        l.scale = scale;
        // The factor has to equal the number of colours in the array; change both together. The
        // same holds for the hair below.
        l.top = tops[size_t(rng.next() * 6)];
        l.hair = hairs[size_t(rng.next() * 4)];
        l.hairStyle = rng.next() < 0.5 ? Hair::Bob : Hair::Buzz;
        l.hat = rng.next() < 0.3 ? Hat::Santa : Hat::None;
        l.facing = i % 2 ? 1 : -1;
        out.push_back(l);
    }
    return out;
}

}  // namespace

void stageMall(Pack& pack) {
    const std::string dir = "assets/week5/images/christmas/";
    // Wide enough that the camera on the player still sees wall at its right.
    constexpr int kWalls = 3500;
    pack.png(dir + "bgWalls.png", *painted(kWalls, 1650, false, [](Pen& pen) {
        pen.gradient(0, 0, kWalls, 1650, {0x6A2A30, 0x8A4A40, 0xB07A60});
        pen.rect(0, 560, kWalls, 40, 0xE0C080);
        for (double x = 100; x < kWalls; x += 500) {
            pen.roundRect(x, 700, 360, 420, 20, 0x3A2A30, 8, 0x1A1014);
            pen.rect(x + 20, 720, 320, 300, 0xF0D8A0);
            pen.rect(x, 640, 360, 60, 0x2A6A4A);
        }
        for (double x = 50; x < kWalls; x += 240) {
            // Each garland ends where the next begins, 240 further on, so they join into one chain
            // with a bauble at each low point.
            pen.stroke({{x, 80}, {x + 120, 140}, {x + 240, 80}}, 6, 0x2A8A4A);
            pen.ellipse(x + 120, 140, 14, 14, 0xF04040);
        }
        pen.rect(0, 1200, kWalls, 450, 0x5A3A3A);
    }));
    // Six figures at spacing 140 need a reach of 6 x 140 / 2 + 120 = 540, so each frame is 1080
    // wide and 500 high.
    writeSparrow(pack, dir + "upperBop", bobbers("Upper Crowd Bob", 8, shoppers(6, 0.55, 21), 140));
    pack.png(dir + "bgEscalator.png", *painted(3100, 1650, true, [](Pen& pen) {
        for (int i = 0; i < 2; ++i) {
            const double x = 500 + i * 1500;
            pen.poly({{x, 1500}, {x + 220, 1500}, {x + 920, 500}, {x + 700, 500}}, 0x9A9AA8, 8, 0x3A3A48);
            for (int s = 1; s < 12; ++s) {
                const double t = s / 12.0;
                // The treads follow the ramp's slope, 700 across for 1000 up: the sixth of the
                // twelve divisions lies at x + 350, y 1000.
                pen.stroke({{x + 700 * t, 1500 - 1000 * t}, {x + 220 + 700 * t, 1500 - 1000 * t}}, 5, 0x5A5A68);
            }
            pen.stroke({{x - 20, 1400}, {x + 680, 420}}, 16, 0x2A2A34);
        }
    }));
    pack.png(dir + "christmasTree.png", *painted(900, 1200, true, [](Pen& pen) { tree(pen, 450, 900, 1200, 0x2A7A3A, 0xE03040, false); }));
    writeSparrow(pack, dir + "bottomBop", bobbers("Bottom Level Boppers", 8, shoppers(7, 0.8, 33), 220));
    pack.png(dir + "fgSnow.png", *painted(3000, 700, true, [](Pen& pen) {
        pen.poly({{0, 120}, {600, 60}, {1400, 110}, {2200, 50}, {3000, 100}, {3000, 700}, {0, 700}}, 0xF4F8FF);
        // Starts below the lowest dip of the snow line, y 120, and with the snow's own colour, so
        // no seam shows where the shading sets in. The nightmare snow is built the same way.
        pen.gradient(0, 300, 3000, 400, {0xF4F8FF, 0xC8D8F0});
    }));
    Look santa;
    santa.skin = 0xF2C9A0;
    santa.top = 0xC82020;
    santa.bottom = 0xC82020;
    santa.hair = 0xF4F4F4;
    santa.hairStyle = Hair::Bob;
    santa.hat = Hat::Santa;
    santa.build = 1.5;
    santa.scale = 1.0;
    santa.facing = 1;
    // Six frames of a single animation without offsets; the painter borrows `santa` by reference,
    // which works because drawFrames has finished with it before returning.
    writeSparrow(pack, dir + "santa",
                 drawFrames({220, 470, 20}, {{"santa idle in fear", Move::Fear, LEFT, 6}},
                            [&](Pen& pen, const Step& s) { drawFigure(pen, santa, poseFor(santa, s)); }));

    pack.png(dir + "evilBG.png", *painted(3000, 1600, false, [](Pen& pen) {
        pen.gradient(0, 0, 3000, 1600, {0x080008, 0x300818, 0x5A0A18});
        // Same places and sizes as the shop fronts of the ordinary walls, so the two versions line
        // up; this narrower picture holds six of them, the last at x 2600.
        for (double x = 100; x < 3000; x += 500) pen.roundRect(x, 700, 360, 420, 20, 0x1A0A10, 8, 0x000000);
        pen.glow(1500, 500, 700, 0xFF2030, 0.2);
    }));
    // Shares the ordinary tree's drawing, stretched to a height of 1300 while the width stays 900.
    pack.png(dir + "evilTree.png", *painted(900, 1300, true, [](Pen& pen) { tree(pen, 450, 900, 1300, 0x1A2A1E, 0x600000, true); }));
    pack.png(dir + "evilSnow.png", *painted(3000, 600, true, [](Pen& pen) {
        pen.poly({{0, 100}, {700, 40}, {1500, 90}, {2300, 30}, {3000, 80}, {3000, 600}, {0, 600}}, 0xD8D0DC);
        pen.gradient(0, 250, 3000, 350, {0xD8D0DC, 0x7A5060});
    }));
}

}  // namespace assetgen::art
