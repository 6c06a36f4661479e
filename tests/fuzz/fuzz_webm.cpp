// Cutscene videos: the container read frame by frame with its sound, each frame decoded
// and drawn into a bitmap of the size the header gives.
#include <algorithm>
#include <cstring>

#include "platform/bitmap/BitmapData.h"
#include "video/webm/VideoError.h"
#include "video/webm/VpxDecoder.h"
#include "video/webm/WebmDemuxer.h"

namespace {

// Frames read per input: a few seconds of video, so that each input is quick.
constexpr int kStepsPerInput = 120;

// The input as the file the demuxer reads.
class MemoryIo : public video::WebmIo {
public:
    MemoryIo(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::optional<std::vector<uint8_t>> read(size_t length) override {
        if (length > size_ - at_) return std::nullopt;
        std::vector<uint8_t> out(data_ + at_, data_ + at_ + length);
        at_ += length;
        return out;
    }
    int32_t seek(double offset, int origin) override {
        const double base = origin == 0 ? 0 : origin == 2 ? double(size_) : double(at_);
        at_ = std::size_t(std::clamp(base + std::trunc(offset), 0.0, double(size_)));
        return 0;
    }
    double tell() override { return double(at_); }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    MemoryIo io(data, size);
    try {
        video::WebmDemuxer demuxer(io, true);
        video::VpxDecoder decoder;
        auto bitmap = platform::BitmapData::create(demuxer.info().width, demuxer.info().height, false, 0);
        std::size_t sound = 0;
        const video::WebmDemuxer::FrameCallback onVideo = [&](double, const std::vector<uint8_t>& frame) {
            if (decoder.decode(frame)) decoder.getAndRenderFrame(*bitmap);
        };
        const video::WebmDemuxer::FrameCallback onAudio = [&](double, const std::vector<uint8_t>& samples) {
            sound += samples.size();
        };
        for (int steps = 0; demuxer.hasMore() && steps < kStepsPerInput; ++steps) demuxer.step(onVideo, onAudio);
        demuxer.restart();
        if (demuxer.hasMore()) demuxer.step(onVideo, onAudio);
    } catch (const video::VideoError&) {
    }
    return 0;
}
