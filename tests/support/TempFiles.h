#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vx::test {

// This process's own temporary folder, removed when the process exits: tests that run
// side by side (ctest -j) never read each other's files.
inline std::filesystem::path processTempDir() {
    return std::filesystem::path(testing::TempDir()) / ("vexo-test-" + std::to_string(::getpid()));
}

// Writes bytes to a file of that folder and gives its path.
inline std::string writeTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    static const bool made = [] {
        std::filesystem::create_directories(processTempDir());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(processTempDir(), ignored);
        });
        return true;
    }();
    (void)made;
    const std::string file = (processTempDir() / name).string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
}

}  // namespace vx::test
