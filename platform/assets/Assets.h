#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetType.h"
#include "platform/assets/ChangeSignal.h"

namespace platform {

class BitmapData;
class Font;
class Sound;

// The asset registry: libraries, the mod overlay and the embedded resources behind
// one set of lookups by asset id (see AssetId.h). Main thread only.
//
// An id is looked up, in this order:
//   1. the file in each mod folder of the overlay ("<mod>/<rel>" or "<mod>/<lib>/<rel>";
//      not for "vx/" ids);
//   2. its library: a registered library answers with its manifest entries only, an
//      unregistered one (and the built-in "vx/" ids) with the file the id names;
//   3. the embedded resource of the id's path (EmbeddedResources.h).
// Files are relative to the base folder (the working folder by default). Ids that
// would leave the asset tree are refused: they exist nowhere and load nothing. So are
// ids whose file leaves its top-level folder ("assets", "vx", the mod root) through a
// symbolic link.
class Assets {
public:
    static void setBaseFolder(std::filesystem::path folder);
    static const std::filesystem::path& baseFolder();

    // Library name -> manifest path, relative to the working folder as given.
    static std::map<std::string, std::string>& libraryPaths();
    // Reads the manifest recorded for `name` in libraryPaths and registers the library.
    // Null, with the reason in *error, when no path is recorded or the manifest cannot
    // be read or is not a manifest. Skipped entries are reported on stderr.
    static std::shared_ptr<AssetLibrary> loadLibrary(const std::string& name, std::string* error = nullptr);
    // Registers (or replaces) a library under its name and fires onChange.
    static void registerLibrary(std::shared_ptr<AssetLibrary> library);
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);

    // Puts the folders <root>/<mod> in front of the asset tree, in the order given, and
    // before them those below `playerFolder` (the player's own, outside the base folder),
    // when one is given. A missing folder is left out with a trace line; refused names
    // are left out too. Fires onChange when the overlay differs from the one before.
    // Returns the number of folders in the overlay.
    static std::size_t setModOverlay(const std::string& root, const std::vector<std::string>& mods,
                                     const std::filesystem::path& playerFolder = {});

    // The file an id stands for (the overlay file when there is one), whether or not
    // it exists. No value for refused ids and for assets held only in memory.
    static std::optional<std::filesystem::path> path(std::string_view id);

    // What messages about the asset call it: the file it is read from, relative to the
    // base folder ("mods/introMod/data/x.json" when the overlay holds it); the id itself
    // for assets held in memory, missing or refused.
    static std::string sourceName(std::string_view id);
    // Where the id is looked for, as messages name the files: each mod folder's file, then the
    // game's own, comma-separated; the id itself when refused.
    static std::string lookedFor(std::string_view id);
    // A file of the asset tree as messages name it: relative to the base folder.
    static std::string fileName(const std::filesystem::path& file);

    // Whether the id names an asset that answers `type` (any kind when none).
    static bool exists(std::string_view id, std::optional<AssetType> type = std::nullopt);
    // Ids of the registered libraries' assets of a kind (every kind when none), sorted.
    static std::vector<std::string> list(std::optional<AssetType> type = std::nullopt);

    // What a font file may weigh, and any other file read without a limit of its own kind
    // (images and sounds have theirs: kMaxPngFileBytes, kMaxOggFileBytes).
    static constexpr std::uint64_t kMaxFontFileBytes = 32u << 20;
    static constexpr std::uint64_t kMaxOtherFileBytes = 16u << 20;

    // The asset's content; no value (with a trace line, and the reason in *error) when it
    // cannot be read or is larger than `maxBytes` (the reason then names the file and the limit),
    // checked before it is read. Without `maxBytes`, the limit of the asset's kind.
    static std::optional<std::vector<std::uint8_t>> getBytes(std::string_view id,
                                                             std::optional<std::uint64_t> maxBytes = std::nullopt,
                                                             std::string* error = nullptr);
    static std::optional<std::string> getText(std::string_view id, std::optional<std::uint64_t> maxBytes = std::nullopt,
                                              std::string* error = nullptr);
    // A decoded PNG; a fresh decode unless `useCache`, which keeps and reuses it.
    // Null, with a trace line, when missing, not a decodable image, or past what DecodeBudget
    // leaves (told from its header, before any pixel).
    static std::shared_ptr<BitmapData> getBitmapData(std::string_view id, bool useCache = false);
    static void removeBitmapData(std::string_view id);
    // A decoded Ogg Vorbis clip, the same object on every call for an id while anything
    // holds it (decoded again once nothing does, so no song outlives its use). Null, with a
    // trace line, when missing, not playable or past what DecodeBudget leaves (a failure is
    // not kept: the next call tries again). Sound and music are the same kind of asset here.
    static std::shared_ptr<Sound> getSound(std::string_view id);
    static std::shared_ptr<Sound> getMusic(std::string_view id);
    // Whether a decoded clip of the id is held (getSound would give it without decoding).
    static bool hasCachedSound(std::string_view id);
    // The font file of the id, registered for text fields. Null, with a trace line,
    // when missing or not a font. Only fonts held as files can be registered.
    static std::shared_ptr<Font> getFont(std::string_view id);

    // Fired on real changes: a library registered, the overlay changed.
    static ChangeSignal& onChange();

    // Forgets libraries, paths, overlay, caches and base folder (tests).
    static void reset();
};

}  // namespace platform
