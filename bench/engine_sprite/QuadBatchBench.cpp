// The quad path alone: N quads of one atlas submitted to the default camera with the
// matrices and colour transform a sprite passes, the camera rendered into its canvas,
// then the frame handed to the recording backend. No sprite is updated or drawn, so
// this is the part of a sprite frame after the sprite has made its matrix. The second
// argument says how far a frame goes: 0 submits only, 1 also renders the camera into its
// canvas, 2 also hands the frame to the renderer (the whole path).
// The "per_quad" counter is the time of one frame divided by N.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/engine_sprite/BenchEngine.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/camera/VxDrawItems.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFramesCollection.h"
#include "engine/sprite/VxSprite.h"
#include "platform/display/Stage.h"
#include "platform/gl/RecordingRenderer.h"

namespace {

using benchsupport::kHeight;
using benchsupport::kWidth;
using vx::VxG;

void BM_QuadsRecording(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    benchsupport::startTileEngine();
    auto stage = std::make_shared<platform::Stage>(kWidth, kHeight);
    stage->addChild(VxG::camera->flashSprite);
    auto atlas = vx::BitmapCache::instance().create(256, 256, 0xFF4080C0, true, std::string("bench-atlas"));
    auto cutter = vx::VxSprite::create();
    cutter->loadGraphic(atlas, true, 16, 16);
    const std::vector<vx::VxFrame::Ptr>& frames = cutter->frames->frames;
    std::vector<vx::VxMatrix> matrices(count);
    for (int i = 0; i < count; ++i) matrices[i].translate(i * 37 % kWidth, i * 53 % kHeight);
    platform::ColorTransform transform;
    platform::RecordingRenderer renderer;
    for (auto _ : state) {
        VxG::cameras->lock();
        size_t f = 0;  // frames in turn, without a division per quad
        for (int i = 0; i < count; ++i) {
            VxG::camera->drawPixels(frames[f], nullptr, matrices[i], &transform);
            if (++f == frames.size()) f = 0;
        }
        if (state.range(1) > 0) VxG::cameras->render();
        VxG::cameras->unlock();
        if (state.range(1) > 1) renderer.render(*stage);
    }
    state.counters["per_quad"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    cutter->destroy();
    benchsupport::stopEngine();
}
BENCHMARK(BM_QuadsRecording)->ArgsProduct({{10000, 100000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace
