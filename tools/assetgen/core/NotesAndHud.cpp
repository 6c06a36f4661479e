// Notes, receptors, hold pieces, rating pop-ups, countdown and the health bar.
#include <array>
#include <string>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/common/Lettering.h"
#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/Palette.h"
#include "tools/assetgen/common/SparrowAtlas.h"
#include "tools/assetgen/core/NoteArt.h"
#include "tools/assetgen/core/PixelHud.h"

namespace assetgen {

namespace {

constexpr int kNoteSize = 160;  // the game draws notes at 0.7 of this: one 112-pixel lane
constexpr int kHoldWidth = 52, kHoldHeight = 44, kEndHeight = 64;
constexpr std::array<const char*, 4> kLaneWord{"left", "down", "up", "right"};
// The tail prefix of the violet lane is spelt this way by every reader.
constexpr std::array<const char*, 4> kHoldEnd{"pruple end hold", "blue hold end", "green hold end", "red hold end"};

SparrowAtlas noteAtlas(const NoteLook& look) {
    SparrowAtlas atlas;
    for (int lane = 0; lane < 4; ++lane) {
        const uint32_t color = palette::kLane[size_t(lane)];
        const std::string name = palette::kLaneColorName[size_t(lane)];
        atlas.add(SparrowAtlas::frameName(name + "0", 0), drawArrow(look, lane, kNoteSize, 1, color));
        atlas.add(SparrowAtlas::frameName(name + " hold piece", 0),
                  drawHold(look, lane, kHoldWidth, kHoldHeight, false));
        atlas.add(SparrowAtlas::frameName(kHoldEnd[size_t(lane)], 0),
                  drawHold(look, lane, kHoldWidth, kEndHeight, true));

        atlas.add(SparrowAtlas::frameName(std::string("arrow") + palette::kLaneDirection[size_t(lane)], 0),
                  drawArrow(look, lane, kNoteSize, 1, palette::kReceptor));
        // Pressed: the receptor sinks and takes a dull tint of the lane.
        const uint32_t dull = mixColor(palette::kReceptor, color, 0.45) & 0xFFFFFF;
        atlas.addSequence(std::string(kLaneWord[size_t(lane)]) + " press", 4,
                          [&](int i) { return drawArrow(look, lane, kNoteSize, 0.92 - 0.03 * i, dull); });
        // Confirm: a bright flash that settles back to the lane colour.
        atlas.addSequence(std::string(kLaneWord[size_t(lane)]) + " confirm", 4, [&](int i) {
            const uint32_t fill = mixColor(0xFFFFFF, color, 0.35 + 0.2 * i) & 0xFFFFFF;
            return drawArrow(look, lane, kNoteSize, 1.05 - 0.03 * i, fill, 0.9 - 0.2 * i);
        });
    }
    return atlas;
}

void ratingImages(Pack& pack) {
    struct Rating {
        const char* key;
        const char* text;
        uint32_t top, bottom;
    };
    const Rating ratings[] = {
        {"sick", "SICK!!", 0xFFF27A, 0xFF8F1F}, {"good", "GOOD!", 0x9CF58A, 0x2FA84B},
        {"bad", "BAD", 0xC9D4F0, 0x6677A8},     {"shit", "UGH..", 0xC7A27C, 0x6E4A2C},
        {"miss", "MISS", 0xFF8A8A, 0xB3202A},   {"combo", "COMBO", 0xFFFFFF, 0xB8C4E0},
    };
    for (const auto& r : ratings)
        pack.png(std::string("assets/shared/images/") + r.key + ".png",
                 *outlinedText(Typeface::SansBold, r.text, 96, r.top, r.bottom, 9, palette::kInk));
    for (int d = 0; d <= 9; ++d)
        pack.png("assets/shared/images/num" + std::to_string(d) + ".png",
                 *outlinedText(Typeface::SansBold, std::to_string(d), 110, 0xFFFFFF, 0x9FD8FF, 8, palette::kInk));

    const std::pair<const char*, const char*> countdown[] = {{"ready", "READY?"}, {"set", "SET..."}, {"go", "GO!"}};
    for (const auto& [key, text] : countdown)
        pack.png(std::string("assets/shared/images/") + key + ".png",
                 *outlinedText(Typeface::SansBold, text, 150, palette::kMenuGold, 0xFF6A3D, 12, palette::kInk));
}

void healthBar(Pack& pack) {
    auto bar = blank(601, 19, 0xFF000000);
    bar->fillRect({2, 2, 597, 15}, 0xFF3A3A46);
    pack.png("assets/shared/images/healthBar.png", *bar);
}

}  // namespace

void generateNotesAndHud(Pack& pack) {
    const SparrowAtlas normal = noteAtlas(NoteLook{});
    normal.write(pack, "assets/images/NOTE_assets");
    normal.write(pack, "assets/shared/images/NOTE_assets");
    NoteLook blocky;
    blocky.outline = 0x0B0B0B;
    blocky.outlineWidth = 0.1;
    blocky.shine = 0.2;
    blocky.square = true;
    noteAtlas(blocky).write(pack, "assets/shared/images/qrvunit/NOTE_assets");
    ratingImages(pack);
    healthBar(pack);
    writePixelHud(pack);
}

}  // namespace assetgen
