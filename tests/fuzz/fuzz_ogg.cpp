// Ogg Vorbis sounds, decoded whole as the sound system loads them, at most a few seconds
// of sound per input so that each input is quick.
#include <ogg/ogg.h>

#include <cstring>

#include "platform/sound/OggDecoder.h"

namespace {

constexpr int kSecondsPerInput = 4;
constexpr std::size_t kHeaderSize = 27;

// Sets the checksum of every whole page anew, so that a mutation reaches the Vorbis
// packets and the page fields (granule positions, flags, serials) instead of being
// dropped by the page check. With `granule`, the page at `pick` also gets that position.
void reseal(uint8_t* data, std::size_t size, unsigned pick, const uint64_t* granule) {
    unsigned page = 0;
    for (std::size_t pos = 0; size - pos >= kHeaderSize;) {
        if (std::memcmp(data + pos, "OggS", 4) != 0) {
            ++pos;
            continue;
        }
        const std::size_t segments = data[pos + 26];
        if (size - pos < kHeaderSize + segments) return;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += data[pos + kHeaderSize + i];
        if (size - pos < kHeaderSize + segments + body) return;
        if (granule && page++ == pick)
            for (int i = 0; i < 8; ++i) data[pos + 6 + i] = uint8_t(*granule >> (8 * i));
        ogg_page view{data + pos, long(kHeaderSize + segments), data + pos + kHeaderSize + segments, long(body)};
        ogg_page_checksum_set(&view);
        pos += kHeaderSize + segments + body;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    // One time in four a page claims a position of its own: small, near the bound, or huge.
    const uint64_t granules[] = {0, 1, uint64_t(seed) << 8, uint64_t(1) << 40, ~uint64_t(0) >> 1};
    const uint64_t granule = granules[(seed >> 2) % 5];
    reseal(data, size, (seed >> 8) % 8, seed % 4 == 0 ? &granule : nullptr);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        (void)platform::decodeOgg(data, size, "fuzz input", kSecondsPerInput);
    } catch (const platform::SoundDecodeError&) {
    }
    return 0;
}
