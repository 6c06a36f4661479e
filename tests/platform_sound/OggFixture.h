#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundTest {

// An Ogg Vorbis stream of a 440 Hz tone at half level, encoded with libvorbisenc.
std::vector<std::uint8_t> encodeTone(int channels, int rate, double seconds, const std::string& title = {},
                                     const std::string& artist = {});

// The same, page by page, with the given stream serial number.
std::vector<std::vector<std::uint8_t>> tonePages(int channels, int rate, double seconds, int serial,
                                                 const std::string& title = {}, const std::string& artist = {});

// Sets a page's checksum anew after its bytes were changed.
void resealPage(std::vector<std::uint8_t>& page);

// Two mono tone streams multiplexed: their pages alternate.
std::vector<std::uint8_t> encodeInterleavedTones(double seconds);

}  // namespace soundTest
