#include "platform/assets/Assets.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <span>

#include "platform/assets/AssetId.h"
#include "platform/assets/AssetPrefetch.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "platform/files/Files.h"
#include "platform/files/PathGuard.h"
#include "platform/runtime/DecodeBudget.h"
#include "platform/runtime/PlayerNotice.h"
#include "platform/sound/OggDecoder.h"
#include "platform/sound/Sound.h"
#include "platform/text/Font.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct State {
    fs::path base = ".";
    std::map<std::string, std::string> libraryPaths;
    std::map<std::string, std::shared_ptr<AssetLibrary>, std::less<>> libraries;
    std::vector<fs::path> overlay;  // mod folders relative to the base folder, or absolute (the player's)
    std::map<std::string, std::shared_ptr<BitmapData>, std::less<>> bitmaps;
    // Held weakly: a song's decoded music goes once nothing plays it any more.
    std::map<std::string, std::weak_ptr<Sound>, std::less<>> sounds;
    std::set<std::string> passedOver;  // overlay files and folders told as passed over
    ChangeSignal change;
};

State& state() {
    static State s;
    return s;
}

void trace(const std::string& text) { std::cerr << "Assets: " << text << '\n'; }
// A line about a file the game wanted: also shown to the player.
void tell(const std::string& text) {
    trace(text);
    notifyPlayer("Assets: " + text);
}

// An asset that exists: a file, or bytes held in memory.
struct Found {
    std::optional<fs::path> file;
    std::span<const std::uint8_t> bytes;
    AssetType type = AssetType::BINARY;
};

std::optional<std::span<const std::uint8_t>> findEmbedded(const std::string& assetPath) {
    for (std::string_view prefix :
         {EmbeddedResources::kImagePrefix, EmbeddedResources::kFileAssetPrefix, EmbeddedResources::kFontPrefix})
        if (auto bytes = EmbeddedResources::find(embeddedResourceName(prefix, assetPath))) return bytes;
    return std::nullopt;
}

// Whether a file relative to the base folder stays, links resolved, inside the
// top-level folder it is under ("assets", "vx", the mod root). A file of an absolute mod
// folder stays inside that folder's mod root.
bool inItsTree(const fs::path& relative) {
    if (!relative.is_absolute()) return files::staysInside(state().base / relative, state().base / *relative.begin());
    for (const auto& mod : state().overlay) {
        const fs::path inside = relative.lexically_relative(mod);
        if (mod.is_absolute() && !inside.empty() && *inside.begin() != "..")
            return files::staysInside(relative, mod.parent_path());
    }
    return false;
}

// Tells once that a mod's file or folder is passed over, and why.
void passOver(const fs::path& what, const std::string& why, const std::string& instead) {
    if (state().passedOver.insert(what.generic_string()).second)
        tell("refused \"" + what.generic_string() + "\": " + why + "; " + instead);
}

// The overlay file of this location, relative to the base folder. One that is no regular
// file (a folder, a FIFO, a link to a device, a link loop) or links outside the mod root is
// passed over (told once), so the game's own file stands in.
std::optional<fs::path> overlayFile(const AssetLocation& loc) {
    if (loc.overlay.empty()) return std::nullopt;
    for (const auto& mod : state().overlay) {
        fs::path file = mod / loc.overlay;
        if (!files::isFile(state().base / file)) {
            if (std::string why = files::notAFile(state().base / file); !why.empty())
                passOver(file, why, "the game's own file is used instead");
            continue;
        }
        if (inItsTree(file)) return file;
        passOver(file, "it links outside the mods folder", "the game's own file is used instead");
    }
    return std::nullopt;
}

// What a file of an asset's kind may weigh when its reader gives no limit of its own.
std::uint64_t fileLimit(AssetType type) {
    switch (type) {
        case AssetType::IMAGE:
            return kMaxPngFileBytes;
        case AssetType::MUSIC:
        case AssetType::SOUND:
            return kMaxOggFileBytes;
        case AssetType::FONT:
            return Assets::kMaxFontFileBytes;
        default:
            return Assets::kMaxOtherFileBytes;
    }
}

