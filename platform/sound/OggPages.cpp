/*
 * Walks through Ogg data page by page and gathers its streams, claimed length and end without
 * decoding audio. A page counts only when it is whole and its checksum holds; otherwise the search
 * resumes one byte further on. The set of open serials reveals interleaving and unfinished
 * streams, while the map of last granule positions yields the claimed length.
 */
#include "platform/sound/OggPages.h"

#include <array>
#include <cstring>
#include <map>
#include <set>

namespace platform {
namespace {

// The fixed part of a page header; its last byte, at 26, tells how many segment lengths follow.
constexpr std::size_t kHeaderSize = 27;
constexpr std::uint8_t kBeginsStream = 0x02;
constexpr std::uint8_t kEndsStream = 0x04;

bool capturePatternAt(const std::uint8_t* data, std::size_t size, std::size_t pos) {
    return size - pos >= 4 && std::memcmp(data + pos, "OggS", 4) == 0;
}

std::uint32_t littleEndian32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

// The page checksum: CRC-32 of polynomial 0x04C11DB7, not reflected, with its own field as zero.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
        table[i] = crc;
    }
    return table;
}();

bool checksumHolds(const std::uint8_t* page, std::size_t size) {
    std::uint32_t crc = 0;
    // Bytes 22 to 25 hold the checksum itself and enter the sum as zero.
    for (std::size_t i = 0; i < size; ++i) crc = crc << 8 ^ kCrcTable[(crc >> 24) ^ (i >= 22 && i < 26 ? 0 : page[i])];
    return crc == littleEndian32(page + 22);
}

// Stops at the maximum instead of wrapping, so a huge claim cannot turn into a small one that
// passes the caller's limits.
std::uint64_t addClaims(std::uint64_t a, std::uint64_t b) { return b > UINT64_MAX - a ? UINT64_MAX : a + b; }

}  // namespace

OggPageLayout scanOggPages(const std::uint8_t* data, std::size_t size) {
    OggPageLayout layout;
    std::set<std::uint32_t> open;
    std::map<std::uint32_t, std::uint64_t> lastGranule;  // of the streams begun, by serial
    bool lastEnds = false;
    // Checksums of false pages cost their length each: past this much work the data is garbled.
    std::uint64_t falseWork = 0;
    const std::uint64_t maxFalseWork = 4 * std::uint64_t(size) + (64u << 20);
    std::size_t pos = 0;
    while (pos < size) {
        if (!capturePatternAt(data, size, pos)) {
            ++pos;
            continue;
        }
        const std::uint8_t* header = data + pos;
        std::size_t pageSize = kHeaderSize;
        // The size grows only from bytes that are present; if the header or table is cut, it
        // already exceeds what is left and the page is refused below. Two segments of 255 and 10
        // bytes give 27 + 2 + 265 = 294.
        if (size - pos >= kHeaderSize) pageSize += header[26];
        if (size - pos >= pageSize)
            for (std::size_t i = 0; i < header[26]; ++i) pageSize += header[kHeaderSize + i];
        // A cut page, or one whose checksum fails, is no page: the search goes on past its pattern.
        if (size - pos < pageSize || !checksumHolds(header, pageSize)) {
            falseWork += size - pos < pageSize ? kHeaderSize : pageSize;
            if (falseWork > maxFalseWork) {
                layout.garbled = true;
                return layout;
            }
            // Moves one byte, not a page length, because a real page may begin inside a false one.
            ++pos;
            continue;
        }
        const std::uint32_t serial = littleEndian32(header + 14);
        if (header[5] & kBeginsStream) {
            ++layout.streams;
            open.insert(serial);
            if (open.size() > 1) layout.interleaved = true;
            // A serial may be used again by a later stream, so its earlier claim is added before
            // the reset; a new serial adds 0. Reaching 1000 and then 500 under one serial claims
            // 1500.
            layout.claimedFrames = addClaims(layout.claimedFrames, lastGranule[serial]);
            lastGranule[serial] = 0;
        }
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | header[6 + i];
        // All bits set means that no packet ends on this page, so the earlier position stays.
        if (granule != UINT64_MAX && lastGranule.count(serial)) lastGranule[serial] = granule;
        lastEnds = (header[5] & kEndsStream) != 0;
        if (lastEnds) open.erase(serial);
        pos += pageSize;
        layout.end = pos;
    }
    for (const auto& [serial, granule] : lastGranule) layout.claimedFrames = addClaims(layout.claimedFrames, granule);
    layout.complete = lastEnds && open.empty();
    return layout;
}

}  // namespace platform
