#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The menus' statics that the song screen reads too: the engine's version text, the
// weeks' unlock flags and the chosen difficulty. The screens name them as their own members.
struct MenuStatics {
    static inline const std::string nightly;
    static inline const std::string vexoEngineVer = "1.4.2" + nightly;
    static constexpr std::size_t weekCount = 8;
    // One flag per week; every week starts unlocked.
    static inline std::vector<bool> weekUnlocked = std::vector<bool>(weekCount, true);
    // 0 easy, 1 normal, 2 hard.
    static inline int32_t storyDifficulty = 1;
};

}  // namespace game
