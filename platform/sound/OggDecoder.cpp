/*
 * Decodes Ogg Vorbis data in memory to 16-bit samples, with limits on length, size and number of
 * streams. The pages are scanned first, and their claims are checked before the decoder runs or
 * memory is reserved. vorbisfile then reads the scanned range through a callback, and each decoded
 * block is checked against the same limits before it is stored, since claims and content may
 * differ. Refusals are thrown as SoundDecodeError, while data that is merely cut short only brings
 * a warning.
 */
#include "platform/sound/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>

#include "platform/files/Files.h"
#include "platform/sound/OggPages.h"

namespace platform {
namespace {

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    // Never exceeds size, so size - pos in readMemory cannot wrap around.
    std::size_t pos = 0;
};

// Follows the contract of fread: it returns the number of whole items copied, and 0 tells
// vorbisfile that the data has ended.
size_t readMemory(void* out, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    size_t n = std::min(count, (r->size - r->pos) / size);
    if (n == 0) return 0;
    std::memcpy(out, r->data + r->pos, n * size);
    r->pos += n * size;
    return n;
}

// Value of a Vorbis comment "KEY=value", case-insensitive key; empty when absent.
std::string commentValue(OggVorbis_File& file, const char* key) {
    vorbis_comment* comments = ov_comment(&file, -1);
    if (!comments) return {};
    std::size_t keyLength = std::strlen(key);
    for (int i = 0; i < comments->comments; ++i) {
        const char* entry = comments->user_comments[i];
        std::size_t length = static_cast<std::size_t>(comments->comment_lengths[i]);
        // The length test comes first so that entry[keyLength] lies inside the entry. For
        // "title=Song" and the key TITLE the length is 10 and the key's is 5, so the value is the
        // 4 characters from index 6.
        if (length > keyLength && entry[keyLength] == '=' && strncasecmp(entry, key, keyLength) == 0)
            return std::string(entry + keyLength + 1, length - keyLength - 1);
    }
    return {};
}

// Clears the decoder state on every way out, exceptions included, but only once the open has
// succeeded.
struct OpenFile {
    OggVorbis_File file{};
    bool open = false;
    ~OpenFile() {
        if (open) ov_clear(&file);
    }
};

}  // namespace

PcmData decodeOgg(const std::uint8_t* data, std::size_t size, const std::string& what, int maxSeconds,
                  std::uint64_t maxBytes) {
    const OggPageLayout layout = scanOggPages(data, size);
    if (layout.garbled) throw SoundDecodeError("Ogg data of too many false pages: " + what);
    if (layout.interleaved)
        throw SoundDecodeError("Ogg file of several interleaved streams (only one Vorbis stream plays): " + what);
    auto refuseStreams = [&](std::size_t streams) {
        return SoundDecodeError("Ogg file of " + std::to_string(streams) + " chained streams; the limit is " +
                                std::to_string(kMaxChainedStreams) + ": " + what);
    };
    if (layout.streams > std::size_t(kMaxChainedStreams)) throw refuseStreams(layout.streams);
    // The decoder is handed the scanned pages only, read front to back (no seeks, so no search
    // from the end of the data), one stream at a time.
    MemoryReader reader{data, layout.end};
    // The null seek function makes vorbisfile treat the source as a plain stream; the null close
    // function leaves the memory with the caller.
    ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    OpenFile ogg;
    if (ov_open_callbacks(&reader, &ogg.file, nullptr, 0, callbacks) != 0)
        throw SoundDecodeError("Not an Ogg Vorbis stream: " + what);
    ogg.open = true;

    vorbis_info* info = ov_info(&ogg.file, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0)
        throw SoundDecodeError("Unsupported Ogg Vorbis layout (only mono or stereo): " + what);
    if (info->rate > kMaxSoundRate)
        throw SoundDecodeError("Ogg Vorbis rate of " + std::to_string(info->rate) + " Hz; the limit is " +
                               std::to_string(kMaxSoundRate) + " Hz: " + what);

    PcmData pcm;
    pcm.channels = info->channels;
    pcm.rate = static_cast<int>(info->rate);
    pcm.title = commentValue(ogg.file, "TITLE");
    pcm.artist = commentValue(ogg.file, "ARTIST");
    // Frames past the bounds are refused, whether the pages claim them or the data holds them.
    const std::uint64_t frameBytes = std::uint64_t(pcm.channels) * sizeof(std::int16_t);
    // A negative maxSeconds counts as 0. At 900 s and 44100 Hz the bound is 39690000 frames.
    const std::int64_t maxFrames = std::int64_t(std::max(0, maxSeconds)) * pcm.rate;
    // Words the message after the bound that was broken; length is tested first, so a sound
    // breaking both is reported as too long.
    auto refuseLength = [&](std::uint64_t frames) {
        if (frames > std::uint64_t(maxFrames))
            return SoundDecodeError("Ogg Vorbis sound of " + std::to_string(frames / std::uint64_t(pcm.rate)) +
                                    " s; the limit is " + std::to_string(maxSeconds) + " s: " + what);
        return SoundDecodeError("Ogg Vorbis sound of at least " + files::roughSizeText(frames * frameBytes) +
                                " decoded; only " + files::roughSizeText(maxBytes) +
                                " of what one screen may hold decoded are left: " + what);
    };
    // Divides the byte limit rather than multiplying the frames, which could overflow on a huge
    // claim. With 4 bytes a frame and 10 bytes left, 2 frames pass and 3 are refused.
    auto tooLong = [&](std::uint64_t frames) {
        return frames > std::uint64_t(maxFrames) || frames > maxBytes / frameBytes;
    };
    if (tooLong(layout.claimedFrames)) throw refuseLength(layout.claimedFrames);
    // Comes after the check above, so a false claim cannot ask for more memory than the limits
    // allow.
    pcm.samples.reserve(static_cast<std::size_t>(layout.claimedFrames) * pcm.channels);

    char buffer[16384];
    for (;;) {
        int link = 0;
        // Asks for little-endian, signed 16-bit samples. The result is a byte count, often less
        // than the buffer holds, and link receives the index of the chained stream being read.
        long got = ov_read(&ogg.file, buffer, sizeof buffer, 0, 2, 1, &link);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the data: keep what follows
        if (got < 0) throw SoundDecodeError("Corrupt Ogg Vorbis data: " + what);
        // The streams the decoder itself opened: the scan may have seen fewer.
        if (link >= kMaxChainedStreams) throw refuseStreams(std::size_t(link) + 1);
        // Each chained stream brings its own rate and channel count, but PcmData has room for only
        // one of each.
        vorbis_info* linkInfo = ov_info(&ogg.file, -1);
        if (!linkInfo || linkInfo->channels != pcm.channels || linkInfo->rate != pcm.rate)
            throw SoundDecodeError("Ogg Vorbis stream changes its layout midway: " + what);
        std::size_t count = static_cast<std::size_t>(got) / sizeof(std::int16_t);
        std::size_t at = pcm.samples.size();
        // Counts what is already stored plus this block, so the limit is tested before the samples
        // grow.
        const std::uint64_t frames = std::uint64_t(at + count) / std::uint64_t(pcm.channels);
        if (tooLong(frames)) throw refuseLength(frames);
        pcm.samples.resize(at + count);
        std::memcpy(pcm.samples.data() + at, buffer, count * sizeof(std::int16_t));
    }
    // Whole frames only.
    pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % pcm.channels);
    if (!layout.complete)
        std::cerr << "Sound: \"" << what << "\" is cut short; playing the " << std::lround(pcm.durationMs())
                  << " ms decoded\n";
    return pcm;
}

}  // namespace platform
