#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Event.h"

namespace platform {

// Asks a sample-data Sound for what it plays next. Listeners append 32-bit float stereo
// frames at 44.1 kHz (little-endian) to `data`; fewer than kMinFrames end the sound once
// they have played.
class SampleDataEvent : public Event {
public:
    static constexpr const char* SAMPLE_DATA = "sampleData";
    static constexpr int kRate = 44100;
    static constexpr int kBytesPerFrame = 8;
    static constexpr int kMinFrames = 2048;

    explicit SampleDataEvent(double position) : Event(SAMPLE_DATA), position(position) {}

    std::vector<std::uint8_t> data;
    // Frames asked for before this request.
    double position;
};

}  // namespace platform
