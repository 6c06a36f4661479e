/*
 * Paints menu art in code and hands it to the pack, either as single PNG files or as frames of a
 * sparrow atlas. Shapes are drawn through a VectorCanvas onto a blank image, while words are
 * rendered as images of their own and stamped on top. menuBackground supplies both the menu
 * backdrops and the base of the ending picture. Frame names and paths are the keys by which the
 * images are found, so they are part of the result.
 */
#include <array>
#include <cmath>
#include <string>

#include "platform/bitmap/VectorCanvas.h"
#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/art/Sheet.h"
#include "tools/assetgen/common/Lettering.h"
#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/Palette.h"
#include "tools/assetgen/common/SparrowAtlas.h"
#include "tools/assetgen/core/MenuParts.h"

namespace assetgen {

namespace {

constexpr int kBgWidth = 1286, kBgHeight = 730;

// Soft sunburst rays over a vertical gradient, with a few floating rings.
Image menuBackground(uint32_t top, uint32_t bottom, uint32_t ray) {
    auto img = blank(kBgWidth, kBgHeight);
    platform::VectorCanvas c(*img);
    platform::Matrix box;
    // The quarter turn, 1.5708 radians, makes the gradient run from top to bottom instead of left
    // to right.
    box.createGradientBox(kBgWidth, kBgHeight, 1.5708, 0, 0);
    c.beginGradientFill(platform::GradientType::LINEAR, {top, bottom}, {1, 1}, {0, 255}, &box);
    c.drawRect(0, 0, kBgWidth, kBgHeight);
    c.endFill();
    // The rays meet below the picture, at (643, 803) for a height of 730, so their common point
    // stays out of sight.
    const double cx = kBgWidth / 2.0, cy = kBgHeight * 1.1;
    c.beginFill(ray, 0.18);
    for (int i = 0; i < 16; ++i) {
        // Angles run from 180 to 360 degrees, which is upwards because y grows downwards. Each
        // step is 11.25 degrees and the ray fills the first half of it. The length of 2000 passes
        // the farthest corner, about 1029 away, so no ray ends inside the picture.
        const double a0 = 3.14159 + i * 3.14159 / 16, a1 = a0 + 3.14159 / 32;
        c.moveTo(cx, cy);
        c.lineTo(cx + 2000 * std::cos(a0), cy + 2000 * std::sin(a0));
        c.lineTo(cx + 2000 * std::cos(a1), cy + 2000 * std::sin(a1));
    }
    c.endFill();
    const std::array<std::array<double, 3>, 6> rings{
        {{150, 140, 60}, {1120, 120, 80}, {300, 560, 40}, {980, 600, 55}, {640, 90, 30}, {80, 420, 25}}};
    // Set after the fill has ended, so the circles are outlines only. Each entry holds centre x,
    // centre y and radius.
    c.lineStyle(10, ray, 0.3);
    for (const auto& r : rings) c.drawCircle(r[0], r[1], r[2]);
    return img;
}

void backgrounds(Pack& pack) {
    pack.png("assets/images/menuBG.png", *menuBackground(0xFFE27A, 0xF7A33C, 0xFFFFFF));
    // Tinted by the screens that show it, so it stays grey.
    pack.png("assets/images/menuDesat.png", *menuBackground(0xE6E6E6, 0xA8A8A8, 0xFFFFFF));
    auto blue = menuBackground(0x8FB8FF, 0x5B5FE0, 0xFFFFFF);
    pack.png("assets/images/menuBGBlue.png", *blue);
}

// Main-menu items: a calm white word and a glowing yellow one for the selection.
void mainMenuItems(Pack& pack) {
    SparrowAtlas atlas;
    const std::pair<const char*, const char*> items[] = {
        {"story mode", "STORY MODE"}, {"freeplay", "FREEPLAY"}, {"donate", "DONATE"}, {"options", "OPTIONS"}};
    for (const auto& [prefix, word] : items) {
        atlas.add(SparrowAtlas::frameName(std::string(prefix) + " basic", 0),
                  outlinedText(Typeface::SansBold, word, 110, 0xFFFFFF, 0xD8DDF0, 9, palette::kInk));
        // The glow extends 16 beyond the letters, so painted at 5 its letters begin at 5 + 16 = 21
        // in the frame. A new radius needs a new offset, or the halo slips away from the word.
        const Mask glow = dilate(textMask(Typeface::SansBold, word, 116), 16);
        // The word is captured by a named copy because it is a structured binding, which lambdas
        // could not capture before C++20.
        atlas.addSequence(std::string(prefix) + " white", 3, [&, word = word](int i) {
            const auto text = outlinedText(Typeface::SansBold, word, 116, 0xFFFFFF, palette::kMenuGold, 9,
                                           i == 1 ? 0xFF6A3D : palette::kInk);
            auto framed = blank(text->width() + 24, text->height() + 24);
            // The halo's strength rises over the frames: 0.35, 0.45, 0.55.
            paintMask(*framed, glow, 5, 5, 0xFFF2A0, 0.35 + 0.1 * i);
            stamp(*framed, *text, 12, 12);
            return framed;
        });
    }
    atlas.write(pack, "assets/images/ZGT_main_menu_assets");
}

// The alternative pause screen: backdrop, a laughing figure and two buttons.
void pauseAlt(Pack& pack) {
    auto bg = blank(1280, 720);
    {
        platform::VectorCanvas c(*bg);
        c.beginFill(0x141026, 0.85);
        c.drawRect(0, 0, 1280, 720);
        c.endFill();
        c.beginFill(0x2A2150, 0.9);
        for (int i = 0; i < 10; ++i) {
            // Each stripe is 80 wide, repeats every 160 and leans 320 to the right on its way up.
            // The first starts at -200 and the last ends at 1320, so the row runs past both lower
            // corners.
            c.moveTo(i * 160 - 200, 720);
            c.lineTo(i * 160 - 120, 720);
            c.lineTo(i * 160 + 200, 0);
            c.lineTo(i * 160 + 120, 0);
        }
        c.endFill();
    }
    pack.png("assets/shared/images/pauseAlt/pauseBG.png", *bg);

    const art::Look bf = art::cast::boyfriend();
    art::writeSparrow(pack, "assets/shared/images/pauseAlt/bfLol",
                      art::drawFrames({200, 420, 10}, {{"funnyThing", art::Move::Hey, art::UP, 13}},
                                      [bf](art::Pen& pen, const art::Step& s) {
                                          art::Pose p = art::poseFor(bf, s);
                                          p.face = art::Face::Happy;
                                          // A four-frame laugh: mouth wide and body raised by 6
                                          // for two frames, then mouth half open and body back
                                          // down for two.
                                          p.mouth = (s.frame % 4) < 2 ? 1.0 : 0.5;
                                          p.dy = (s.frame % 4) < 2 ? -6 : 0;
                                          art::drawFigure(pen, bf, p);
                                      }));

    SparrowAtlas ui;
    const auto button = [](std::string_view word, uint32_t fill) {
        const auto text = outlinedText(Typeface::SansBold, word, 56, 0xFFFFFF, 0xFFFFFF, 5, palette::kInk);
        auto img = blank(text->width() + 80, text->height() + 40);
        {
            platform::VectorCanvas c(*img);
            c.lineStyle(6, palette::kInk);
            c.beginFill(fill);
            // The outline is 6 thick and centred on the edge, so it reaches 3 outwards; the inset
            // of 4 keeps it inside the image.
            c.drawRoundRect(4, 4, img->width() - 8, img->height() - 8, 30);
            c.endFill();
        }
        // Half of the extra 80 by 40, which centres the word.
        stamp(*img, *text, 40, 20);
        return img;
    };
    ui.add(SparrowAtlas::frameName("bluereplay", 0), button("REPLAY", palette::kMenuBlue));
    ui.add(SparrowAtlas::frameName("yellowreplay", 0), button("REPLAY", 0xF2B233));
    ui.add(SparrowAtlas::frameName("bluecancel", 0), button("CANCEL", palette::kMenuBlue));
    // The colour comes last in this name, unlike in the other three.
    ui.add(SparrowAtlas::frameName("cancelyellow", 0), button("CANCEL", 0xF2B233));
    ui.write(pack, "assets/shared/images/pauseAlt/pauseUI");
}

// The picture the ending screen shows after the last week.
void endingPlug(Pack& pack) {
    auto img = menuBackground(0x3A2F6B, 0x120E24, 0xFF6FA8);
    const auto thanks =
        outlinedText(Typeface::SansBold, "THANKS FOR PLAYING!", 96, 0xFFFFFF, 0xFFB3D6, 8, palette::kInk);
    stamp(*img, *thanks, (img->width() - thanks->width()) / 2, 260);
    pack.png("assets/shared/images/qrvunit/plug.png", *img);
}

}  // namespace

void writeMenuScreens(Pack& pack) {
    backgrounds(pack);
    mainMenuItems(pack);
    pauseAlt(pack);
    endingPlug(pack);
}

}  // namespace assetgen
