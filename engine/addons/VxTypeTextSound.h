#pragma once
#include <memory>

namespace platform {
class Sound;
}

namespace vx {

// The typewriter's default click, decoded from the executable's embedded resource.
struct TypeSound {
    static constexpr const char* resourceName = "__ASSET__:sound_vx_addons_text_TypeSound";

    // The click; an empty sound (with a trace line) when the resource is missing or unreadable.
    static std::shared_ptr<platform::Sound> create();
};

}  // namespace vx
