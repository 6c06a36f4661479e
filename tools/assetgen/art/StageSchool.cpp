// The pixel-art school, its haunted version and their extras; all enlarged six times by the game.
#include <cmath>

#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/art/StageKit.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen::art {

namespace {

// The game sizes every layer from the sky's width: wide enough that the street runs past the
// view's right edge with the camera on the player.
constexpr int kW = 320, kH = 144;
// The street reaches below the view's bottom wherever the camera looks.
constexpr int kStreetH = 180;

void pixelTree(Pen& pen, double x, double base, double size, uint32_t leaves, double sway) {
    pen.rect(x - size * 0.08, base - size * 0.6, size * 0.16, size * 0.6, 0x6A3A2A);
    pen.ellipse(x + sway, base - size * 0.85, size * 0.5, size * 0.4, leaves);
    pen.ellipse(x - size * 0.25 + sway, base - size * 0.65, size * 0.3, size * 0.25, shade(leaves, 1.15));
    pen.ellipse(x + size * 0.25 + sway, base - size * 0.7, size * 0.3, size * 0.25, shade(leaves, 0.85));
}

void schoolHouse(Pen& pen, uint32_t wall, uint32_t roof, uint32_t glass) {
    pen.rect(48, 46, 160, 62, wall);
    pen.poly({{40, 48}, {128, 24}, {216, 48}}, roof);
    pen.rect(116, 30, 24, 18, wall);
    pen.ellipse(128, 38, 6, 6, 0xF8F8F0);
    for (int row = 0; row < 2; ++row)
        for (double x = 56; x < 200; x += 18) pen.rect(x, 56 + row * 22, 10, 12, glass);
    pen.rect(118, 86, 20, 22, shade(wall, 0.6));
}

}  // namespace

