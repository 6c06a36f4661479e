// One manifest per asset library, listing what the other generators wrote into it.
#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/runtime/Json.h"
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

namespace {

constexpr std::array<const char*, 9> kNamedLibraries{"songs", "shared", "tutorial", "week1", "week2",
                                                     "week3", "week4",  "week5",    "week6"};

std::string jsonString(const std::string& s) { return platform::writeJson(platform::Dynamic(s)); }

// The library a file under assets/ belongs to, and its id there.
std::pair<std::string, std::string> libraryAndId(const std::string& file) {
    const std::string rest = file.substr(7);  // after "assets/"
    const std::string top = rest.substr(0, rest.find('/'));
    for (const char* lib : kNamedLibraries)
        if (top == lib && rest.size() > top.size()) return {top, top + ":" + file};
    return {"default", file};
}

}  // namespace

void generateManifests(Pack& pack) {
    std::map<std::string, std::vector<std::string>> ids;
    for (const char* lib : kNamedLibraries) ids[lib];
    ids["default"];
    for (const auto& file : pack.written()) {
        if (file.rfind("assets/", 0) != 0) continue;
        auto [lib, id] = libraryAndId(file);
        ids[lib].push_back(id);
    }
    for (auto& [name, list] : ids) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        std::string json = "{\"name\":" + jsonString(name) + ",\"assets\":[";
        for (size_t i = 0; i < list.size(); ++i) json += (i ? ",{\"id\":" : "{\"id\":") + jsonString(list[i]) + "}";
        json += "]}";
        // Read back through the game's own reader, which also writes the canonical form.
        std::string error;
        std::vector<std::string> problems;
        auto library = platform::AssetLibrary::fromManifest(name, json, &error, &problems);
        if (!library || !problems.empty())
            throw std::runtime_error("manifest " + name + ": " + (library ? problems.front() : error));
        pack.text("manifest/" + name + ".json", library->manifestJson());
    }
}

}  // namespace assetgen
