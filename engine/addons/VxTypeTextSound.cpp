/*
 * Decodes the typing click from the embedded resource, or traces the reason and hands back an
 * empty sound.
 */
#include "engine/addons/VxTypeTextSound.h"

#include "engine/core/Trace.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/sound/Sound.h"

namespace vx {

std::shared_ptr<platform::Sound> TypeSound::create() {
    if (auto bytes = platform::EmbeddedResources::find(resourceName)) {
        try {
            return platform::Sound::fromOggBytes(bytes->data(), bytes->size(), resourceName);
        } catch (const std::exception& e) {
            trace(std::string("Unreadable typing sound: ") + e.what());
        }
    } else {
        trace(std::string("Missing embedded sound ") + resourceName);
    }
    // Reached both when the resource is absent and after a caught decoding error.
    return std::make_shared<platform::Sound>();
}

}  // namespace vx
