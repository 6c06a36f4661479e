#include "sourceQRV/data/Paths.h"

#include "engine/core/VxG.h"
#include "engine/util/AsciiCase.h"
#include "platform/assets/Assets.h"

namespace game {

std::optional<std::string> Paths::currentLevel;

void Paths::setCurrentLevel(const std::string& name) { currentLevel = vx::toLowerAscii(name); }

std::string Paths::getPath(const std::string& file, Kind kind, const Library& library) {
    if (library) return getLibraryPath(file, *library);
    if (currentLevel) {
        for (const std::string& lib : {*currentLevel, std::string("shared")}) {
            std::string id = getLibraryPathForce(file, lib);
            if (platform::Assets::exists(id, kind)) return id;
        }
    }
    return getPreloadPath(file);
}

std::string Paths::getLibraryPath(const std::string& file, const std::string& library) {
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
    return sound(key + std::to_string(vx::VxG::random->int_(min, max)), library);
}

std::string Paths::music(const std::string& key, const Library& library) {
    return getPath("music/" + key + "." + SOUND_EXT, Kind::MUSIC, library);
}

std::string Paths::video(const std::string& key, const Library& library) {
    return getPath("videos/" + key + ".webm", Kind::TEXT, library);
}

std::string Paths::image(const std::string& key, const Library& library) {
    return getPath("images/" + key + ".png", Kind::IMAGE, library);
}

std::string Paths::font(const std::string& key) { return "assets/fonts/" + key; }

std::string Paths::inst(const std::string& song) {
    return "songs:assets/songs/" + vx::toLowerAscii(song) + "/Inst." + SOUND_EXT;
}

std::string Paths::voices(const std::string& song) {
    return "songs:assets/songs/" + vx::toLowerAscii(song) + "/Voices." + SOUND_EXT;
}

vx::VxAtlasFrames::Ptr Paths::getSparrowAtlas(const std::string& key, const Library& library) {
    return vx::VxAtlasFrames::fromSparrow(image(key, library), file("images/" + key + ".xml", Kind::TEXT, library));
}

vx::VxAtlasFrames::Ptr Paths::getPackerAtlas(const std::string& key, const Library& library) {
    return vx::VxAtlasFrames::fromSpriteSheetPacker(image(key, library),
                                                    file("images/" + key + ".txt", Kind::TEXT, library));
}

vx::VxAtlasFrames::Ptr Paths::getPackerAtlasJson(const std::string& key, const Library& library) {
    return vx::VxAtlasFrames::fromTexturePackerJson(image(key, library),
                                                    file("images/" + key + ".json", Kind::TEXT, library));
}

}  // namespace game