void stageSchool(Pack& pack) {
    const std::string dir = "assets/week6/images/weeb/";
    pack.png(dir + "weebSky.png", *pixelArt(kW, kH, [](Pen& pen) {
        const uint32_t bands[] = {0x6AA8F0, 0x80B8F4, 0x98C8F8, 0xB0D8FA, 0xC8E4FC, 0xF8D8E8};
        for (int i = 0; i < 6; ++i) pen.rect(0, i * 24, kW, 24, bands[i]);
        pen.ellipse(60, 30, 22, 8, 0xFFFFFF);
        pen.ellipse(190, 22, 28, 9, 0xFFFFFF);
    }));
    pack.png(dir + "weebSchool.png", *pixelArt(kW, kH, [](Pen& pen) { schoolHouse(pen, 0xF0E0C8, 0x8A3A4A, 0x80B0E0); }));
    pack.png(dir + "weebStreet.png", *pixelArt(kW, kStreetH, [](Pen& pen) {
        pen.rect(0, 104, kW, kStreetH - 104, 0x8A8A96);
        pen.rect(0, 100, kW, 5, 0xC8C8D0);
        for (double x = 6; x < kW; x += 32) pen.rect(x, 122, 16, 2, 0xF0F0F0);
    }));
    pack.png(dir + "weebTreesBack.png", *pixelArt(kW, kH, [](Pen& pen) {
        for (double x = 10; x < kW; x += 28) pixelTree(pen, x, 110, 30, 0xF0A0C0, 0);
    }));
    // Blossom boughs hanging in front: placed high and enlarged, only their lower rows reach
    // down into the top of the view.
    Frames trees;
    for (int i = 0; i < 19; ++i) {
        const double sway = 2 * std::sin(2 * M_PI * i / 19.0);
        trees.emplace_back("trees_" + std::to_string(i), pixelArt(kW, kH, [sway](Pen& pen) {
            for (double x = 8; x < kW; x += 46) {
                const double drop = std::fmod(x * 7, 9);
                pen.ellipse(x + sway, 112 + drop, 20, 10, 0xE880A8);
                pen.ellipse(x + 12 + sway, 120 + drop, 12, 6, shade(0xE880A8, 1.15));
                pen.ellipse(x - 10 + sway, 118 + drop, 10, 5, shade(0xE880A8, 0.85));
            }
        }));
    }
    writePackerText(pack, dir + "weebTrees", trees);
    Frames petals;
    for (int i = 0; i < 12; ++i)
        petals.emplace_back(frameName("PETALS ALL", i), pixelArt(kW, kH, [i](Pen& pen) {
            Rng rng(17);
            for (int p = 0; p < 24; ++p) {
                // Clear of the frame's sides: a petal never ends in a cut at the picture's edge.
                double x = 1 + std::fmod(rng.range(0, kW) - i * 3 + kW, kW - 4);
                double y = 1 + std::fmod(rng.range(0, kH) + i * 4, kH - 3);
                pen.rect(x, y, 2, 1, 0xF8B8D0);
            }
        }));
    writeSparrow(pack, dir + "petals", petals);

    Look girl = cast::pixel(cast::girlfriend(), 0.07);
    girl.top = 0xE8E8F8;
    girl.hair = 0x6A4A2A;
    auto crowd = [&](bool scared) {
        return [girl, scared](Pen& pen, const Step& s) {
            for (int i = -1; i <= 1; ++i) {
                Look l = girl;
                l.hair = i == 0 ? 0xF0D060 : (i < 0 ? 0x6A4A2A : 0x2A2A3A);
                Pose p = poseFor(l, s);
                p.micHand = 0;
                if (scared) p.face = Face::Sad;
                p.dx += (i * 17 - 28) / l.scale;
                drawFigure(pen, l, p);
            }
        };
    };
    // Placed at y 190 and enlarged six times, the girls stand on the sidewalk, close together
    // in the left of their frame so that they stay clear of the opponent's place.
    const FrameBox girlsBox{54, 68, 2, false, true};
    Frames girls = drawFrames(girlsBox, {{"BG girls group", Move::Dance, LEFT, 30}}, crowd(false));
    for (auto& f : drawFrames(girlsBox, {{"BG fangirls dissuaded", Move::Dance, LEFT, 30}}, crowd(true)))
        girls.push_back(f);
    writeSparrow(pack, dir + "bgFreaks", girls);

    // Twice the size of the other pixel pictures: scaled six times about its centre, it fills
    // the view around all three singers. The haunted school runs the whole width, so no
    // corner of a wall shows wherever the camera looks.
    Frames evil;
    for (int i = 0; i < 6; ++i)
        evil.emplace_back(frameName("background 2", i), pixelArt(kW * 2, kH * 2, [i](Pen& pen) {
            const double oy = kH / 2.0, shift = (i % 3) - 1;
            pen.gradient(0, 0, kW * 2, oy + 100, {0x080004, 0x1A0008, 0x2A0410});
            pen.rect(0, oy + 24, kW * 2, 78, 0x400818);
            pen.rect(0, oy + 20 - (i % 2), kW * 2, 6, 0x200008);
            for (double x = 4; x < kW * 2; x += 18)
                for (int row = 0; row < 2; ++row)
                    pen.rect(x + shift, oy + 36 + row * 26, 10, 14, (i + row) % 2 ? 0xFF3040 : 0xC01020);
            pen.rect(0, oy + 100 + (i % 2), kW * 2, kH * 2 - oy - 100, 0x300010);
            pen.rect(0, oy + 100 + (i % 2), kW * 2, 2, 0x600820);
        }));
    writeSparrow(pack, dir + "animatedEvilSchool", evil);

    const Look senpai = cast::pixel(cast::senpai(), 0.1);
    Frames crazy;
    for (int i = 0; i < 14; ++i) {
        platform::ColorTransform t;
        t.redOffset = 12.0 * i;
        t.greenMultiplier = t.blueMultiplier = 1 - 0.05 * i;
        platform::Matrix at;
        at.translate(30 + ((i * 7) % 5) - 2, 56);
        crazy.emplace_back(frameName("Senpai Pre Explosion", i), pixelArt(60, 60, [&](Pen& pen) {
            Pose p = poseFor(senpai, {Move::Fear, LEFT, i, 14});
            p.face = i < 7 ? Face::Angry : Face::Scared;
            p.micHand = 0;
            drawFigure(pen, senpai, p);
        }, t, at));
    }
    writeSparrow(pack, dir + "senpaiCrazy", crazy);
}

