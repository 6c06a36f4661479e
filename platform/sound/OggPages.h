#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// What the page structure of Ogg data says, read without decoding.
struct OggPageLayout {
    // The data ends with a whole page that closes every stream begun (no cut).
    bool complete = false;
    // Pages of two logical streams are mixed (a multiplexed file); streams that
    // follow one another (chained) are not.
    bool interleaved = false;
    // Streams begun, interleaved or chained.
    std::size_t streams = 0;
};

// Bytes that are not a page are skipped up to the next page, as a decoder does.
OggPageLayout scanOggPages(const std::uint8_t* data, std::size_t size);

}  // namespace platform
