/*
 * Works out which pictures and sounds a chart's song screen will read and has them decoded before
 * the screen needs them. The chart's stage, characters and note style choose the ids, and repeated
 * ids are dropped before the lists go to AssetPrefetch. Music that is already decoded is held here
 * instead of being queued again. Two serial numbers tie each prefetch to the screen built after
 * it, so a screen that is going away can't drop files meant for the next one.
 */
#include "sourceQRV/play/SongPrefetch.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "engine/util/AsciiCase.h"
#include "platform/assets/AssetPrefetch.h"
#include "platform/assets/Assets.h"
#include "platform/sound/Sound.h"
#include "sourceQRV/characters/CharacterRoster.h"
#include "sourceQRV/chart/ChartSong.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

namespace {

struct Picture {
    // The default library lets most table rows give just a key. Both members are views that own no
    // text, so what they point to must outlive the Picture; the table uses literals.
    Picture(std::string_view key, std::optional<std::string_view> library = std::nullopt)
        : key(key), library(library) {}
    std::string_view key;
    std::optional<std::string_view> library;
};

// The pictures each stage's builder reads, by the chart's stage name.
const std::map<std::string_view, std::vector<Picture>>& stagePictures() {
    static const std::map<std::string_view, std::vector<Picture>> table = {
        {"stage", {{"stageback"}, {"stagefront"}, {"stagecurtains"}}},
        {"halloween", {{"halloween_bg", "week2"}}},
        {"kent_hs", {{"qrvunit/kenths2"}, {"qrvunit/copstand"}, {"qrvunit/gfstand"}}},
        {"kent_hs2", {{"qrvunit/kenths2"}, {"qrvunit/hot"}, {"qrvunit/freaks"}, {"qrvunit/tovin"}, {"qrvunit/merlo"}}},
        {"limo",
         {{"limo/limoSunset", "week4"},
          {"limo/bgLimo", "week4"},
          {"limo/limoDancer"},
          {"limo/limoDrive", "week4"},
          {"limo/fastCarLol", "week4"}}},
        {"mall",
         {{"christmas/bgWalls", "week5"},
          {"christmas/upperBop", "week5"},
          {"christmas/bgEscalator", "week5"},
          {"christmas/christmasTree", "week5"},
          {"christmas/bottomBop", "week5"},
          {"christmas/fgSnow", "week5"},
          {"christmas/santa", "week5"}}},
        {"mallEvil", {{"christmas/evilBG", "week5"}, {"christmas/evilTree", "week5"}, {"christmas/evilSnow", "week5"}}},
        {"philly",
         {{"philly/sky", "week3"},
          {"philly/city", "week3"},
          {"philly/win0", "week3"},
          {"philly/win1", "week3"},
          {"philly/win2", "week3"},
          {"philly/win3", "week3"},
          {"philly/win4", "week3"},
          {"philly/behindTrain", "week3"},
          {"philly/train", "week3"},
          {"philly/street", "week3"}}},
        {"school",
         {{"weeb/weebSky", "week6"},
          {"weeb/weebSchool", "week6"},
          {"weeb/weebStreet", "week6"},
          {"weeb/weebTreesBack", "week6"},
          {"weeb/weebTrees", "week6"},
          {"weeb/petals", "week6"},
          {"weeb/bgFreaks"}}},
        {"schoolEvil", {{"weeb/animatedEvilSchool", "week6"}}},
    };
    return table;
}

std::string image(std::string_view key, std::optional<std::string_view> library = std::nullopt) {
    return Paths::image(std::string(key), library ? Paths::Library(std::string(*library)) : std::nullopt);
}

// The girlfriend the song screen builds for the chart's.
std::string middleVersion(const std::string& version) {
    // Any other name, an empty one included, becomes "gf", so the prefetch asks for that atlas.
    return version == "gf-car" || version == "gf-christmas" || version == "gf-pixel" ? version : "gf";
}

}  // namespace

