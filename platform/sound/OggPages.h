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
    // Where the last whole page ends: what follows it holds no page.
    std::size_t end = 0;
    // So many false pages (a capture pattern without a page whose checksum holds) that the
    // scan stopped: the data is not read further.
    bool garbled = false;
    // Samples the pages claim: the last granule position of each stream, added up.
    std::uint64_t claimedFrames = 0;
};

// Pages are found as a decoder finds them: bytes that are not a page whose checksum holds
// are skipped up to the next page.
OggPageLayout scanOggPages(const std::uint8_t* data, std::size_t size);

}  // namespace platform
