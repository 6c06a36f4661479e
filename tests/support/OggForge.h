#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vx::test {

// The Ogg page checksum: CRC-32 of polynomial 0x04C11DB7, not reflected, over the page
// with its checksum field zero.
inline std::uint32_t oggPageChecksum(const unsigned char* page, std::size_t size) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= std::uint32_t(i >= 22 && i < 26 ? 0 : page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// The Ogg file with its last page claiming `granule` samples, its checksum set anew.
inline std::string withLastGranule(std::string bytes, std::uint64_t granule) {
    const std::size_t last = bytes.rfind("OggS");
    auto* page = reinterpret_cast<unsigned char*>(bytes.data() + last);
    for (int i = 0; i < 8; ++i) page[6 + i] = static_cast<unsigned char>(granule >> (8 * i));
    const std::uint32_t crc = oggPageChecksum(page, bytes.size() - last);
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    return bytes;
}

}  // namespace vx::test