// The reason a decode of `bytes` more is refused, or empty when the budget takes it.
std::string overBudget(std::uint64_t bytes) {
    if (bytes <= DecodeBudget::left()) return {};
    return "decoded, it would take " + files::roughSizeText(bytes) + " while " +
           files::roughSizeText(DecodeBudget::left()) + " of the " + files::roughSizeText(DecodeBudget::kMaxBytes) +
           " a screen may hold decoded are left";
}

// The file a library answers for this location, relative to the base folder: its
// manifest entry when the library is registered (none when the entry is missing),
// else the file the id names.
std::optional<std::pair<fs::path, AssetType>> libraryFile(const AssetLocation& loc) {
    auto it = state().libraries.find(loc.library);
    if (it == state().libraries.end()) return std::make_pair(fs::path(loc.file), assetTypeOfPath(loc.file));
    const AssetEntry* entry = it->second->findByFile(loc.file);
    if (!entry) return std::nullopt;
    return std::make_pair(fs::path(entry->file), entry->type);
}

// The asset of an id. `refused` tells a refused id (by its text, or a file that
// leaves its tree through a link) from a missing asset.
std::optional<Found> find(std::string_view id, bool* refused = nullptr) {
    auto loc = locateAsset(id);
    auto refuse = [&]() -> std::optional<Found> {
        if (refused) *refused = true;
        return std::nullopt;
    };
    if (!loc) return refuse();
    AssetType type = assetTypeOfPath(loc->file);
    std::optional<std::pair<fs::path, AssetType>> file;
    if (auto overlay = overlayFile(*loc)) {
        file = std::make_pair(*overlay, type);
    } else if (auto fromLibrary = libraryFile(*loc); fromLibrary && files::isFile(state().base / fromLibrary->first)) {
        file = fromLibrary;
    }
    if (file) {
        if (!inItsTree(file->first)) return refuse();
        return Found{state().base / file->first, {}, file->second};
    }
    if (auto bytes = findEmbedded(loc->file)) return Found{std::nullopt, *bytes, type};
    return std::nullopt;
}

// The asset, or a trace line saying why there is none.
std::optional<Found> findOrTrace(std::string_view id) {
    bool refused = false;
    auto found = find(id, &refused);
    if (refused)
        tell("refused asset id \"" + std::string(id) + "\"");
    else if (!found)
        tell("no asset \"" + std::string(id) + "\" (looked for " + Assets::lookedFor(id) + ")");
    return found;
}

std::optional<std::vector<std::uint8_t>> readFound(std::string_view id, const Found& found,
                                                   std::optional<std::uint64_t> limit, std::string* error) {
    const std::uint64_t maxBytes = limit.value_or(fileLimit(found.type));
    std::string why;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (found.file) {
        bytes = files::readBytes(*found.file, &why, maxBytes);
    } else if (found.bytes.size() > maxBytes) {
        why = "\"" + std::string(id) + "\" is " + files::tooLargeText(found.bytes.size(), maxBytes);
    } else {
        bytes.emplace(found.bytes.begin(), found.bytes.end());
    }
    if (!bytes) {
        tell(why);
        if (error) *error = why;
    }
    return bytes;
}

}  // namespace

void Assets::setBaseFolder(fs::path folder) { state().base = folder.empty() ? fs::path(".") : std::move(folder); }

const fs::path& Assets::baseFolder() { return state().base; }

std::map<std::string, std::string>& Assets::libraryPaths() { return state().libraryPaths; }

std::shared_ptr<AssetLibrary> Assets::loadLibrary(const std::string& name, std::string* error) {
    auto it = state().libraryPaths.find(name);
    if (it == state().libraryPaths.end()) {
        if (error) *error = "no manifest path for the library \"" + name + "\"";
        return nullptr;
    }
    auto library = AssetLibrary::fromManifestFile(name, it->second, error);
    registerLibrary(library);
    return library;
}

