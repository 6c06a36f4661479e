#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "tools/gallery/AtlasFiles.h"
#include "tools/gallery/OffscreenCanvas.h"

namespace gallery {

// Sheet geometry: a row per animation, up to kColumns sampled frames in cells of
// kCell pixels square under a label strip.
inline constexpr int kColumns = 8;
inline constexpr int kCell = 270;
inline constexpr int kLabel = 26;
inline constexpr int kSheetWidth = kColumns * kCell;

// A character atlas and the name of its picture.
struct NamedAtlas {
    std::string name;  // e.g. "characters-BOYFRIEND"
    AtlasFile atlas;
};

// Every atlas under assets/**/images/characters of the tree, plus the figures
// kept elsewhere (the TexturePacker figures and the background dancers), sorted by name.
std::vector<NamedAtlas> findCharacterAtlases(const std::filesystem::path& tree);

// One row per animation prefix, each showing a sample of its frames; null with
// `error` set when the atlas cannot be read or drawn.
std::shared_ptr<platform::BitmapData> drawContactSheet(OffscreenCanvas& canvas, const AtlasFile& atlas,
                                                       std::string& error);

}  // namespace gallery
