#pragma once
#include <optional>
#include <string_view>

namespace platform {

// Kinds of assets, by the names callers pass ("IMAGE", "TEXT", ...).
enum class AssetType { BINARY, FONT, IMAGE, MUSIC, SOUND, TEXT };

std::optional<AssetType> assetTypeFromName(std::string_view name);
const char* assetTypeName(AssetType type);

// The kind of a file by its extension: png/jpg/jpeg/gif/bmp images; ogg/wav/mp3
// sounds, music when a folder of the path is "music" or "songs"; ttf/otf fonts;
// txt/xml/json/lua/csv/frag/vert/glsl text; anything else binary.
AssetType assetTypeOfPath(std::string_view path);

// Whether an asset of kind `actual` answers a request for `requested`: the same kind;
// sound and music for each other; anything for BINARY; binary data for TEXT.
bool assetTypeAnswers(AssetType requested, AssetType actual);

}  // namespace platform
