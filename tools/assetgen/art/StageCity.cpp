// The rooftop by the railway and the limousine ride.
#include <cmath>

#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/art/StageKit.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen::art {

namespace {

// Building outlines of the city layer; the windows layers reuse them.
struct Tower {
    // `h` is measured upwards from y 800, so a tower's top edge is at 800 - h.
    double x, w, h;
};

// The fixed seed gives the same skyline on every run. A tower starts left of x 1600 but may run
// past it, and the canvas then cuts it off. Adding or reordering a random draw changes the towers
// that follow.
std::vector<Tower> skyline() {
    Rng rng(7);
    std::vector<Tower> out;
    for (double x = 0; x < 1600;) {
        double w = rng.range(120, 240);
        out.push_back({x, w, rng.range(260, 620)});
        x += w + rng.range(10, 40);
    }
    return out;
}

// Draws one frame of a car `length` long, on a canvas that must be wider than that: the speed
// streaks begin at least 30 behind the car and can end 289 behind it. Both callers leave 300, as
// in 1700 for a length of 1400.
void limo(Pen& pen, double length, double height, uint32_t body, int frame) {
    const double y = height * 0.25;
    pen.roundRect(0, y, length, height * 0.55, height * 0.3, body, 8, 0x1A0C18);
    pen.rect(length * 0.02, y + height * 0.2, length * 0.96, height * 0.06, shade(body, 0.7));
    pen.ellipse(length * 0.015, y + height * 0.12, height * 0.03, height * 0.05, 0xFFF0A0);
    pen.ellipse(length * 0.985, y + height * 0.12, height * 0.03, height * 0.05, 0xE02020);
    pen.roundRect(length * 0.15, 0, length * 0.6, height * 0.35, height * 0.2, shade(body, 0.85), 8, 0x1A0C18);
    for (double x = length * 0.18; x < length * 0.72; x += length * 0.1)
        pen.rect(x, height * 0.07, length * 0.07, height * 0.2, 0x30304A);
    for (double wx : {length * 0.15, length * 0.85}) {
        pen.ellipse(wx, height * 0.82, height * 0.18, height * 0.18, 0x1A1A1A, 6, 0x000000);
        // The spoke turns 0.8 radians a frame. Four frames make 3.2, close to half a turn, and a
        // line through the hub looks the same after half a turn, so the loop closes almost without
        // a jump.
        double a = frame * 0.8;
        pen.stroke({{wx - std::cos(a) * height * 0.12, height * 0.82 - std::sin(a) * height * 0.12},
                    {wx + std::cos(a) * height * 0.12, height * 0.82 + std::sin(a) * height * 0.12}},
                   6, 0x9A9AA8);
    }
    for (int i = 0; i < 5; ++i) {
        const double sy = y + height * (0.1 + 0.09 * i);
        // The remainder keeps each streak in a band 140 wide. For i = 0 the shift runs 0, 60, 120,
        // 40 over the four frames; the factor 37 spreads the other streaks so that they don't move
        // as one block.
        const double sx = length + 30 + ((i * 37 + frame * 60) % 140);
        pen.stroke({{sx, sy}, {sx + 120, sy}}, 5, 0xFFFFFF, 0.35);
    }
}

}  // namespace