std::vector<std::string> stageImages(const std::string& chartStage) {
    auto stage = stagePictures().find(chartStage);
    // A name with no row uses the "stage" row. That row must stay in the table, because the result
    // is used below without another test.
    if (stage == stagePictures().end()) stage = stagePictures().find("stage");
    std::vector<std::string> ids;
    for (const Picture& picture : stage->second) ids.push_back(image(picture.key, picture.library));
    return ids;
}

SongFiles songFiles(const ChartSong& song) {
    SongFiles files;
    files.images = stageImages(song.stage());
    // A name the roster doesn't know adds no picture and the rest go on. The order is middle
    // character, player2, player1.
    for (const std::string& name : {middleVersion(song.gfVersion()), song.player2(), song.player1()})
        if (const RosterEntry* entry = findRosterEntry(name)) files.images.push_back(image(entry->key));
    const std::string style = song.noteStyle();
    // Notes by the chart's style, receptors by the stage's: pixel-art ones go together.
    if (style == "pixel") {
        // The arrows are asked for twice on purpose: with the week6 library for the notes and
        // without one for the receptors, which can give different ids.
        files.images.push_back(image("weeb/pixelUI/arrows-pixels", "week6"));
        files.images.push_back(image("weeb/pixelUI/arrowEnds", "week6"));
        files.images.push_back(image("weeb/pixelUI/arrows-pixels"));
    } else {
        files.images.push_back(image(style == "quorvane" ? "qrvunit/NOTE_assets" : "NOTE_assets"));
        // For any style but "quorvane" this repeats the line above, and the pass at the end
        // removes the second one.
        files.images.push_back(image("NOTE_assets"));
    }
    files.images.push_back(image("healthBar"));
    files.images.push_back(image("iconGrid"));
    files.sounds.push_back(Paths::inst(song.song()));
    if (song.needsVoices()) files.sounds.push_back(Paths::voices(vx::toLowerAscii(song.song())));
    // Each once, in the order the screen reads them.
    for (auto* ids : {&files.images, &files.sounds}) {
        std::set<std::string> seen;
        // insert() reports false for an id seen before, which marks it for removal. The first of
        // each stays in place, so A, B, A becomes A, B.
        std::erase_if(*ids, [&seen](const std::string& id) { return !seen.insert(id).second; });
    }
    return files;
}

namespace {

// Which start the song screen on show was built after, and the decoded music already held
// at that start (a free-play preview, a restart), kept for the screen rather than decoded again.
struct Serials {
    // started goes up with each prefetch, and taken is its value when the latest song screen was
    // created. They differ while a prefetch is waiting for its screen.
    int started = 0;
    int taken = 0;
    std::vector<std::shared_ptr<platform::Sound>> held;
};

// Never destroyed: a song screen let go at exit still asks.
Serials& serials() {
    static Serials& s = *new Serials;
    return s;
}

void letGo() {
    platform::AssetPrefetch::clear();
    serials().held.clear();
}

}  // namespace

void prefetchSong() {
    if (!PlayState::SONG) return;
    // Has to come before the new work, as it empties both the prefetch and the held music; later
    // it would drop what this call had just gathered.
    letGo();
    ++serials().started;
    SongFiles files = songFiles(*PlayState::SONG);
    // A cached sound is taken off the decoding list and kept in held. The shared pointer keeps it
    // alive until letGo(), even if the cache drops it meanwhile.
    std::erase_if(files.sounds, [](const std::string& id) {
        if (!platform::Assets::hasCachedSound(id)) return false;
        serials().held.push_back(platform::Assets::getSound(id));
        return true;
    });
    platform::AssetPrefetch::images(files.images);
    platform::AssetPrefetch::sounds(files.sounds);
}

void songScreenCreated() { serials().taken = serials().started; }

void releaseSongPrefetch() {
    // Say a screen took start 1 and a restart then makes started 2: releasing the old screen finds
    // 1 and 2 and leaves the new files alone. Once the new screen has taken 2, its release clears
    // them.
    if (serials().taken == serials().started) letGo();
}

}  // namespace game
