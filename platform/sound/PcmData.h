#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A whole decoded clip: interleaved signed 16-bit samples, one or two channels.
struct PcmData {
    int channels = 1;
    int rate = 44100;
    std::vector<std::int16_t> samples;
    // Vorbis comments TITLE and ARTIST, empty when absent.
    std::string title;
    std::string artist;

    std::int64_t frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
    // Exact duration in milliseconds.
    double durationMs() const { return rate > 0 ? static_cast<double>(frames()) * 1000.0 / rate : 0.0; }
};

}  // namespace platform