void stagePhilly(Pack& pack) {
    const std::string dir = "assets/week3/images/philly/";
    pack.png(dir + "sky.png", *painted(1500, 800, false, [](Pen& pen) {
        pen.gradient(0, 0, 1500, 800, {0x2A1650, 0x7A3A78, 0xF08A5A});
        Rng rng(3);
        for (int i = 0; i < 60; ++i) pen.ellipse(rng.range(0, 1500), rng.range(0, 400), 2, 2, 0xFFFFFF, 0, 0, 0.7);
    }));
    // Worked out once and shared by the city and the window layers, so lit windows fall on the
    // towers they belong to.
    const auto towers = skyline();
    // The towers reach below the canvas's skyline base, behind the tracks at every camera place.
    pack.png(dir + "city.png", *painted(1600, 900, true, [&](Pen& pen) {
        for (const auto& t : towers) {
            pen.rect(t.x, 800 - t.h, t.w, t.h + 100, 0x2C2440);
            pen.rect(t.x, 800 - t.h, t.w, 8, 0x40365A);
            // Seeded from the tower's own position, so one tower's windows don't depend on how
            // many its neighbours have.
            Rng rng(uint32_t(t.x) + 11);
            windows(pen, t.x + 10, 800 - t.h + 20, t.w - 20, t.h - 20, 36, 0x1C1830, rng, 1.0);
        }
    }));
    const uint32_t lights[] = {0x31A2FD, 0x31FD8C, 0xFB33F5, 0xFD4531, 0xFBA633};
    for (int i = 0; i < 5; ++i)
        pack.png(dir + "win" + std::to_string(i) + ".png", *painted(1600, 900, true, [&](Pen& pen) {
            for (const auto& t : towers) {
                // The generator restarts from the same seed in each of the five pictures, and
                // windows draws one number per cell, so the same windows are lit in all five and
                // the colour alone differs. The grid arguments must stay equal to those of the
                // city layer, or the lights slide off the dark panes.
                Rng rng(uint32_t(t.x) + 11);
                windows(pen, t.x + 10, 800 - t.h + 20, t.w - 20, t.h - 20, 36, lights[i], rng, 0.55);
            }
        }));
    // A low wall, so the city and its lit windows show above it.
    pack.png(dir + "behindTrain.png", *painted(2600, 1100, true, [](Pen& pen) {
        pen.rect(0, 470, 2600, 200, 0x4A4058);
        for (double x = 0; x < 2600; x += 160) pen.rect(x, 470, 14, 200, 0x3A3048);
        pen.rect(0, 460, 2600, 18, 0x6A5A78);
        pen.rect(0, 650, 2600, 60, 0x2A2A30);
        for (double x = 0; x < 2600; x += 60) pen.rect(x, 660, 30, 12, 0x5A5048);
        pen.stroke({{0, 700}, {2600, 700}}, 8, 0x8A8A96);
    }));
    pack.png(dir + "train.png", *painted(2400, 340, true, [](Pen& pen) {
        for (int car = 0; car < 3; ++car) {
            const double x = car * 800;
            // A body takes 780 of the 800 given to a car, which leaves a gap of 20 between
            // neighbours.
            pen.roundRect(x + 10, 20, 780, 280, 30, 0x3A5A8A, 8, 0x101820);
            pen.rect(x + 10, 150, 780, 30, 0xE8C040);
            for (double wx = x + 60; wx < x + 740; wx += 110) pen.rect(wx, 60, 70, 70, 0xC8E0F0);
            for (double wx : {x + 120, x + 680}) pen.ellipse(wx, 305, 32, 32, 0x202020, 6, 0x000000);
        }
    }));
    pack.png(dir + "street.png", *painted(2600, 1100, true, [](Pen& pen) {
        pen.rect(0, 720, 2600, 380, 0x3C3A44);
        pen.rect(0, 700, 2600, 30, 0x6A6874);
        for (double x = 40; x < 2600; x += 260) pen.rect(x, 880, 140, 16, 0xD8D8C0);
        pen.gradient(0, 960, 2600, 140, {0x3C3A44, 0x1C1A22});
    }));
}

void stageLimo(Pack& pack) {
    const std::string dir = "assets/week4/images/limo/";
    pack.png(dir + "limoSunset.png", *painted(2200, 1100, false, [](Pen& pen) {
        pen.gradient(0, 0, 2200, 1100, {0x3A1A5A, 0xD0508A, 0xF8A060, 0xFFD890});
        pen.ellipse(1100, 820, 220, 220, 0xFFE8A0);
        pen.glow(1100, 820, 520, 0xFFD080, 0.35);
        // Drawn after the sun, which spans y 600 to 1040, so the hills hide its lower part. The
        // outline runs down to the canvas's bottom corners to fill everything below the ridge.
        pen.poly({{0, 1100}, {0, 860}, {300, 780}, {650, 880}, {1000, 800}, {1400, 900}, {1800, 790}, {2200, 870}, {2200, 1100}},
                 0x4A2048);
    }));
    Frames back;
    for (int i = 0; i < 4; ++i)
        back.emplace_back(frameName("background limo pink", i), painted(1700, 260, true, [i](Pen& pen) {
            limo(pen, 1400, 240, 0xF060B0, i);
        }));
    writeSparrow(pack, dir + "bgLimo", back);
    Frames drive;
    for (int i = 0; i < 4; ++i)
        drive.emplace_back(frameName("Limo stage", i), painted(2200, 420, true, [i](Pen& pen) {
            limo(pen, 1900, 400, 0xE8E0F0, i);
        }));
    writeSparrow(pack, dir + "limoDrive", drive);
    pack.png(dir + "fastCarLol.png", *painted(760, 250, true, [](Pen& pen) {
        pen.poly({{20, 190}, {60, 110}, {240, 90}, {330, 30}, {520, 30}, {620, 100}, {740, 120}, {740, 190}}, 0xE02828, 8,
                 0x200808);
        pen.poly({{350, 45}, {500, 45}, {580, 100}, {300, 100}}, 0x90C8F0, 5, 0x200808);
        for (double x : {170.0, 600.0}) pen.ellipse(x, 195, 45, 45, 0x202020, 8, 0x000000);
    }));
    // Placed 400 above the back limousine, the dancers stand on its roof.
    Look dancer = cast::mom();
    dancer.scale = 0.7;
    dancer.top = 0xF060B0;
    dancer.hair = 0xF8E070;
    // The box gives a reach of 150, 410 above the anchor and 16 below. With a single animation at
    // offset 0, the frames are 300 by 426.
    Frames dance = drawFrames({150, 410, 16}, {{"bg dancer sketch PINK", Move::Dance, LEFT, 30}}, [&](Pen& pen, const Step& s) {
        Pose p = poseFor(dancer, s);
        p.micHand = 0;
        drawFigure(pen, dancer, p);
    });
    writeSparrow(pack, dir + "limoDancer", dance);
}

}  // namespace assetgen::art
