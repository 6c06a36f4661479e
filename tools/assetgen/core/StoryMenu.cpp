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
// Narrow (54 pixels): the story menu puts the NORMAL word 60 pixels right of the left arrow.
Image storyArrow(int dir, bool pressed) {
    auto img = blank(54, 90);
    platform::Matrix m;
    m.scale(dir * (pressed ? 0.85 : 1.0), pressed ? 0.85 : 1.0);
    m.translate(27, 45);
    platform::VectorCanvas c(*img, m);
    c.lineStyle(6, palette::kInk, 1, platform::LineScaleMode::NORMAL, platform::CapsStyle::ROUND,
                platform::JointStyle::ROUND);
    c.beginFill(pressed ? 0xC8C8D8 : 0xFFFFFF);
    c.moveTo(22, -38);
    c.lineTo(-22, 0);
    c.lineTo(22, 38);
    c.lineTo(12, 0);
    c.lineTo(22, -38);
    c.endFill();
    return img;
}

// `img` squeezed to at most `width` pixels, its height kept.
Image narrowed(const Image& img, int width) {
    if (img->width() <= width) return img;
    auto out = blank(width, img->height());
    platform::Matrix m;
    m.scale(double(width) / img->width(), 1);
    out->draw(*img, &m, nullptr, platform::BlendMode::NORMAL, nullptr, true);
    return out;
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
    // The story menu draws EASY and HARD from 110 pixels right of the left arrow and
    // NORMAL from 60, and the right arrow 260 pixels right of it (the lock, the atlas's
    // first frame, is 80 wide): each word keeps clear of both arrows.
    const std::tuple<const char*, uint32_t, uint32_t, int> levels[] = {
        {"EASY", 0x9CF58A, 0x2FA84B, 136}, {"NORMAL", 0xFFF27A, 0xF2A23A, 186}, {"HARD", 0xFF9A9A, 0xD8303A, 136}};
    for (const auto& [word, top, bottom, width] : levels)
        atlas.add(SparrowAtlas::frameName(word, 0),
                  narrowed(outlinedText(Typeface::SansBold, word, 64, top, bottom, 6, palette::kInk), width));
    atlas.write(pack, "assets/images/campaign_menu_UI_assets");
}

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

// A frame of `width` x `height` with the feet 10 pixels above its bottom edge.
art::FrameBox standing(double width, double height) { return {width / 2, height - 10, 10}; }

// The story menu sizes each slot by the width of the atlas's first frame (the boy's,
// 360 x 420) and scales every character to that width times its setting's scale,
// about the first frame's centre. So a frame's width sets how large its character is
// drawn and, with the setting's offset, where it lands: each box below puts its
// character on the yellow band of its slot, feet near the band's bottom edge.
void menuCharacters(Pack& pack) {
    using art::Move;
    namespace cast = art::cast;
    art::Frames frames;
    auto add = [&](const std::string& prefix, Move move, int count, const art::FrameBox& frame,
                   art::Painter painter) {
        auto drawn = art::drawFrames(frame, {{prefix, move, art::LEFT, count}}, painter);
        frames.insert(frames.end(), drawn.begin(), drawn.end());
    };
    const art::FrameBox boy = standing(360, 420);
    add("BF idle dance white", Move::Idle, 8, boy, group({{sized(cast::boyfriend(), 0.95), 0}}));
    add("BF HEY!!", Move::Hey, 6, boy, group({{sized(cast::boyfriend(), 0.95), 0}}));
    const art::Look gf = sized(cast::girlfriend(), 0.9);
    add("GF Dancing Beat WHITE", Move::Dance, 15, {180, 277, 213}, art::seatedOnSpeaker(gf, false));
    add("Dad idle dance BLACK LINE", Move::Idle, 8, standing(450, 935), group({{sized(cast::dad(), 1.44), 0}}));
    add("spooky dance idle BLACK LINES", Move::Idle, 8, standing(225, 410),
        group({{sized(cast::spookySkull(), 1.15), -55}, {sized(cast::spookyPumpkin(), 1.15), 55}}));
    add("Pico Idle Dance", Move::Idle, 8, standing(212, 363), group({{sized(cast::pico(), 0.9), 0}}));
    add("Mom Idle BLACK LINES", Move::Idle, 8, standing(340, 810), group({{sized(cast::mom(), 1.36), 0}}));
    add("Parent Christmas Idle", Move::Idle, 8, standing(810, 860),
        group({{sized(cast::parentDad(), 1.35), -150}, {sized(cast::parentMom(), 1.35), 150}}));
    add("SENPAI idle Black Lines", Move::Idle, 8, standing(252, 295), group({{sized(cast::senpai(), 0.67), 0}}));
    add("Brisket idle dance BLACK LINE", Move::Idle, 8, standing(450, 935),
        group({{sized(cast::drell(false), 1.95), 0}}));
    art::writeSparrow(pack, "assets/images/campaign_menu_UI_characters", frames);
}

void weekTitles(Pack& pack) {
    const std::array<const char*, 8> titles{"TUTORIAL", "WEEK 1", "WEEK 2", "WEEK 3",
                                            "WEEK 4",   "WEEK 5", "WEEK 6", "WEEK 7"};
    // About 100 pixels high: the menu stacks the titles 20 pixels apart, 120 per week.
    for (size_t i = 0; i < titles.size(); ++i)
        pack.png("assets/images/storymenu/week" + std::to_string(i) + ".png",
                 *outlinedText(Typeface::SansBold, titles[i], 74, 0xFFFFFF, 0xC8D4F2, 7, palette::kInk));
}

}  // namespace

void writeStoryMenu(Pack& pack) {
    campaignUi(pack);
    menuCharacters(pack);
    weekTitles(pack);
}

}  // namespace assetgen
