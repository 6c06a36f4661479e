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

// Decodes a whole Ogg Vorbis stream held in memory. `what` names the source in
// messages. Throws SoundDecodeError on data that is not a playable mono or stereo
// Vorbis stream, on several streams interleaved, and on a sound longer than
// `maxSeconds` (what its pages claim or what it decodes to), before holding more.
// Data that is cut short gives what it holds, with a warning on stderr.
PcmData decodeOgg(const std::uint8_t* data, std::size_t size, const std::string& what,
                  int maxSeconds = kMaxSoundSeconds);

}  // namespace platform