void stageKent(Pack& pack) {
    const std::string dir = "assets/images/qrvunit/";
    // Tall enough that the road fills the view below the singers at the stage's far zoom, and
    // wide enough for the camera on the player (its view reaches past x 2400 of the stage).
    constexpr double kWidth = 4000;
    pack.png(dir + "kenths2.png", *painted(int(kWidth), 3600, false, [](Pen& pen) {
        pen.gradient(0, 0, kWidth, 1900, {0x3A80D0, 0x80C0F0, 0xD8ECF8});
        pen.rect(0, 1900, kWidth, 1700, 0x6A9A5A);
        pen.rect(0, 2000, kWidth, 1600, 0x8A8A90);
        for (double x = 0; x < kWidth; x += 200) pen.rect(x, 2250, 120, 20, 0xE8E8D8);
        pen.rect(600, 900, 2200, 1000, 0xC87A5A);
        pen.rect(560, 860, 2280, 60, 0x7A3A2A);
        Rng rng(4);
        windows(pen, 640, 940, 2120, 700, 140, 0xB8D8F0, rng, 1.0);
        pen.rect(1550, 1600, 300, 300, 0x5A3A2A);
        pen.rect(1560, 700, 280, 160, 0xE8E0D0);
        pen.ellipse(1700, 780, 60, 60, 0xFFFFFF, 8, 0x303030);
    }));
    pack.png(dir + "hot.png", *painted(1600, 900, true, [](Pen& pen) {
        pen.glow(800, 300, 600, 0xFFE080, 0.5);
        pen.ellipse(800, 300, 160, 160, 0xFFE890);
    }));
    auto person = [](uint32_t top, uint32_t hair, Hair style, Hat hat, double scale) {
        Look l;
        l.top = top;
        l.hair = hair;
        l.hairStyle = style;
        l.hat = hat;
        l.accent = 0x1E2E55;
        l.scale = scale;
        l.facing = 1;
        return l;
    };
    const Look cop = person(0x2F4F8F, 0x222222, Hair::Buzz, Hat::Cap, 0.9);
    writeTexturePackerJson(pack, dir + "copstand", bobbers("dance", 12, {cop, cop}, 150));
    writeTexturePackerJson(pack, dir + "gfstand", bobbers("dance", 12, {cast::girlfriend()}, 0));
    writeTexturePackerJson(pack, dir + "freaks",
                           bobbers("creepin", 12,
                                   {person(0x5A5A5A, 0x1A1A1A, Hair::Long, Hat::None, 0.85),
                                    person(0x7A2A7A, 0x30A030, Hair::Spiky, Hat::None, 0.85),
                                    person(0x2A2A2A, 0xE0E0E0, Hair::Bob, Hat::Beanie, 0.85),
                                    person(0x9A6A2A, 0x3A2A1A, Hair::Twin, Hat::None, 0.85)},
                                   170));
    writeTexturePackerJson(pack, dir + "tovin",
                           bobbers("teamup", 12,
                                   {person(0x2A8A6A, 0x3A2A1A, Hair::Slick, Hat::None, 0.9),
                                    person(0xE0A030, 0x101010, Hair::Bob, Hat::None, 0.9)},
                                   160));
    // The pair stands right of the opponent, clear of both singers.
    writeTexturePackerJson(pack, dir + "merlo",
                           bobbers("teamup", 12,
                                   {person(0xA03030, 0xE8C060, Hair::Long, Hat::None, 0.9),
                                    person(0x3A3A7A, 0x6A3A1A, Hair::Spiky, Hat::Cap, 0.9)},
                                   160, 410));
}

}  // namespace assetgen::art
