#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundTest {

// An Ogg Vorbis stream of a 440 Hz tone at half level, encoded with libvorbisenc.
std::vector<std::uint8_t> encodeTone(int channels, int rate, double seconds, const std::string& title = {},
                                     const std::string& artist = {});

}  // namespace soundTest
