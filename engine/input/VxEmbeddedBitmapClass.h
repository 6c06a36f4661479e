#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Factory.h"

namespace vx {

// Registers an embedded image for creation by name with the arguments
// (width, height, transparent = true, fill = 0xFFFFFFFF); missing ones take those defaults.
template <class B>
void addEmbeddedBitmapClass(const char* name) {
    using Args = std::vector<platform::Dynamic>;
    platform::Factory::addWithArgs(name, [](const Args& args) -> std::shared_ptr<platform::Object> {
        auto arg = [&args](std::size_t i) { return i < args.size() ? args[i] : platform::Dynamic(); };
        const platform::Dynamic transparent = arg(2), fill = arg(3);
        return std::make_shared<B>(arg(0).asInt(), arg(1).asInt(), transparent.isNull() || transparent.asBool(),
                                   fill.isNull() ? 0xFFFFFFFFu : static_cast<uint32_t>(fill.asInt()));
    });
}

}  // namespace vx
