#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/sound/PcmData.h"

namespace platform {

class SoundDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a decoded sound may hold: a song's sensible length at a studio rate, so a clip takes
// at most kMaxSoundSeconds * kMaxSoundRate * 2 channels * 2 bytes (about 330 MiB). Streams
// chained one after another count together, and their number is bounded too.
inline constexpr int kMaxSoundSeconds = 15 * 60;
inline constexpr long kMaxSoundRate = 96000;
inline constexpr int kMaxChainedStreams = 64;

// What an Ogg file may weigh, checked before it is read: a song of 15 minutes at a high
// quality takes less than a third of it.
inline constexpr std::uint64_t kMaxOggFileBytes = 64u << 20;

// Decodes a whole Ogg Vorbis stream held in memory. `what` names the source in
// messages. Throws SoundDecodeError on data that is not a playable mono or stereo
// Vorbis stream, on several streams interleaved, on more than kMaxChainedStreams
// chained ones (as the pages say, or as the decoder opens them), and on a sound longer
// than `maxSeconds` or larger decoded than `maxBytes` (what its pages claim or what it
// decodes to), before holding more. The decoder is handed the data up to the end of its
// last whole page. Data that is cut short gives what it holds, with a warning on stderr.
PcmData decodeOgg(const std::uint8_t* data, std::size_t size, const std::string& what,
                  int maxSeconds = kMaxSoundSeconds, std::uint64_t maxBytes = UINT64_MAX);

}  // namespace platform
