#pragma once
#include <filesystem>
#include <string>

namespace vx::test {

// Where a test leaves a picture for a person to look at: the build tree's "screenshots"
// folder, whichever folder the test runs in.
inline std::string shotPath(const std::string& name) {
    const std::filesystem::path folder(VEXO_TEST_SHOTS);
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

}  // namespace vx::test
