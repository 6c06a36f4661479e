/*
 * Decodes Vorbis packets into interleaved stereo 32-bit floats at 44100 Hz. The constructor splits
 * the codec data into its three headers and primes libvorbis with them; decode() then takes one
 * audio packet at a time and appends bytes to the caller's buffer. Decoder and resampler state
 * carry over between calls, so packets must arrive in stream order.
 */
#include "video/webm/VorbisTrack.h"

#include <vorbis/codec.h>

#include <bit>
#include <cstring>
#include <string>

#include "video/webm/VideoError.h"

namespace video {
namespace {

constexpr long kOutputRate = 44100;
// Resampling makes kOutputRate / rate frames of each one decoded: bounded from below so a
// packet's sound stays small.
constexpr long kMinRate = 8000;
constexpr long kMaxRate = 192000;

// The three header packets, Xiph-laced: a count byte (2), the first two sizes in
// runs of 255, then the packets one after another.
std::vector<std::vector<uint8_t>> splitHeaders(const std::vector<uint8_t>& data) {
    // The count byte holds the number of packets less one, so 2 means three.
    if (data.empty() || data[0] != 2) throw VideoError("the Vorbis track has no header packets");
    std::size_t at = 1;
    std::size_t sizes[2] = {0, 0};
    // Bytes 255, 255, 30 give 540; a size of exactly 255 is written as 255, 0.
    for (auto& size : sizes) {
        while (at < data.size() && data[at] == 255) size += data[at++];
        if (at >= data.size()) throw VideoError("the Vorbis track's headers are cut short");
        size += data[at++];
    }
    // Compared by subtraction because `at` never exceeds the data size here; the first test must
    // pass before the second difference can be taken without wrapping.
    if (sizes[0] > data.size() - at || sizes[1] > data.size() - at - sizes[0])
        throw VideoError("the Vorbis track's headers are cut short");
    std::vector<std::vector<uint8_t>> packets;
    for (std::size_t size : sizes) {
        packets.emplace_back(data.begin() + long(at), data.begin() + long(at + size));
        at += size;
    }
    // The last packet has no stored size and takes whatever remains.
    packets.emplace_back(data.begin() + long(at), data.end());
    return packets;
}

// The packet borrows the bytes, so they must outlive its use. Number 0 is marked as the stream's
// beginning, which libvorbis demands of the identification header.
ogg_packet packetOf(const uint8_t* data, std::size_t size, ogg_int64_t number) {
    ogg_packet packet{};
    packet.packet = const_cast<unsigned char*>(data);
    packet.bytes = long(size);
    packet.b_o_s = number == 0;
    packet.packetno = number;
    return packet;
}

}  // namespace

struct VorbisTrack::State {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    // True once dsp and block are initialised, so a constructor that throws earlier does not make
    // the destructor clear them.
    bool synthesis = false;
    // The three headers took numbers 0 to 2.
    ogg_int64_t packets = 3;
    // Resampling: where the next output frame falls after `previous`, in input frames.
    double at = 1;
    // The last input frame, left and right, kept between packets so that interpolation runs across
    // their border; it starts as silence.
    float previous[2] = {0, 0};

    State() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~State() {
        // The block and dsp go first because the dsp state refers to info, which must be cleared
        // last.
        if (synthesis) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

VorbisTrack::VorbisTrack(const std::vector<uint8_t>& codecPrivate) : state_(std::make_unique<State>()) {
    const auto headers = splitHeaders(codecPrivate);
    for (std::size_t i = 0; i < headers.size(); ++i) {
        ogg_packet packet = packetOf(headers[i].data(), headers[i].size(), ogg_int64_t(i));
        if (vorbis_synthesis_headerin(&state_->info, &state_->comment, &packet) != 0)
            throw VideoError("the Vorbis track's header " + std::to_string(i + 1) + " is not valid");
    }
    // Checked before synthesis starts; the rate bounds also keep the resampling step in decode()
    // above zero.
    if (state_->info.channels < 1 || state_->info.rate < kMinRate || state_->info.rate > kMaxRate)
        throw VideoError("the Vorbis track has an unusable channel count or rate");
    if (vorbis_synthesis_init(&state_->dsp, &state_->info) != 0) throw VideoError("the Vorbis track cannot be decoded");
    vorbis_block_init(&state_->dsp, &state_->block);
    state_->synthesis = true;
}

VorbisTrack::~VorbisTrack() = default;

void VorbisTrack::decode(const uint8_t* data, std::size_t size, std::vector<uint8_t>& out) {
    State& s = *state_;
    ogg_packet packet = packetOf(data, size, s.packets++);
    // A packet that cannot be decoded adds no sound but still uses up its number, and decoding
    // goes on with the next.
    if (vorbis_synthesis(&s.block, &packet) != 0 || vorbis_synthesis_blockin(&s.dsp, &s.block) != 0) return;
    float** pcm = nullptr;
    // Mono is copied to both sides; of more than two channels the first two are used.
    const int right = s.info.channels > 1 ? 1 : 0;
    // Input frames per output frame: 0.5 at 22050 Hz, so about two output frames for each one
    // decoded.
    const double step = double(s.info.rate) / kOutputRate;
    for (int frames; (frames = vorbis_synthesis_pcmout(&s.dsp, &pcm)) > 0;) {
        for (int i = 0; i < frames; ++i) {
            const float current[2] = {pcm[0][i], pcm[right][i]};
            // Output frames between the previous input frame and this one.
            for (; s.at <= 1; s.at += step) {
                const float t = float(s.at);
                appendFrame(s.previous[0] + (current[0] - s.previous[0]) * t,
                            s.previous[1] + (current[1] - s.previous[1]) * t, out);
            }
            // Re-bases the position on the current frame. With step 0.5, the first frame writes at
            // 1 and leaves 1.5, which becomes 0.5; the next writes at 0.5 and 1.
            s.at -= 1;
            s.previous[0] = current[0];
            s.previous[1] = current[1];
        }
        // Marks the frames as consumed; without it pcmout would offer the same ones again and the
        // loop would not end.
        vorbis_synthesis_read(&s.dsp, frames);
    }
}

// Adds 8 bytes per frame, left sample first.
void VorbisTrack::appendFrame(float left, float right, std::vector<uint8_t>& out) {
    static_assert(std::endian::native == std::endian::little, "samples are written in the machine's order");
    uint8_t bytes[8];
    std::memcpy(bytes, &left, 4);
    std::memcpy(bytes + 4, &right, 4);
    out.insert(out.end(), bytes, bytes + 8);
}

}  // namespace video
