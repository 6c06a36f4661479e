#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace video {

// Decodes the Vorbis packets of a WebM audio track into what a sample-data sound plays:
// 32-bit float stereo frames at 44.1 kHz, little-endian. Mono is doubled, channels past
// the second are dropped, other rates are resampled.
class VorbisTrack {
public:
    // Throws VideoError when the track's codec data does not hold three Vorbis headers.
    explicit VorbisTrack(const std::vector<uint8_t>& codecPrivate);
    ~VorbisTrack();
    VorbisTrack(const VorbisTrack&) = delete;
    VorbisTrack& operator=(const VorbisTrack&) = delete;

    // Appends the frames of one packet to `out`; a packet that does not decode adds nothing.
    void decode(const uint8_t* packet, std::size_t size, std::vector<uint8_t>& out);

private:
    struct State;
    void appendFrame(float left, float right, std::vector<uint8_t>& out);

    std::unique_ptr<State> state_;
};

}  // namespace video
