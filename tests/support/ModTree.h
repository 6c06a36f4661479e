#pragma once
#include <filesystem>

namespace vx::test {

// Makes `tree` show every entry of the asset tree `pack` through a link (a mod folder is
// then laid beside them), so that tests add mod files without touching the pack.
inline void linkAssetTree(const std::filesystem::path& pack, const std::filesystem::path& tree) {
    std::filesystem::create_directories(tree);
    for (const auto& entry : std::filesystem::directory_iterator(pack))
        if (entry.path().filename() != "mods" && !std::filesystem::exists(tree / entry.path().filename()))
            std::filesystem::create_symlink(entry.path(), tree / entry.path().filename());
}

}  // namespace vx::test
