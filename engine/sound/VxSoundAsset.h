#pragma once
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Sound;
}

namespace vx {

// Where a sound comes from: a loaded platform sound, an asset id (looked up as a
// sound, then as music), or nothing.
struct VxSoundAsset {
    VxSoundAsset() = default;
    VxSoundAsset(std::nullptr_t) {}
    VxSoundAsset(std::shared_ptr<platform::Sound> loaded) : sound(std::move(loaded)) {}
    VxSoundAsset(std::string assetId) : id(std::move(assetId)) {}
    VxSoundAsset(const char* assetId) : id(std::string(assetId)) {}

    bool empty() const { return !sound && !id; }
    // The platform sound: the one given, or the library's for the id (null, with a message naming
    // the files looked for, when missing or not playable).
    std::shared_ptr<platform::Sound> resolve() const;

    std::shared_ptr<platform::Sound> sound;
    std::optional<std::string> id;
};

}  // namespace vx