void Assets::registerLibrary(std::shared_ptr<AssetLibrary> library) {
    if (!library) return;
    state().libraries[library->name()] = std::move(library);
    state().change.emit();
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto it = state().libraries.find(name);
    return it == state().libraries.end() ? nullptr : it->second;
}

std::size_t Assets::setModOverlay(const std::string& root, const std::vector<std::string>& mods,
                                  const fs::path& playerFolder) {
    std::vector<fs::path> overlay;
    auto rootPath = files::resolveInside({}, root);
    if (!rootPath) trace("refused mod root \"" + root + "\"");
    const auto addFolders = [&](const fs::path& in) {
        for (const auto& mod : mods) {
            if (!rootPath || !files::isBareName(mod)) {
                trace("refused mod folder \"" + root + "/" + mod + "\"");
                continue;
            }
            fs::path folder = in / *rootPath / mod;
            if (!files::isFolder(state().base / folder))
                trace("no mod folder \"" + folder.generic_string() + "\"; it is left out");
            else if (!files::staysInside(state().base / folder, state().base / folder.parent_path()))
                passOver(folder, "the folder itself links outside \"" + folder.parent_path().generic_string() + "\"",
                         "the game's own files are used instead of its files");
            else
                overlay.push_back(folder);
        }
    };
    if (!playerFolder.empty()) {
        std::error_code error;
        const fs::path absolute = fs::absolute(playerFolder, error).lexically_normal();
        if (error)
            trace("refused mod folder below \"" + playerFolder.string() + "\": " + error.message());
        else
            addFolders(absolute);
    }
    addFolders({});
    std::size_t count = overlay.size();
    if (overlay != state().overlay) {
        state().overlay = std::move(overlay);
        state().change.emit();
    }
    return count;
}

std::optional<fs::path> Assets::path(std::string_view id) {
    bool refused = false;
    auto found = find(id, &refused);
    if (refused) return std::nullopt;
    if (found) return found->file;
    auto loc = locateAsset(id);
    auto fromLibrary = libraryFile(*loc);
    fs::path file = fromLibrary ? fromLibrary->first : fs::path(loc->file);
    if (!inItsTree(file)) return std::nullopt;
    return state().base / file;
}

std::string Assets::sourceName(std::string_view id) {
    auto found = find(id);
    if (!found || !found->file) return std::string(id);
    return fileName(*found->file);
}

std::string Assets::lookedFor(std::string_view id) {
    auto loc = locateAsset(id);
    if (!loc) return std::string(id);
    std::string files;
    if (!loc->overlay.empty())
        for (const auto& mod : state().overlay) files += (mod / loc->overlay).generic_string() + ", ";
    auto fromLibrary = libraryFile(*loc);
    return files + (fromLibrary ? fromLibrary->first : fs::path(loc->file)).generic_string();
}

std::string Assets::fileName(const fs::path& file) {
    const fs::path relative = file.lexically_relative(state().base);
    return (relative.empty() || *relative.begin() == ".." ? file : relative).generic_string();
}

bool Assets::exists(std::string_view id, std::optional<AssetType> type) {
    auto found = find(id);
    return found && (!type || assetTypeAnswers(*type, found->type));
}

