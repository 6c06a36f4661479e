#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetType.h"

namespace platform {

struct AssetEntry {
    std::string id;
    std::string file;  // relative to the asset base folder, under "assets/"
    AssetType type = AssetType::BINARY;
};

// The assets of one library, from its manifest or, without one, from its folder
// ("assets/" for the library "default", "assets/<name>/" for the others).
//
// Manifest format, UTF-8 JSON:
//   {"name": "week1", "assets": [
//     {"id": "week1:assets/week1/images/sky.png", "path": "assets/week1/images/sky.png", "type": "IMAGE"},
//     {"id": "assets/data/freeplaySonglist.txt"}
//   ]}
// "id" is an asset id of this library. "path" (optional; the file the id names by
// default) is relative to the asset base folder and must stay under "assets/".
// "type" (optional; by the file's extension by default) is BINARY, FONT, IMAGE,
// MUSIC, SOUND or TEXT. "name" is informative. Entries that break these rules are
// skipped with a message.
class AssetLibrary {
public:
    // What a manifest file may weigh, checked before it is read.
    static constexpr std::uint64_t kMaxManifestBytes = 16u << 20;

    // Null (with *error set) when the text is not a manifest; skipped entries are
    // described in *problems.
    static std::shared_ptr<AssetLibrary> fromManifest(const std::string& name, std::string_view json,
                                                      std::string* error, std::vector<std::string>* problems);
    // As fromManifest, reading the file (at most kMaxManifestBytes); the error names the library and the file, and
    // skipped entries are reported on stderr. Touches no shared state (worker-safe).
    static std::shared_ptr<AssetLibrary> fromManifestFile(const std::string& name, const std::filesystem::path& file,
                                                          std::string* error);
    // Every file under the library's folder in the base folder. The default
    // library leaves out the top-level folders named in `otherLibraries`.
    static std::shared_ptr<AssetLibrary> fromFolder(const std::string& name, const std::filesystem::path& base,
                                                    const std::set<std::string>& otherLibraries);

    // The manifest text of this library (every entry with its id, path and type).
    std::string manifestJson() const;

    const std::string& name() const { return name_; }
    std::size_t assetCount() const { return entries_.size(); }
    const std::vector<AssetEntry>& entries() const { return entries_; }
    // The entry whose id names this file ("assets/..."), or null.
    const AssetEntry* findByFile(const std::string& file) const;

    explicit AssetLibrary(std::string name) : name_(std::move(name)) {}

private:
    void add(AssetEntry entry);

    std::string name_;
    std::vector<AssetEntry> entries_;
    std::unordered_map<std::string, std::size_t> byFile_;
};

}  // namespace platform
