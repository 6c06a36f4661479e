/*
 * Builds asset ids from short keys and loads sprite atlases through them. The named helpers add a
 * folder and extension and hand the result to getPath, which picks the library; font, inst and
 * voices use fixed places instead. The atlas getters resolve an image and its description, then
 * pass both to readAtlas, which turns a refused description into an empty collection. The shared
 * state is currentLevel, so the same key can give another id after the level changes.
 */
#include "sourceQRV/data/Paths.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/util/AsciiCase.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/assets/Assets.h"

namespace game {
namespace {

using AtlasReader = vx::VxAtlasFrames::Ptr (*)(const vx::VxGraphicAsset&, const std::optional<std::string>&);

// Throws for a frame whose region or sizes are negative or not numbers: no sprite can draw it.
void requireDrawableSizes(const vx::VxAtlasFrames& atlas) {
    // The negated comparison also catches NaN, for which value >= 0 is false; isfinite then
    // rejects infinity. Offsets are only checked for being finite, as a negative offset is
    // allowed.
    const auto bad = [](double value) { return !(value >= 0) || !std::isfinite(value); };
    for (const auto& frame : atlas.frames) {
        const auto& region = *frame->get_frame();
        if (bad(region.x) || bad(region.y) || bad(region.width) || bad(region.height) || bad(frame->sourceSize->x()) ||
            bad(frame->sourceSize->y()) || !std::isfinite(frame->offset->x()) || !std::isfinite(frame->offset->y()))
            throw std::runtime_error("the frame \"" + frame->name.value_or("") +
                                     "\" has a size that is negative or not a number");
    }
}

// The frames of an atlas whose description a reader refuses (past a limit, or malformed)
// are none, with a message naming the file; the emptied collection stays on the graphic,
// so the file is not read again while the graphic lives.
vx::VxAtlasFrames::Ptr readAtlas(AtlasReader read, const std::string& image, const std::string& description) {
    try {
        auto atlas = read(image, description);
        // A null atlas from the reader is passed on as it is; only one that was read has its
        // frames checked.
        if (atlas) requireDrawableSizes(*atlas);
        return atlas;
    } catch (const std::exception& e) {
        vx::tellPlayer("\"" + platform::Assets::sourceName(description) + "\" is refused: " + e.what() +
                       "; it gives no frames");
    }
    // Reached only after a refusal. The graphic is fetched so that the empty result can be tied to
    // it; without a graphic there is nothing to tie it to, and the caller gets null.
    auto graphic = vx::BitmapCache::instance().add(image, false);
    if (!graphic) return nullptr;
    auto atlas = vx::VxAtlasFrames::findFrame(graphic);
    // The reader may have failed before it attached a collection, so an empty one is made here.
    // Otherwise the attached one is emptied below, since it can hold frames read before the
    // failure or the very frame that was rejected.
    if (!atlas) return vx::VxFramesCollection::make<vx::VxAtlasFrames>(graphic);
    vx::VxDestroyUtil::destroyArray(atlas->frames);
    // The name lookup is emptied with the frames, so that no name leads to a destroyed frame.
    atlas->framesHash.clear();
    return atlas;
}

}  // namespace

std::optional<std::string> Paths::currentLevel;

// The name serves as both library and folder in the ids, so it is stored in lower case: "Week2"
// becomes "week2".
void Paths::setCurrentLevel(const std::string& name) { currentLevel = vx::toLowerAscii(name); }

std::string Paths::getPath(const std::string& file, Kind kind, const Library& library) {
    // An explicit library is final: its id is returned without checking that the asset exists and
    // without falling back to another library.
    if (library) return getLibraryPath(file, *library);
    if (currentLevel) {
        // With level "week2", "images/a.png" is tried as "week2:assets/week2/images/a.png", then
        // as "shared:assets/shared/images/a.png". The check uses `kind`, so the kind a helper
        // passes affects which library is chosen.
        for (const std::string& lib : {*currentLevel, std::string("shared")}) {
            std::string id = getLibraryPathForce(file, lib);
            if (platform::Assets::exists(id, kind)) return id;
        }
    }
    // The last resort is not checked either, so a missing asset still gets an id and the failure
    // shows when it is loaded.
    return getPreloadPath(file);
}

std::string Paths::getLibraryPath(const std::string& file, const std::string& library) {
    // Both names stand for the plain tree, whose ids have no library prefix.
    if (library == "preload" || library == "default") return getPreloadPath(file);
    return getLibraryPathForce(file, library);
}

std::string Paths::getLibraryPathForce(const std::string& file, const std::string& library) {
    return library + ":assets/" + library + "/" + file;
}

std::string Paths::getPreloadPath(const std::string& file) { return "assets/" + file; }

std::string Paths::file(const std::string& file, Kind kind, const Library& library) {
    return getPath(file, kind, library);
}

std::string Paths::txt(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".txt", Kind::TEXT, library);
}

