#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/graphics/frames/VxAtlasFrames.h"

namespace gallery {

enum class AtlasKind { Sparrow, Packer, TexturePackerJson };

// An atlas: base.png and its description, ids relative to the asset tree.
struct AtlasFile {
    AtlasKind kind;
    std::string base;  // e.g. "assets/images/characters/BOYFRIEND"
};

// The description's extension for a kind: ".xml", ".txt" or ".json".
const char* descriptionExtension(AtlasKind kind);
// The kind an atlas description file stands for, by its extension.
std::optional<AtlasKind> kindOfDescription(const std::filesystem::path& file);

// The image key (under images/, no extension) looked up in assets/<library>/images,
// then assets/shared/images, then assets/images; the id of the first that exists.
std::optional<std::string> findImageId(const std::string& key, const std::string& library, const char* extension);

// The frames of the atlas; null with `error` set when a file is missing or holds no frame.
vx::VxAtlasFrames::Ptr loadAtlas(const AtlasFile& atlas, std::string& error);

}  // namespace gallery
