/*
 * Ties atlas kinds to description extensions, looks up image keys in the asset folders and loads
 * atlases. An id from findImageId still carries its extension, which a caller has to cut off
 * before using it as the base of an AtlasFile for loadAtlas.
 */
#include "tools/gallery/AtlasFiles.h"

#include "platform/assets/Assets.h"

namespace gallery {

const char* descriptionExtension(AtlasKind kind) {
    switch (kind) {
        case AtlasKind::Sparrow: return ".xml";
        case AtlasKind::Packer: return ".txt";
        case AtlasKind::TexturePackerJson: return ".json";
    }
    return "";
}

std::optional<AtlasKind> kindOfDescription(const std::filesystem::path& file) {
    auto ext = file.extension();
    if (ext == ".xml") return AtlasKind::Sparrow;
    if (ext == ".txt") return AtlasKind::Packer;
    if (ext == ".json") return AtlasKind::TexturePackerJson;
    return std::nullopt;
}

std::optional<std::string> findImageId(const std::string& key, const std::string& library, const char* extension) {
    // An empty library gives an empty entry that the loop skips. Key "limo/limoDancer" with
    // library "week4" and ".xml" tries "assets/week4/images/limo/limoDancer.xml" first.
    for (const std::string& folder : {library.empty() ? std::string() : "assets/" + library + "/images/",
                                      std::string("assets/shared/images/"), std::string("assets/images/")}) {
        if (folder.empty()) continue;
        std::string id = folder + key + extension;
        if (platform::Assets::exists(id)) return id;
    }
    return std::nullopt;
}

vx::VxAtlasFrames::Ptr loadAtlas(const AtlasFile& atlas, std::string& error) {
    std::string png = atlas.base + ".png", description = atlas.base + descriptionExtension(atlas.kind);
    // Both files are checked before parsing, so the error names the absent one, the PNG first.
    for (const auto& id : {png, description})
        if (!platform::Assets::exists(id)) {
            error = "missing " + id;
            return nullptr;
        }
    vx::VxAtlasFrames::Ptr frames;
    switch (atlas.kind) {
        case AtlasKind::Sparrow: frames = vx::VxAtlasFrames::fromSparrow(png, description); break;
        case AtlasKind::Packer: frames = vx::VxAtlasFrames::fromSpriteSheetPacker(png, description); break;
        case AtlasKind::TexturePackerJson: frames = vx::VxAtlasFrames::fromTexturePackerJson(png, description); break;
    }
    // A parse that yields no frames counts as a failure, so callers get at least one frame.
    if (!frames || frames->frames.empty()) {
        error = "no frames in " + description;
        return nullptr;
    }
    return frames;
}

}  // namespace gallery
