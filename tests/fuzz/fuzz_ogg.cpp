// Ogg Vorbis sounds, decoded whole as the sound system loads them.
#include "platform/sound/OggDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        (void)platform::decodeOgg(data, size, "fuzz input");
    } catch (const platform::SoundDecodeError&) {
    }
    return 0;
}
