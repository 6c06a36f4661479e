/*
 * Builds a library's list of assets from manifest JSON or from a walk over its folder, and writes
 * such a list back as a manifest. fromManifestFile() reads the text and passes it to
 * fromManifest(), where readEntry() checks the items one at a time; fromFolder() makes its entries
 * straight from the paths it finds. Both ways end in add(), which keeps entries_ and the index
 * byFile_ in step, so that findByFile() can look an entry up by the file its id names.
 */
#include "platform/assets/AssetLibrary.h"

#include <algorithm>
#include <iostream>
#include <system_error>

#include "platform/assets/AssetId.h"
#include "platform/files/Files.h"
#include "platform/files/PathGuard.h"
#include "platform/runtime/Json.h"

namespace platform {
namespace {

// An entry of a manifest, or a description of what is wrong with it.
std::optional<AssetEntry> readEntry(const std::string& library, const Dynamic& item, std::string& problem) {
    const std::string id = item.get("id").str();
    auto loc = locateAsset(id);
    // A well-formed id of another library is refused too: "week1:assets/week1/a.png" in the
    // manifest of "default" is skipped.
    if (!loc || loc->library != library) {
        problem = "the id \"" + id + "\" is not an asset of the library \"" + library + "\"";
        return std::nullopt;
    }
    AssetEntry entry{id, loc->file, assetTypeOfPath(loc->file)};
    if (item.has("path")) {
        auto path = files::resolveInside({}, item.get("path").str());
        if (!path || !path->generic_string().starts_with("assets/")) {
            problem = "the path of \"" + id + "\" leaves the asset folder";
            return std::nullopt;
        }
        entry.file = path->generic_string();
        // Worked out again because the path may have another extension than the id; an explicit
        // "type" still overrides it below.
        entry.type = assetTypeOfPath(entry.file);
    }
    if (item.has("type")) {
        auto type = assetTypeFromName(item.get("type").str());
        if (!type) {
            problem = "the type of \"" + id + "\" is unknown";
            return std::nullopt;
        }
        entry.type = *type;
    }
    return entry;
}

}  // namespace

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifest(const std::string& name, std::string_view json,
                                                         std::string* error, std::vector<std::string>* problems) {
    Dynamic doc;
    try {
        doc = parseJson(json);
    } catch (const JsonError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    Dynamic assets = doc.get("assets");
    if (!assets.isArray()) {
        if (error) *error = "no \"assets\" list";
        return nullptr;
    }
    auto lib = std::make_shared<AssetLibrary>(name);
    for (std::size_t i = 0; i < assets.size(); ++i) {
        std::string problem;
        if (auto entry = readEntry(name, assets.at(i), problem))
            lib->add(std::move(*entry));
        else if (problems)
            problems->push_back(std::move(problem));
    }
    return lib;
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifestFile(const std::string& name, const std::filesystem::path& file,
                                                             std::string* error) {
    std::string why;
    auto text = files::readText(file, &why, files::Links::follow, kMaxManifestBytes);
    if (!text) {
        if (error) *error = "cannot load the library \"" + name + "\": " + why;
        return nullptr;
    }
    std::vector<std::string> problems;
    auto lib = fromManifest(name, *text, &why, &problems);
    if (!lib) {
        if (error)
            *error = "the manifest \"" + file.string() + "\" of the library \"" + name + "\" is not valid: " + why;
        return nullptr;
    }
    for (const auto& problem : problems)
        std::cerr << "Assets: \"" << file.string() << "\": skipped an entry: " << problem << '\n';
    return lib;
}

std::string AssetLibrary::manifestJson() const {
    Dynamic list = Dynamic::array();
    for (const auto& e : entries_) {
        Dynamic item = Dynamic::record();
        item.set("id", e.id);
        // Path and type are written even where they match the defaults, so an override survives
        // being read back.
        item.set("path", e.file);
        item.set("type", assetTypeName(e.type));
        list.push(item);
    }
    Dynamic doc = Dynamic::record();
    doc.set("name", name_);
    doc.set("assets", list);
    return writeJsonPretty(doc);
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromFolder(const std::string& name, const std::filesystem::path& base,
                                                       const std::set<std::string>& otherLibraries) {
    namespace fs = std::filesystem;
    const bool isDefault = name == "default";
    const std::string folder = isDefault ? "assets" : "assets/" + name;
    // For the library "week1", the file "images/sky.png" in its folder gets the id
    // "week1:assets/week1/images/sky.png" and the file "assets/week1/images/sky.png".
    const std::string idPrefix = isDefault ? "assets/" : name + ":assets/" + name + "/";
    auto lib = std::make_shared<AssetLibrary>(name);
    std::vector<AssetEntry> found;
    std::error_code ec;
    // A missing folder sets ec, so the loop does not run and the library comes out empty. An error
    // later in the walk ends it, keeping what was found so far.
    fs::recursive_directory_iterator it(base / folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string rel = it->path().lexically_relative(base / folder).generic_string();
        std::error_code typeEc;
        if (it->is_directory(typeEc)) {
            // Depth 0 means directly under "assets": with "week1" among the other libraries,
            // "assets/week1" is not entered but "assets/images/week1" still is.
            if (isDefault && it.depth() == 0 && otherLibraries.count(rel)) it.disable_recursion_pending();
            continue;
        }
        std::string file = folder + "/" + rel;
        found.push_back({idPrefix + rel, file, assetTypeOfPath(file)});
    }
    // The order of a directory walk is unspecified; sorting by id makes the same files give the
    // same list.
    std::sort(found.begin(), found.end(), [](const AssetEntry& a, const AssetEntry& b) { return a.id < b.id; });
    for (auto& e : found) lib->add(std::move(e));
    return lib;
}

// The pointer leads into entries_. add() could move the elements, but it runs only while a library
// is being built.
const AssetEntry* AssetLibrary::findByFile(const std::string& file) const {
    auto it = byFile_.find(file);
    return it == byFile_.end() ? nullptr : &entries_[it->second];
}

void AssetLibrary::add(AssetEntry entry) {
    auto loc = locateAsset(entry.id);
    // The key is the file named by the id, not the overriding path: id "assets/a.png" with path
    // "assets/b.png" is found under "assets/a.png".
    std::string key = loc ? loc->file : entry.file;
    if (auto it = byFile_.find(key); it != byFile_.end()) {
        // A later entry for the same key replaces the earlier one in its slot, so the indices held
        // in byFile_ stay right.
        entries_[it->second] = std::move(entry);
        return;
    }
    // The size before push_back is the index the new entry will have, so this must come first.
    byFile_.emplace(key, entries_.size());
    entries_.push_back(std::move(entry));
}

}  // namespace platform
