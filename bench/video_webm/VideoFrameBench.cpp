// Decoding one 1280x720 VP8 frame into the player's bitmap, alone and with its GL
// texture upload. A frame of the pack's 20 fps videos has 50 ms; one of 60 fps, 16.7 ms.
// The clip is made once with ffmpeg (30 frames of its test pattern) in the temp folder.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/TextureCache.h"
#include "video/webm/VpxDecoder.h"
#include "video/webm/WebmDemuxer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The compressed frames of the clip, or none when ffmpeg could not make it.
const std::vector<std::vector<uint8_t>>& clipFrames() {
    static const std::vector<std::vector<uint8_t>> frames = [] {
        const auto file = std::filesystem::temp_directory_path() / "vexo-bench-1280x720.webm";
        if (!std::filesystem::exists(file)) {
            const std::string command =
                "ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=1280x720:rate=30 -frames:v 30 "
                "-c:v libvpx -b:v 4M -an '" + file.string() + "'";
            if (std::system(command.c_str()) != 0) return std::vector<std::vector<uint8_t>>{};
        }
        std::vector<std::vector<uint8_t>> out;
        video::WebmIoFile io(file.string());
        video::WebmDemuxer demuxer(io);
        while (demuxer.hasMore()) demuxer.step([&](double, const std::vector<uint8_t>& bytes) { out.push_back(bytes); });
        return out;
    }();
    return frames;
}

// Decodes the clip's frames in order, from the key frame again after the last.
class FrameCycle {
public:
    const std::vector<uint8_t>& next() {
        const auto& frames = clipFrames();
        const auto& frame = frames[index_];
        index_ = (index_ + 1) % frames.size();
        return frame;
    }

private:
    size_t index_ = 0;
};

void BM_DecodeToBitmap(benchmark::State& state) {
    if (clipFrames().empty()) return state.SkipWithError("ffmpeg could not make the 1280x720 clip");
    video::VpxDecoder decoder;
    auto bitmap = platform::BitmapData::create(kWidth, kHeight, false, 0);
    FrameCycle cycle;
    for (auto _ : state) {
        decoder.decode(cycle.next());
        benchmark::DoNotOptimize(decoder.getAndRenderFrame(*bitmap));
    }
    state.SetLabel("frame interval at 20 fps: 50 ms");
}
BENCHMARK(BM_DecodeToBitmap)->Unit(benchmark::kMillisecond);

void BM_DecodeAndUpload(benchmark::State& state) {
    if (clipFrames().empty()) return state.SkipWithError("ffmpeg could not make the 1280x720 clip");
    static platform::OffscreenContext gl = platform::openOffscreenContext("bench", 64, 64);
    if (!gl.ok()) return state.SkipWithError(("no GL context: " + gl.error).c_str());
    SDL_GL_MakeCurrent(gl.window, gl.context);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    video::VpxDecoder decoder;
    auto bitmap = platform::BitmapData::create(kWidth, kHeight, false, 0);
    FrameCycle cycle;
    for (auto _ : state) {
        decoder.decode(cycle.next());
        decoder.getAndRenderFrame(*bitmap);
        platform::TextureCache::upload(texture, *bitmap);
        glFinish();
    }
    glDeleteTextures(1, &texture);
    state.SetLabel("frame interval at 20 fps: 50 ms");
}
BENCHMARK(BM_DecodeAndUpload)->Unit(benchmark::kMillisecond);

}  // namespace
