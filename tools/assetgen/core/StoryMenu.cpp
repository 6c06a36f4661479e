#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "platform/bitmap/VectorCanvas.h"
#include "tools/assetgen/art/Cast.h"
#include "tools/assetgen/art/Sheet.h"
#include "tools/assetgen/art/Speaker.h"
#include "tools/assetgen/common/Lettering.h"
#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/Palette.h"
#include "tools/assetgen/common/SparrowAtlas.h"
#include "tools/assetgen/core/MenuParts.h"

namespace assetgen {

namespace {

// A fat arrow pointing left (`dir` -1) or right (1); `pressed` squashes it and darkens it.
Image storyArrow(int dir, bool pressed) {
    auto img = blank(70, 90);
    platform::Matrix m;
    m.scale(dir * (pressed ? 0.85 : 1.0), pressed ? 0.85 : 1.0);
    m.translate(35, 45);
    platform::VectorCanvas c(*img, m);
    c.lineStyle(6, palette::kInk, 1, platform::LineScaleMode::NORMAL, platform::CapsStyle::ROUND,
                platform::JointStyle::ROUND);
    c.beginFill(pressed ? 0xC8C8D8 : 0xFFFFFF);
    c.moveTo(28, -38);
    c.lineTo(-28, 0);
    c.lineTo(28, 38);
    c.lineTo(16, 0);
    c.lineTo(28, -38);
    c.endFill();
    return img;
}

Image padlock() {
    auto img = blank(80, 100);
    platform::VectorCanvas c(*img);
    c.lineStyle(10, palette::kInk);
    c.moveTo(22, 48);
    c.lineTo(22, 30);
    c.curveTo(22, 10, 40, 10);
    c.curveTo(58, 10, 58, 30);
    c.lineTo(58, 48);
    c.lineStyle(6, palette::kInk);
    c.beginFill(0xF2C744);
    c.drawRoundRect(8, 44, 64, 50, 12);
    c.endFill();
    c.lineStyle();
    c.beginFill(palette::kInk);
    c.drawCircle(40, 64, 7);
    c.drawRect(37, 66, 6, 16);
    c.endFill();
    return img;
}

void campaignUi(Pack& pack) {
    SparrowAtlas atlas;
    atlas.add(SparrowAtlas::frameName("lock", 0), padlock());
    atlas.add(SparrowAtlas::frameName("arrow left", 0), storyArrow(1, false));
    atlas.add(SparrowAtlas::frameName("arrow push left", 0), storyArrow(1, true));
    atlas.add(SparrowAtlas::frameName("arrow right", 0), storyArrow(-1, false));
    atlas.add(SparrowAtlas::frameName("arrow push right", 0), storyArrow(-1, true));
    const std::tuple<const char*, uint32_t, uint32_t> levels[] = {
        {"EASY", 0x9CF58A, 0x2FA84B}, {"NORMAL", 0xFFF27A, 0xF2A23A}, {"HARD", 0xFF9A9A, 0xD8303A}};
    for (const auto& [word, top, bottom] : levels)
        atlas.add(SparrowAtlas::frameName(word, 0),
                  outlinedText(Typeface::SansBold, word, 72, top, bottom, 7, palette::kInk));
    atlas.write(pack, "assets/images/campaign_menu_UI_assets");
}

const art::FrameBox kStandingBox{230, 460, 10};

using Cast = std::vector<std::pair<art::Look, double>>;  // looks with their sideways place

// A painter of one or two figures side by side, all in the same step.
art::Painter group(Cast cast) {
    return [cast](art::Pen& pen, const art::Step& s) {
        for (const auto& [look, dx] : cast) {
            art::Pose p = art::poseFor(look, s);
            p.dx += dx;
            art::drawFigure(pen, look, p);
        }
    };
}

art::Look sized(art::Look look, double scale) {
    look.scale *= scale;
    return look;
}

void menuCharacters(Pack& pack) {
    using art::Move;
    namespace cast = art::cast;
    art::Frames frames;
    auto add = [&](const std::string& prefix, Move move, int count, art::Painter painter,
                   const art::FrameBox& frame = kStandingBox) {
        auto drawn = art::drawFrames(frame, {{prefix, move, art::LEFT, count}}, painter);
        frames.insert(frames.end(), drawn.begin(), drawn.end());
    };
    const double s = 0.8;
    add("BF idle dance white", Move::Idle, 8, group({{sized(cast::boyfriend(), s), 0}}));
    add("BF HEY!!", Move::Hey, 6, group({{sized(cast::boyfriend(), s), 0}}));
    const art::Look gf = sized(cast::girlfriend(), 0.6);
    add("GF Dancing Beat WHITE", Move::Dance, 15, art::seatedOnSpeaker(gf, false),
        {210 * gf.scale, 360 * gf.scale, 275 * gf.scale});
    add("Dad idle dance BLACK LINE", Move::Idle, 8, group({{sized(cast::dad(), s), 0}}));
    add("spooky dance idle BLACK LINES", Move::Idle, 8,
        group({{sized(cast::spookySkull(), s * 0.8), -70}, {sized(cast::spookyPumpkin(), s * 0.8), 70}}));
    add("Pico Idle Dance", Move::Idle, 8, group({{sized(cast::pico(), s), 0}}));
    add("Mom Idle BLACK LINES", Move::Idle, 8, group({{sized(cast::mom(), s), 0}}));
    add("Parent Christmas Idle", Move::Idle, 8,
        group({{sized(cast::parentDad(), s * 0.75), -70}, {sized(cast::parentMom(), s * 0.75), 70}}));
    add("SENPAI idle Black Lines", Move::Idle, 8, group({{sized(cast::senpai(), s), 0}}));
    add("Brisket idle dance BLACK LINE", Move::Idle, 8, group({{sized(cast::drell(false), s), 0}}));
    art::writeSparrow(pack, "assets/images/campaign_menu_UI_characters", frames);
}

void weekTitles(Pack& pack) {
    const std::array<const char*, 8> titles{"TUTORIAL", "WEEK 1", "WEEK 2", "WEEK 3",
                                            "WEEK 4",   "WEEK 5", "WEEK 6", "WEEK 7"};
    for (size_t i = 0; i < titles.size(); ++i)
        pack.png("assets/images/storymenu/week" + std::to_string(i) + ".png",
                 *outlinedText(Typeface::SansBold, titles[i], 84, 0xFFFFFF, 0xC8D4F2, 8, palette::kInk));
}

}  // namespace

void writeStoryMenu(Pack& pack) {
    campaignUi(pack);
    menuCharacters(pack);
    weekTitles(pack);
}

}  // namespace assetgen