std::vector<std::string> Assets::list(std::optional<AssetType> type) {
    std::vector<std::string> ids;
    for (const auto& [name, library] : state().libraries)
        for (const auto& entry : library->entries())
            if (!type || assetTypeAnswers(*type, entry.type)) ids.push_back(entry.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::optional<std::vector<std::uint8_t>> Assets::getBytes(std::string_view id, std::optional<std::uint64_t> maxBytes,
                                                          std::string* error) {
    auto found = findOrTrace(id);
    if (!found) {
        if (error) *error = "no asset \"" + std::string(id) + "\"";
        return std::nullopt;
    }
    return readFound(id, *found, maxBytes, error);
}

std::optional<std::string> Assets::getText(std::string_view id, std::optional<std::uint64_t> maxBytes,
                                           std::string* error) {
    auto bytes = getBytes(id, maxBytes, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<BitmapData> Assets::getBitmapData(std::string_view id, bool useCache) {
    if (useCache) {
        if (auto it = state().bitmaps.find(id); it != state().bitmaps.end()) return it->second;
    }
    if (auto ahead = AssetPrefetch::takeImage(id)) {
        if (useCache) state().bitmaps[std::string(id)] = ahead;
        return ahead;
    }
    auto bytes = getBytes(id, kMaxPngFileBytes);
    if (!bytes) return nullptr;
    // Whatever follows the image's data is not kept with it.
    bytes->resize(pngDataSize(bytes->data(), bytes->size()));
    bytes->shrink_to_fit();
    const auto size = pngSize(bytes->data(), bytes->size());
    const std::uint64_t pixelBytes = size ? std::uint64_t(size->first) * size->second * 4 : 0;
    if (std::string why = size && pixelBytes <= kMaxPngPixels * 4 ? overBudget(pixelBytes) : ""; !why.empty()) {
        // Told once a file: the game asks again for an image it could not have.
        if (state().passedOver.insert(std::string(id)).second)
            tell("\"" + sourceName(id) + "\" is not a usable image: " + why);
        return nullptr;
    }
    std::shared_ptr<BitmapData> bitmap;
    try {
        bitmap = decodePng(*bytes);
    } catch (const ImageError& e) {
        tell("\"" + sourceName(id) + "\" is not a usable image: " + e.what());
        return nullptr;
    }
    // The file's bytes, far smaller than the pixels, let a renderer drop the pixels once
    // they are in a texture. The pixels count against the decode budget while the bitmap lives.
    bitmap->setPixelSource(pngPixelSource(std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)),
                                          DecodeBudget::charge(pixelBytes)));
    if (useCache) state().bitmaps[std::string(id)] = bitmap;
    return bitmap;
}

void Assets::removeBitmapData(std::string_view id) {
    if (auto it = state().bitmaps.find(id); it != state().bitmaps.end()) state().bitmaps.erase(it);
}

std::shared_ptr<Sound> Assets::getSound(std::string_view id) {
    if (auto it = state().sounds.find(id); it != state().sounds.end())
        if (auto sound = it->second.lock()) return sound;
    if (auto ahead = AssetPrefetch::takeSound(id)) {
        auto sound = std::make_shared<Sound>(std::move(ahead));
        state().sounds.insert_or_assign(std::string(id), sound);
        return sound;
    }
    auto bytes = getBytes(id, kMaxOggFileBytes);
    if (!bytes) return nullptr;
    std::shared_ptr<Sound> sound;
    try {
        sound = Sound::fromOggBytes(bytes->data(), bytes->size(), std::string(id));
    } catch (const SoundDecodeError& e) {
        tell("\"" + sourceName(id) + "\" is not a usable sound: " + e.what());
        return nullptr;
    }
    state().sounds.insert_or_assign(std::string(id), sound);
    return sound;
}

std::shared_ptr<Sound> Assets::getMusic(std::string_view id) { return getSound(id); }

bool Assets::hasCachedSound(std::string_view id) {
    auto it = state().sounds.find(id);
    return it != state().sounds.end() && !it->second.expired();
}

std::shared_ptr<Font> Assets::getFont(std::string_view id) {
    auto found = findOrTrace(id);
    if (!found) return nullptr;
    if (!found->file) {
        trace("the font \"" + std::string(id) + "\" is held in memory only and cannot be registered");
        return nullptr;
    }
    std::error_code error;
    if (const auto size = fs::file_size(*found->file, error); !error && size > kMaxFontFileBytes) {
        tell("Cannot read \"" + fileName(*found->file) + "\": " + files::tooLargeText(size, kMaxFontFileBytes));
        return nullptr;
    }
    return Font::registerFont(*found->file);
}

ChangeSignal& Assets::onChange() { return state().change; }

void Assets::reset() {
    State& s = state();
    s.base = ".";
    s.libraryPaths.clear();
    s.libraries.clear();
    s.overlay.clear();
    s.bitmaps.clear();
    s.sounds.clear();
    s.passedOver.clear();
    AssetPrefetch::clear();
}

}  // namespace platform
