#include "platform/sound/OggPages.h"

#include <cstring>
#include <set>

namespace platform {
namespace {

constexpr std::size_t kHeaderSize = 27;
constexpr std::uint8_t kBeginsStream = 0x02;
constexpr std::uint8_t kEndsStream = 0x04;

bool capturePatternAt(const std::uint8_t* data, std::size_t size, std::size_t pos) {
    return size - pos >= 4 && std::memcmp(data + pos, "OggS", 4) == 0;
}

std::uint32_t serialAt(const std::uint8_t* header) {
    return std::uint32_t(header[14]) | std::uint32_t(header[15]) << 8 | std::uint32_t(header[16]) << 16 |
           std::uint32_t(header[17]) << 24;
}

}  // namespace

OggPageLayout scanOggPages(const std::uint8_t* data, std::size_t size) {
    OggPageLayout layout;
    std::set<std::uint32_t> open;
    bool lastEnds = false;
    std::size_t pos = 0;
    while (pos < size) {
        if (!capturePatternAt(data, size, pos)) {
            ++pos;
            continue;
        }
        if (size - pos < kHeaderSize) return layout;
        const std::uint8_t* header = data + pos;
        std::size_t segments = header[26];
        if (size - pos < kHeaderSize + segments) return layout;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += header[kHeaderSize + i];
        std::size_t pageSize = kHeaderSize + segments + body;
        if (size - pos < pageSize) return layout;

        std::uint32_t serial = serialAt(header);
        if (header[5] & kBeginsStream) {
            ++layout.streams;
            open.insert(serial);
            if (open.size() > 1) layout.interleaved = true;
        }
        lastEnds = (header[5] & kEndsStream) != 0;
        if (lastEnds) open.erase(serial);
        pos += pageSize;
    }
    layout.complete = lastEnds && open.empty();
    return layout;
}

}  // namespace platform
