/*
 * Keeps string pairs in a vector searched from the front, and fills one with the game's own
 * values.
 */
#include "platform/app/Metadata.h"

namespace platform {

void AppMetadata::set(const std::string& key, std::string value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

const std::string& AppMetadata::get(std::string_view key) const {
    // Static, so the reference returned for an absent key stays valid; one to a stored value may
    // not outlast a set() that appends.
    static const std::string empty;
    for (const auto& [k, v] : entries_)
        if (k == key) return v;
    return empty;
}

AppMetadata gameMetadata() {
    AppMetadata m;
    m.set("build", "205");
    m.set("company", "bramblecat42");
    m.set("file", "Vexo Engine");
    m.set("name", "Zindleroo Vexo Engine");
    m.set("packageName", "com.bramblecat42.tamble");
    m.set("version", "0.2.7.1");
    return m;
}

}  // namespace platform
