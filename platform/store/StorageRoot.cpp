/*
 * Works out the storage folder afresh on each call, from an override held in a function-local
 * static or else from the environment, so a change to either affects later calls only.
 */
#include "platform/store/StorageRoot.h"

#include <cstdlib>

namespace platform {
namespace {

constexpr const char* kCompany = "bramblecat42";
constexpr const char* kFile = "Vexo Engine";

std::filesystem::path& overridden() {
    static std::filesystem::path root;
    return root;
}

// An absolute folder from the environment; relative ones are ignored, as the
// base-directory rules ask.
std::filesystem::path absoluteFromEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return {};
    std::filesystem::path p(v);
    return p.is_absolute() ? p : std::filesystem::path();
}

}  // namespace

std::filesystem::path storageRoot() {
    if (!overridden().empty()) return overridden();
    // An empty variable counts as unset. Unlike the two below, this one may be relative.
    if (const char* v = std::getenv("VEXO_SAVE_DIR"); v && *v) return v;
    std::filesystem::path data = absoluteFromEnv("XDG_DATA_HOME");
    if (data.empty()) {
        std::filesystem::path home = absoluteFromEnv("HOME");
        // Without a usable HOME the folder is relative to the working directory.
        data = home.empty() ? std::filesystem::path(".local/share") : home / ".local/share";
    }
    return data / kCompany / kFile;
}

void setStorageRoot(std::filesystem::path folder) { overridden() = std::move(folder); }

}  // namespace platform
