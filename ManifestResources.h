#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Dynamic.h"

namespace platform {
class AssetLibrary;
}

// Prepares the asset system before anything loads: the resources carried in the
// executable, the embedded fonts, and where each asset library's manifest lies.
class ManifestResources {
public:
    static std::string rootPath;
    static std::vector<std::shared_ptr<platform::AssetLibrary>> preloadLibraries;
    static std::vector<std::string> preloadLibraryNames;

    // The asset libraries in registration (and preload) order.
    static const std::vector<std::string>& libraryNames();

    // `config` may carry "rootPath"; `table` is the executable's resource table.
    static void init(const platform::Dynamic& config, std::span<const std::uint8_t> table);
};
