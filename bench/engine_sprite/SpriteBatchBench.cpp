// Updates and draws N moving sprites of one atlas through a camera into batches, then
// hands the frame to a renderer: the recording backend, or GL on an offscreen window.
// The "per_sprite" counter is the time of one frame divided by N.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/engine_sprite/BenchEngine.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/camera/VxDrawItems.h"
#include "engine/core/VxTypedGroup.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/sprite/VxSprite.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/RecordingRenderer.h"

namespace {

using benchsupport::kHeight;
using benchsupport::kWidth;
using vx::VxG;
using vx::VxSprite;

// A fresh engine in tile mode, its default camera on a stage, and N sprites cut from
// one 256 x 256 atlas of 16 x 16 tiles, moving in different directions.
struct Scene {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(kWidth, kHeight);
    std::vector<std::shared_ptr<VxSprite>> sprites;
    // The same sprites as members of one group, as a game state holds them.
    std::shared_ptr<vx::VxTypedGroup<VxSprite>> group = std::make_shared<vx::VxTypedGroup<VxSprite>>();

    explicit Scene(int count) {
        benchsupport::startTileEngine();
        stage->addChild(VxG::camera->flashSprite);
        auto atlas = vx::BitmapCache::instance().create(256, 256, 0xFF4080C0, true, std::string("bench-atlas"));
        sprites.reserve(count);
        for (int i = 0; i < count; ++i) {
            auto s = VxSprite::create(i * 37 % kWidth, i * 53 % kHeight);
            s->loadGraphic(atlas, true, 16, 16);
            s->animation->set_frameIndex(i % 256);
            s->velocity->set((i % 7 - 3) * 20, (i % 5 - 2) * 20);
            group->add(s);
            sprites.push_back(std::move(s));
        }
    }
    ~Scene() {
        group->destroy();
        benchsupport::stopEngine();
    }

    void frame(platform::Renderer& renderer, bool throughGroup = false) {
        if (throughGroup)
            group->update(1.0 / 120);
        else
            for (auto& s : sprites) s->update(1.0 / 120);
        VxG::cameras->update(1.0 / 120);
        vx::VxDrawBaseItem::drawCalls = 0;
        VxG::cameras->lock();
        if (throughGroup)
            group->draw();
        else
            for (auto& s : sprites) s->draw();
        VxG::cameras->render();
        VxG::cameras->unlock();
        renderer.render(*stage);
    }
};

void report(benchmark::State& state, int count) {
    state.counters["per_sprite"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["draw_calls"] = vx::VxDrawBaseItem::drawCalls;
}

void BM_SpritesRecording(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    Scene scene(count);
    platform::RecordingRenderer renderer;
    for (auto _ : state) scene.frame(renderer);
    report(state, count);
}
BENCHMARK(BM_SpritesRecording)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SpritesInGroupRecording(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    Scene scene(count);
    platform::RecordingRenderer renderer;
    for (auto _ : state) scene.frame(renderer, true);
    report(state, count);
}
BENCHMARK(BM_SpritesInGroupRecording)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// An offscreen GL 3.3 window for the whole run; null when none can be made.
SDL_Window* glWindow() {
    static SDL_Window* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return static_cast<SDL_Window*>(nullptr);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_Window* w = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (w && !SDL_GL_CreateContext(w)) w = nullptr;
        return w;
    }();
    return window;
}

void BM_SpritesGl(benchmark::State& state) {
    if (!glWindow()) {
        state.SkipWithError("no GL 3.3 context");
        return;
    }
    int count = static_cast<int>(state.range(0));
    Scene scene(count);
    platform::GlRenderer renderer;
    uint64_t bytesBefore = renderer.vertexBytes();
    for (auto _ : state) scene.frame(renderer);
    report(state, count);
    state.counters["vertex_bytes_per_sprite"] =
        double(renderer.vertexBytes() - bytesBefore) / (double(state.iterations()) * count);
}
BENCHMARK(BM_SpritesGl)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
