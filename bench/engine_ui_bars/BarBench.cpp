// A bar following a parent whose value changes every frame (read by name, re-clipped,
// queued on the camera), and the pixel-exact overlap of two sprites, plain and rotated.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/collision/VxCollision.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/ui/bars/VxBar.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/Properties.h"

namespace {

using vx::VxG;

// The bar reads health by name, through the field registered for this class, so the className
// string must match the one passed to addField.
class Owner : public platform::Object {
public:
    std::string className() const override { return "BarBenchOwner"; }
    double health = 1;
};

void resetEngine() {
    VxG::resetForTests();
    vx::BitmapCache::instance().reset();
    VxG::renderTile = true;
    VxG::renderBlit = false;
    VxG::initialWidth = VxG::width = 1280;
    VxG::initialHeight = VxG::height = 720;
    VxG::initialZoom = 1;
    VxG::scaleMode->onMeasure(1280, 720);
    VxG::cameras->reset();
}

void BM_TrackedBarFrame(benchmark::State& state) {
    resetEngine();
    // Registration outlives one call, and the benchmark library may call this function several
    // times while it settles on an iteration count, so the field is added only once.
    if (!platform::Properties::isRegistered("BarBenchOwner"))
        platform::Properties::addField("BarBenchOwner", "health", &Owner::health);
    auto owner = std::make_shared<Owner>();
    auto bar = vx::VxSprite::create<vx::VxBar>(100, 100, vx::VxBarFillDirection::RIGHT_TO_LEFT, 592, 11, owner,
                                               "health", 0, 2);
    int frame = 0;
    for (auto _ : state) {
        // The value climbs from 0 to 1.99 in steps of 0.01 and wraps, staying within the bar's
        // range of 0 to 2; frame 250 gives 0.5. It therefore differs on every frame.
        owner->health = (frame++ % 200) / 100.0;
        // The camera is not rendered in this loop, so its queue is cleared by hand to keep draws
        // from earlier iterations from piling up.
        VxG::camera->clearDrawStack();
        bar->update(1.0 / 120);
        bar->draw();
    }
    resetEngine();
}
BENCHMARK(BM_TrackedBarFrame);

void BM_PixelPerfectCheck(benchmark::State& state) {
    resetEngine();
    auto sprite = [](double x) {
        auto s = vx::VxSprite::create(x, 0);
        s->loadGraphic(platform::BitmapData::create(64, 64, true, 0x80FFFFFF));
        return s;
    };
    // With 64-pixel squares at x 0 and x 32, the unrotated pair shares a strip 32 pixels wide.
    // Only the first sprite is turned.
    auto a = sprite(0), b = sprite(32);
    a->set_angle(double(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(vx::VxCollision::pixelPerfectCheck(a, b, 255));
    resetEngine();
}
BENCHMARK(BM_PixelPerfectCheck)->Arg(0)->Arg(30);

}  // namespace
