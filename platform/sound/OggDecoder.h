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

// Decodes a whole Ogg Vorbis stream held in memory. `what` names the source in
// messages. Throws SoundDecodeError on data that is not a playable mono or stereo
// Vorbis stream, and on several streams interleaved. Data that is cut short gives
// what it holds, with a warning on stderr.
PcmData decodeOgg(const std::uint8_t* data, std::size_t size, const std::string& what);

}  // namespace platform
