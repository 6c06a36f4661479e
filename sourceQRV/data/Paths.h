#pragma once
#include <optional>
#include <string>

#include "engine/graphics/frames/VxAtlasFrames.h"
#include "platform/assets/AssetType.h"

namespace game {

// Rules that turn short asset keys into asset ids. Without a library, an id is looked
// up in the current level's library, then "shared", then the plain "assets/" tree.
class Paths {
public:
    using Kind = platform::AssetType;
    using Library = std::optional<std::string>;

    static inline const std::string SOUND_EXT = "ogg";
    // The mod folder laid over the asset tree: "<mods folder>/<intro mod>" beside the executable.
    static inline const std::string MODS_FOLDER = "mods";
    static inline const std::string INTRO_MOD = "introMod";
    // Library of the level being played ("week" + number); none until set.
    static std::optional<std::string> currentLevel;

    static void setCurrentLevel(const std::string& name);

    static std::string getPath(const std::string& file, Kind kind, const Library& library = std::nullopt);
    static std::string getLibraryPath(const std::string& file, const std::string& library = "preload");
    static std::string getLibraryPathForce(const std::string& file, const std::string& library);
    static std::string getPreloadPath(const std::string& file);

    static std::string file(const std::string& file, Kind kind = Kind::TEXT, const Library& library = std::nullopt);
    static std::string txt(const std::string& key, const Library& library = std::nullopt);
    static std::string xml(const std::string& key, const Library& library = std::nullopt);
    static std::string json(const std::string& key, const Library& library = std::nullopt);
    static std::string lua(const std::string& key, const Library& library = std::nullopt);
    static std::string luaImage(const std::string& key, const Library& library = std::nullopt);
    static std::string sound(const std::string& key, const Library& library = std::nullopt);
    // The key followed by a random integer of [min, max] from the engine's generator.
    static std::string soundRandom(const std::string& key, int min, int max, const Library& library = std::nullopt);
    static std::string music(const std::string& key, const Library& library = std::nullopt);
    static std::string video(const std::string& key, const Library& library = std::nullopt);
    static std::string image(const std::string& key, const Library& library = std::nullopt);
    static std::string font(const std::string& key);
    static std::string inst(const std::string& song);
    static std::string voices(const std::string& song);

    // Frames of the image "images/<key>.png" read with its Sparrow XML, packer text or
    // TexturePacker JSON description beside it.
    static vx::VxAtlasFrames::Ptr getSparrowAtlas(const std::string& key, const Library& library = std::nullopt);
    static vx::VxAtlasFrames::Ptr getPackerAtlas(const std::string& key, const Library& library = std::nullopt);
    static vx::VxAtlasFrames::Ptr getPackerAtlasJson(const std::string& key, const Library& library = std::nullopt);

    // No current level (tests).
    static void reset() { currentLevel.reset(); }
};

}  // namespace game
