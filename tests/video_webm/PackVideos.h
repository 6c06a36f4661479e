#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFiles.h"

// The generated pack's videos, and fixtures made by editing them.
namespace packvideos {

inline std::string path(const std::string& name) { return std::string(VEXO_ASSET_TREE) + "/assets/videos/" + name; }
inline std::string trailer() { return path("trailer.webm"); }
inline std::string probe() { return path("DO NOT DELETE OR GAME WILL CRASH/dontDelete.webm"); }

inline std::vector<uint8_t> readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes bytes to a file of this test process's temporary folder and gives its path.
inline std::string writeFixture(const std::string& name, const std::vector<uint8_t>& bytes) {
    return vx::test::writeTempFile(name, bytes);
}

// The trailer with its header's pixel width (320, two bytes) replaced.
inline std::vector<uint8_t> trailerWithWidth(uint16_t width) {
    auto bytes = readAll(trailer());
    const std::vector<uint8_t> field{0xB0, 0x82, 0x01, 0x40};
    auto at = std::search(bytes.begin(), bytes.end(), field.begin(), field.end());
    EXPECT_NE(at, bytes.end()) << "the pack's trailer no longer has a 320 pixel width";
    if (at != bytes.end()) {
        at[2] = uint8_t(width >> 8);
        at[3] = uint8_t(width & 0xFF);
    }
    return bytes;
}

}  // namespace packvideos
