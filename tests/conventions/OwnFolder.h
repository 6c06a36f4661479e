#pragma once
#include <cstdlib>
#include <filesystem>

namespace vx::conventions {

// The running test's own empty folder (the save folder the test main gives it), made.
inline std::filesystem::path ownFolder() {
    const char* given = std::getenv("VEXO_SAVE_DIR");
    const std::filesystem::path folder = given && *given ? given : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace vx::conventions
