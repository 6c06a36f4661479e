#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace assetgen {

// Encodes float PCM (interleaved, -1..1, clipped) to an Ogg Vorbis file in memory.
// The output depends only on the input: the stream serial and the quality are fixed.
// `quality` is libvorbisenc's VBR quality (-0.1 smallest .. 1.0 best).
std::vector<std::uint8_t> encodeOgg(std::span<const float> interleaved, int channels, int rate = 44100,
                                    float quality = 0.0f);

}  // namespace assetgen
