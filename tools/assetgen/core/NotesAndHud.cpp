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
// Holds: the game stretches each hold piece to its step's length (0.0105 x its frame height
// px per ms of a step times the scroll speed) and shifts it by half its own height, and
// leaves the end piece as drawn (0.7). A 60-row piece whose body is its last 44 rows meets
// the next one and leaves a 0.219-px-per-unit gap before the end, which a 144-row end
// bridges in either scroll direction at every tempo and speed of the pack (to 344); a
// taller end would stick out behind the arrow of a one-step hold.
constexpr int kHoldWidth = 52, kHoldFrame = 60, kHoldHeight = 44, kEndHeight = 144;
constexpr std::array<const char*, 4> kLaneWord{"left", "down", "up", "right"};
// The tail prefix of the violet lane is spelt this way by every reader.
constexpr std::array<const char*, 4> kHoldEnd{"pruple end hold", "blue hold end", "green hold end", "red hold end"};

SparrowAtlas noteAtlas(const NoteLook& look, Pack& pack) {
    SparrowAtlas atlas;
    for (int lane = 0; lane < 4; ++lane) {
        const uint32_t color = palette::kLane[size_t(lane)];
        const std::string name = palette::kLaneColorName[size_t(lane)];
        atlas.add(SparrowAtlas::frameName(name + "0", 0), drawArrow(look, lane, kNoteSize, 1, color));
        auto piece = blank(kHoldWidth, kHoldFrame);
        stamp(*piece, *drawHold(look, lane, kHoldWidth, kHoldHeight, false), 0, kHoldFrame - kHoldHeight);
        atlas.add(SparrowAtlas::frameName(name + " hold piece", 0), piece);
        atlas.add(SparrowAtlas::frameName(kHoldEnd[size_t(lane)], 0),
                  drawHold(look, lane, kHoldWidth, kEndHeight, true));

        atlas.add(SparrowAtlas::frameName(std::string("arrow") + palette::kLaneDirection[size_t(lane)], 0),
                  drawArrow(look, lane, kNoteSize, 1, palette::kReceptor));
        // Pressed: the receptor sinks and takes a dull tint of the lane.
        const uint32_t dull = mixColor(palette::kReceptor, color, 0.45) & 0xFFFFFF;
        atlas.addSequence(std::string(kLaneWord[size_t(lane)]) + " press", 4,
                          [&](int i) { return drawArrow(look, lane, kNoteSize, 0.92 - 0.03 * i, dull); });
        // Confirm: a bright flash that settles back to the lane colour, its resting look.
        const std::string confirm = std::string(kLaneWord[size_t(lane)]) + " confirm";
        atlas.addSequence(confirm, 4, [&](int i) {
            const uint32_t fill = mixColor(0xFFFFFF, color, 0.35 + 0.2 * i) & 0xFFFFFF;
            return drawArrow(look, lane, kNoteSize, 1.05 - 0.03 * i, fill, 0.9 - 0.2 * i);
        });
        for (int i = 0; i < 3; ++i) pack.markFlash(SparrowAtlas::frameName(confirm, i));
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
    const SparrowAtlas normal = noteAtlas(NoteLook{}, pack);
    normal.write(pack, "assets/images/NOTE_assets");
    normal.write(pack, "assets/shared/images/NOTE_assets");
    NoteLook blocky;
    blocky.outline = 0x0B0B0B;
    blocky.outlineWidth = 0.1;
    blocky.shine = 0.2;
    blocky.square = true;
    noteAtlas(blocky, pack).write(pack, "assets/shared/images/qrvunit/NOTE_assets");
    ratingImages(pack);
    healthBar(pack);
    writePixelHud(pack);
}

}  // namespace assetgen
