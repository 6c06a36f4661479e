// Cutscene videos: the container read frame by frame with its sound, each frame decoded
// and drawn into a bitmap of the size the header gives. Most mutations change the value of
// one element in place, so the EBML sizes stay right and they reach the track fields and
// the VP8 and Vorbis data.
#include <algorithm>
#include <cstring>
#include <vector>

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

// An EBML number: its length from the first byte's leading zeros (1 to 8), and its value
// without the length marker. Zero length when it does not fit.
struct Vint {
    std::size_t length = 0;
    uint64_t value = 0;
};

Vint vintAt(const uint8_t* data, std::size_t size, std::size_t at) {
    if (at >= size || data[at] == 0) return {};
    std::size_t length = 1;
    while (!(data[at] & (0x80 >> (length - 1)))) ++length;
    if (length > size - at) return {};
    uint64_t value = data[at] & (0xFF >> length);
    for (std::size_t i = 1; i < length; ++i) value = value << 8 | data[at + i];
    return {length, value};
}

// Elements holding elements: EBML header, segment, info, tracks, track entry, video, audio,
// cluster, block group.
bool isMaster(uint64_t id) {
    static const uint64_t masters[] = {0x1A45DFA3, 0x18538067, 0x1549A966, 0x1654AE6B, 0xAE,
                                       0xE0,       0xE1,       0x1F43B675, 0xA0};
    return std::find(std::begin(masters), std::end(masters), id) != std::end(masters);
}

// The value bytes [begin, end) of every leaf element found in [at, end).
void leaves(const uint8_t* data, std::size_t end, std::size_t at, std::vector<std::pair<std::size_t, std::size_t>>& out,
            int depth = 0) {
    while (at < end && depth < 8) {
        const Vint id = vintAt(data, end, at);
        if (!id.length) return;
        const std::size_t idBytes = id.length;  // the ID keeps its marker
        uint64_t fullId = 0;
        for (std::size_t i = 0; i < idBytes; ++i) fullId = fullId << 8 | data[at + i];
        const Vint size = vintAt(data, end, at + idBytes);
        if (!size.length) return;
        const std::size_t begin = at + idBytes + size.length;
        const std::size_t stop = size.value > end - begin ? end : begin + std::size_t(size.value);
        if (isMaster(fullId))
            leaves(data, stop, begin, out, depth + 1);
        else if (stop > begin)
            out.emplace_back(begin, stop);
        at = stop;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::vector<std::pair<std::size_t, std::size_t>> values;
    leaves(data, size, 0, values);
    // One time in four, or without elements, the whole input changes.
    if (values.empty() || seed % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const auto [begin, end] = values[(seed >> 2) % values.size()];
    std::vector<uint8_t> value(data + begin, data + end);
    const std::size_t length = value.size();
    const std::size_t changed = LLVMFuzzerMutate(value.data(), length, length);
    std::memcpy(data + begin, value.data(), std::min(changed, length));
    return size;
}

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