std::string Paths::xml(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".xml", Kind::TEXT, library);
}

std::string Paths::json(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".json", Kind::TEXT, library);
}

std::string Paths::lua(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".lua", Kind::TEXT, library);
}

std::string Paths::luaImage(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".png", Kind::IMAGE, library);
}

std::string Paths::sound(const std::string& key, const Library& library) {
    return getPath("sounds/" + key + "." + SOUND_EXT, Kind::SOUND, library);
}

std::string Paths::soundRandom(const std::string& key, int min, int max, const Library& library) {
    // One number is drawn per call, so two calls with the same key can name different sounds. The
    // engine's generator must exist by then.
    return sound(key + std::to_string(vx::VxG::random->int_(min, max)), library);
}

std::string Paths::music(const std::string& key, const Library& library) {
    return getPath("music/" + key + "." + SOUND_EXT, Kind::MUSIC, library);
}

std::string Paths::video(const std::string& key, const Library& library) {
    // The lookup asks for the video under the TEXT kind.
    return getPath("videos/" + key + ".webm", Kind::TEXT, library);
}

std::string Paths::image(const std::string& key, const Library& library) {
    return getPath("images/" + key + ".png", Kind::IMAGE, library);
}

// The key must bring its own extension, and the current level plays no part.
std::string Paths::font(const std::string& key) { return "assets/fonts/" + key; }

std::string Paths::inst(const std::string& song) {
    // Songs are found in their own library by lower-case folder: "Tutorial" gives
    // "songs:assets/songs/tutorial/Inst.ogg". Whether the file exists is left to the caller.
    return "songs:assets/songs/" + vx::toLowerAscii(song) + "/Inst." + SOUND_EXT;
}

std::string Paths::voices(const std::string& song) {
    return "songs:assets/songs/" + vx::toLowerAscii(song) + "/Voices." + SOUND_EXT;
}

vx::VxAtlasFrames::Ptr Paths::getSparrowAtlas(const std::string& key, const Library& library) {
    // The image and its description are resolved separately. Without an explicit library, one may
    // come from the level's library and the other from "shared" when the level has only one of
    // them.
    return readAtlas(vx::VxAtlasFrames::fromSparrow, image(key, library),
                     file("images/" + key + ".xml", Kind::TEXT, library));
}

vx::VxAtlasFrames::Ptr Paths::getPackerAtlas(const std::string& key, const Library& library) {
    return readAtlas(vx::VxAtlasFrames::fromSpriteSheetPacker, image(key, library),
                     file("images/" + key + ".txt", Kind::TEXT, library));
}

vx::VxAtlasFrames::Ptr Paths::getPackerAtlasJson(const std::string& key, const Library& library) {
    return readAtlas(vx::VxAtlasFrames::fromTexturePackerJson, image(key, library),
                     file("images/" + key + ".json", Kind::TEXT, library));
}

}  // namespace game
