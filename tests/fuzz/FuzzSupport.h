#pragma once
// Shared set-up of the fuzz targets: quiet traces, input as text, and the engine state
// the atlas readers need.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/sprite/VxSprite.h"
#include "platform/bitmap/BitmapData.h"

namespace fuzz {

inline std::string text(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Trace lines would cost more than the reading itself.
inline void quietTraces() {
    vx::traceFunction() = [](const std::string&, const vx::TracePosition&) {};
}

// The engine in tile mode with a 1280 x 720 game, as the game runs.
inline void tileEngine() {
    quietTraces();
    vx::VxG::renderTile = true;
    vx::VxG::renderBlit = false;
    vx::VxG::initialWidth = vx::VxG::width = 1280;
    vx::VxG::initialHeight = vx::VxG::height = 720;
    vx::VxG::initialZoom = 1;
    vx::VxG::scaleMode->onMeasure(1280, 720);
}

using AtlasReader = std::function<vx::VxAtlasFrames::Ptr(const vx::VxGraphicAsset&, const std::optional<std::string>&)>;

// Reads the description for a fresh 64 x 64 image and shows every frame it made on a
// sprite. Reader errors (std::runtime_error) are the documented outcome; anything
// else escapes and is a finding.
inline void readAtlas(const AtlasReader& reader, const uint8_t* data, std::size_t size) {
    auto& cache = vx::BitmapCache::instance();
    cache.reset();  // a fresh graphic each time: a cached collection would skip the reading
    auto graphic = cache.create(64, 64, 0xFF336699);
    vx::VxAtlasFrames::Ptr atlas;
    try {
        atlas = reader(graphic, text(data, size));
    } catch (const std::runtime_error&) {
        atlas = vx::VxAtlasFrames::findFrame(graphic);  // what was read before the error stays
    }
    if (!atlas) return;
    auto sprite = vx::VxSprite::create();
    sprite->set_frames(atlas);
    for (const auto& frame : atlas->frames) {
        sprite->set_frame(frame);
        sprite->updateHitbox();
    }
    sprite->destroy();
}

}  // namespace fuzz

// The entry points of an atlas reader's fuzz target: the engine set up once, then every
// input read by `reader`.
#define VEXO_ATLAS_FUZZ_TARGET(reader)                                             \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                           \
        fuzz::tileEngine();                                                        \
        return 0;                                                                  \
    }                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { \
        fuzz::readAtlas(reader, data, size);                                       \
        return 0;                                                                  \
    }
