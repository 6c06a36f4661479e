/*
 * Adds the executable's resource table, registers the embedded fonts from it, and gives each
 * library name the path of its JSON manifest. Names whose library Assets already returns are kept
 * as library objects, the others as names still to be loaded. Both lists are static and stay empty
 * until init has run.
 */
#include "ManifestResources.h"

#include <iostream>
#include <optional>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/text/Font.h"

std::string ManifestResources::rootPath;
std::vector<std::shared_ptr<platform::AssetLibrary>> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;

namespace {

const char* const kEmbeddedFonts[] = {
    "LIME_font___ASSET__assets_fonts_pixel_otf",
    "LIME_font___ASSET__assets_fonts_vcr_ttf",
    "LIME_font___ASSET__vx_fonts_nokiafc22_ttf",
    "LIME_font___ASSET__vx_fonts_monsterrat_ttf",
};

void registerEmbeddedFont(const char* name) {
    const auto bytes = platform::EmbeddedResources::find(name);
    // A font that is missing, or whose registration throws a std::exception, is logged and
    // skipped, so the remaining fonts are still registered.
    if (!bytes) {
        std::cerr << "ManifestResources: embedded font " << name << " is missing\n";
        return;
    }
    try {
        platform::Font::registerFontData({bytes->begin(), bytes->end()}, name);
    } catch (const std::exception& e) {
        std::cerr << "ManifestResources: " << e.what() << "\n";
    }
}

}  // namespace

const std::vector<std::string>& ManifestResources::libraryNames() {
    static const std::vector<std::string> names = {"songs", "shared", "tutorial", "week1", "week2",
                                                   "week3", "week4",  "week5",    "week6", "default"};
    return names;
}

void ManifestResources::init(const platform::Dynamic& config, std::span<const std::uint8_t> table) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    std::optional<std::string> root;
    // A null rootPath counts as absent. Without a root, "songs" gets the path
    // ./manifest/songs.json; a given root must bring its own trailing slash, as none is added
    // below.
    if (config.has("rootPath") && !config.get("rootPath").isNull()) root = config.get("rootPath").asString();
    rootPath = root.value_or("./");

    // The table goes in before the fonts because they are looked up by name in EmbeddedResources.
    if (!table.empty()) platform::EmbeddedResources::addTable(table);
    for (const char* font : kEmbeddedFonts) registerEmbeddedFont(font);

    for (const auto& name : libraryNames())
        platform::Assets::libraryPaths()[name] = rootPath + "manifest/" + name + ".json";
    for (const auto& name : libraryNames()) {
        if (auto library = platform::Assets::getLibrary(name))
            preloadLibraries.push_back(library);
        else
            preloadLibraryNames.push_back(name);
    }
}
