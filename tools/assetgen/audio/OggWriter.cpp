/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream held in memory. encodeOgg
 * checks its input, then drives an Encoder in a fixed order: headers, sample chunks, a zero-length
 * write that ends the stream, and finish. Inside, samples become Vorbis blocks, blocks become
 * packets, packets become Ogg pages, and the bytes of each page are appended to one output vector.
 */
#include "tools/assetgen/audio/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kStreamSerial = 0x5645584f;  // fixed so identical input gives identical bytes
// Feeding in pieces keeps libvorbis from needing one analysis buffer for the whole song.
constexpr long kChunkFrames = 4096;

// Owns the libvorbis/libogg state of one encode.
class Encoder {
public:
    Encoder(int channels, int rate, float quality) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, channels, rate, quality) != 0) {
            // The destructor does not run when a constructor throws, so info_ has to be cleared
            // here by hand.
            vorbis_info_clear(&info_);
            throw std::runtime_error("vorbis encoder rejects " + std::to_string(channels) + " channels at " +
                                     std::to_string(rate) + " Hz");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kStreamSerial);
    }
    // Clears in the reverse order of setup: the block refers to the dsp state, which in turn
    // points at info_, so info_ goes last.
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // The libvorbis structs hold raw pointers, some to each other, so a copy would free the same
    // memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Must run once, before the first write: a Vorbis stream has to open with these three packets
    // in this order.
    void headers() {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        flushPages();  // audio starts on its own page
    }

    // Feeds `frames` frames; 0 marks the end of the stream.
    void write(const float* interleaved, long frames, int channels) {
        if (frames > 0) {
            // libvorbis wants one separate array per channel, so the interleaved input is split
            // here. For stereo, channel 1 reads samples 1, 3, 5 and so on.
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
            for (int c = 0; c < channels; ++c) {
                float* out = buffer[c];
                const float* in = interleaved + c;
                for (long i = 0; i < frames; ++i) {
                    const float v = in[i * channels];
                    out[i] = v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v;
                }
            }
        }
        // Called with 0 frames too, which is how libvorbis learns that the input is over and
        // releases its last blocks.
        vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
        // One write may yield no block or several, since libvorbis holds samples back until it has
        // enough of them; hence the nested draining loops.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) append(page);
            }
        }
    }

    // Moves the bytes out, so call it once, after the zero-length write.
    std::vector<std::uint8_t> finish() {
        flushPages();
        return std::move(out_);
    }

private:
    // Unlike pageout, which waits for a page to fill, flush forces out whatever packets are
    // pending.
    void flushPages() {
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) append(page);
    }
    // Copies at once, because a page only points into the stream's own memory, which later calls
    // reuse.
    void append(const ogg_page& page) {
        out_.insert(out_.end(), page.header, page.header + page.header_len);
        out_.insert(out_.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> encodeOgg(std::span<const float> interleaved, int channels, int rate, float quality) {
    if (channels != 1 && channels != 2) throw std::runtime_error("encodeOgg: only mono or stereo");
    if (rate <= 0) throw std::runtime_error("encodeOgg: the sample rate must be positive");
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0)
        throw std::runtime_error("encodeOgg: sample count is not a whole number of frames");
    Encoder encoder(channels, rate, quality);
    encoder.headers();
    const long total = static_cast<long>(interleaved.size() / static_cast<std::size_t>(channels));
    // 10000 frames go in as 4096, 4096 and 1808. Empty input skips the loop and still gets its
    // headers and end mark.
    for (long done = 0; done < total; done += kChunkFrames)
        encoder.write(interleaved.data() + done * channels, std::min(kChunkFrames, total - done), channels);
    encoder.write(nullptr, 0, channels);
    return encoder.finish();
}

}  // namespace assetgen
