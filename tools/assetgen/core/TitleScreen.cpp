#include <cmath>
#include <string>

#include "platform/bitmap/VectorCanvas.h"
#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/art/Sheet.h"
#include "tools/assetgen/art/Speaker.h"
#include "tools/assetgen/common/AtlasSheet.h"
#include "tools/assetgen/common/Lettering.h"
#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/Palette.h"
#include "tools/assetgen/common/SparrowAtlas.h"
#include "tools/assetgen/core/MenuParts.h"

namespace assetgen {

namespace {

// The game's logo: the name over a tilted ribbon, at `scale` of its full size.
Image gameLogo(double scale) {
    // The title screen shows the frame 200 pixels above the top edge: the logo sits low,
    // and left of the dancer, who stands behind its right end.
    const int w = 720, h = 660;
    auto img = blank(w, h);
    const double cx = 300, cy = 430;
    {
        platform::Matrix m;
        m.scale(scale, scale);
        m.rotate(-0.08);
        m.translate(cx, cy);
        platform::VectorCanvas c(*img, m);
        c.lineStyle(14, palette::kInk);
        c.beginFill(palette::kMenuBlue);
        c.drawRoundRect(-300, 40, 600, 110, 40);
        c.endFill();
        c.lineStyle();
        c.beginFill(0xFFFFFF, 0.25);
        c.drawRoundRect(-280, 52, 560, 34, 20);
        c.endFill();
    }
    const auto title = outlinedText(Typeface::SansBold, "VEXO", 230 * scale, palette::kMenuGold, 0xFF7A2E,
                                    int(std::lround(16 * scale)), palette::kInk);
    stamp(*img, *title, int(cx - title->width() / 2.0), int(cy - 40 * scale - title->height() / 2.0));
    const auto sub = outlinedText(Typeface::SansBold, "RHYTHM NIGHT", 64 * scale, 0xFFFFFF, 0xC8E4FF,
                                  int(std::lround(8 * scale)), palette::kInk);
    stamp(*img, *sub, int(cx - sub->width() / 2.0), int(cy + 95 * scale - sub->height() / 2.0));
    return img;
}

void logoBumpin(Pack& pack) {
    // A beat's bump: big on the hit, easing back over the frames.
    AtlasFrames frames;
    for (int i = 0; i < 6; ++i)
        frames.emplace_back(SparrowAtlas::frameName("logo bumpin", i), gameLogo(0.85 * (1.0 - 0.07 * std::sin(i / 5.0 * 1.5708))));
    writeTexturePackerJson(pack, "assets/images/qrvlogo", frames);
}

void gfDance(Pack& pack) {
    const art::Look gf = art::cast::girlfriend();
    // Room for the speaker below; the wide frame puts her right of the logo on the title.
    const art::FrameBox box{420 * gf.scale, 360 * gf.scale, 275 * gf.scale};
    art::writeSparrow(
        pack, "assets/images/gfDanceTitle",
        art::drawFrames(box, {{"gfDance", art::Move::Dance, art::LEFT, 31}}, art::seatedOnSpeaker(gf, false)));
}

void pressEnter(Pack& pack) {
    SparrowAtlas atlas;
    atlas.addSequence("Press Enter to Begin", 12, [](int i) {
        const double glow = 0.5 + 0.5 * std::cos(i / 12.0 * 6.2832);
        return outlinedText(Typeface::SansBold, "PRESS ENTER TO BEGIN", 64, mixColor(0x6FE3FF, 0xFFFFFF, glow),
                            0x3B6DF2, 6, palette::kInk);
    });
    atlas.addSequence("ENTER PRESSED", 6, [](int i) {
        const uint32_t top = i % 2 ? 0xFFFFFF : 0xFFE66A;
        return outlinedText(Typeface::SansBold, "PRESS ENTER TO BEGIN", 64, top, top, 6,
                            i % 2 ? 0x3B6DF2 : palette::kInk);
    });
    atlas.write(pack, "assets/images/titleEnter");
}

// A badge with a word on it, for the partner and engine logos.
Image badge(std::string_view word, std::string_view under, uint32_t back, uint32_t front, double size) {
    const auto text = outlinedText(Typeface::SansBold, word, size, front, front, int(size / 14), palette::kInk);
    const auto small =
        outlinedText(Typeface::SansBold, under, size * 0.3, 0xFFFFFF, 0xFFFFFF, int(size / 40) + 1, palette::kInk);
    const int w = text->width() + int(size), h = text->height() + small->height() + int(size * 0.7);
    auto img = blank(w, h);
    {
        platform::VectorCanvas c(*img);
        c.lineStyle(size / 12, palette::kInk);
        c.beginFill(back);
        c.drawRoundRect(size / 20, size / 20, w - size / 10, h - size / 10, size * 0.6);
        c.endFill();
    }
    stamp(*img, *text, (w - text->width()) / 2, int(size * 0.25));
    stamp(*img, *small, (w - small->width()) / 2, int(size * 0.25) + text->height());
    return img;
}

// A blueprint-like sheet behind the outdated notice.
Image prototypeSheet() {
    auto img = blank(960, 540, 0xFF1D3557);
    {
        platform::VectorCanvas c(*img);
        c.lineStyle(1, 0x8FB3E0, 0.35);
        for (int x = 0; x <= 960; x += 40) {
            c.moveTo(x, 0);
            c.lineTo(x, 540);
        }
        for (int y = 0; y <= 540; y += 40) {
            c.moveTo(0, y);
            c.lineTo(960, y);
        }
        c.lineStyle(4, 0xCFE3FF, 0.8);
        c.drawRoundRect(120, 110, 720, 320, 30);
    }
    const auto word = outlinedText(Typeface::MonoBold, "PROTOTYPE", 110, 0xFFFFFF, 0xCFE3FF, 6, 0x0D1B2E);
    stamp(*img, *word, (960 - word->width()) / 2, 200);
    return img;
}

// The outdated notice draws this logo at 0.3 scale about its centre, from the image's
// height left of the screen's right edge and 180 pixels above its top: a 1100 x 760
// image puts the badge in the top-right corner.
Image noticeLogo() {
    auto img = blank(1100, 760);
    const auto logo = badge("VEXO ENGINE", "2D RHYTHM ENGINE", 0x2B2D42, 0x4CE0B3, 125);
    stamp(*img, *logo, (img->width() - logo->width()) / 2, (img->height() - logo->height()) / 2);
    return img;
}

}  // namespace

void writeTitleScreen(Pack& pack) {
    gfDance(pack);
    logoBumpin(pack);
    pressEnter(pack);
    pack.png("assets/images/zurovoduzi_logo.png", *badge("zurovoduzi", "PRESENTS", 0xF2F2F2, 0x2E9E5B, 90));
    pack.png("assets/images/VexoEngineLogo.png", *noticeLogo());
    pack.png("assets/shared/images/week54prototype.png", *prototypeSheet());
}

}  // namespace assetgen
