/*
 * Converts asset types to and from their names, works out a type from a path's extension and
 * folder, and decides which types may answer a request for another. Two constant tables drive the
 * lookups; a name they lack gives no value, an extension they lack gives BINARY.
 */
#include "platform/assets/AssetType.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::pair<AssetType, const char*>, 6> kNames{{
    {AssetType::BINARY, "BINARY"},
    {AssetType::FONT, "FONT"},
    {AssetType::IMAGE, "IMAGE"},
    {AssetType::MUSIC, "MUSIC"},
    {AssetType::SOUND, "SOUND"},
    {AssetType::TEXT, "TEXT"},
}};

// Keys must be lower case, since assetTypeOfPath() lowers the extension before comparing.
constexpr std::array<std::pair<const char*, AssetType>, 18> kExtensions{{
    {"png", AssetType::IMAGE}, {"jpg", AssetType::IMAGE}, {"jpeg", AssetType::IMAGE}, {"gif", AssetType::IMAGE},
    {"bmp", AssetType::IMAGE}, {"ogg", AssetType::SOUND}, {"wav", AssetType::SOUND},  {"mp3", AssetType::SOUND},
    {"ttf", AssetType::FONT},  {"otf", AssetType::FONT},  {"txt", AssetType::TEXT},   {"xml", AssetType::TEXT},
    {"json", AssetType::TEXT}, {"lua", AssetType::TEXT},  {"csv", AssetType::TEXT},   {"frag", AssetType::TEXT},
    {"vert", AssetType::TEXT}, {"glsl", AssetType::TEXT},
}};

bool inMusicFolder(std::string_view path) {
    for (std::string_view folder : {"music/", "songs/"}) {
        std::size_t at = path.find(folder);
        // The match has to begin a path part: "assets/music/a.ogg" counts, "assets/mymusic/a.ogg"
        // does not.
        if (at != std::string_view::npos && (at == 0 || path[at - 1] == '/')) return true;
    }
    return false;
}

}  // namespace

std::optional<AssetType> assetTypeFromName(std::string_view name) {
    for (const auto& [type, n] : kNames)
        if (name == n) return type;
    return std::nullopt;
}

const char* assetTypeName(AssetType type) {
    for (const auto& [t, n] : kNames)
        if (t == type) return n;
    return "BINARY";
}

AssetType assetTypeOfPath(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "mods.v2/readme" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return AssetType::BINARY;
    std::string ext(path.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const auto& [e, type] : kExtensions) {
        if (ext != e) continue;
        // The table lists audio as SOUND only; the folder makes it MUSIC, as for
        // "assets/songs/a.ogg".
        return type == AssetType::SOUND && inMusicFolder(path) ? AssetType::MUSIC : type;
    }
    return AssetType::BINARY;
}

// Not symmetric: a BINARY request accepts any type, while a BINARY asset answers only BINARY and
// TEXT requests, so text with an unlisted extension can still be asked for as TEXT.
bool assetTypeAnswers(AssetType requested, AssetType actual) {
    auto isAudio = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; };
    return requested == actual || requested == AssetType::BINARY || (isAudio(requested) && isAudio(actual)) ||
           (requested == AssetType::TEXT && actual == AssetType::BINARY);
}

}  // namespace platform
